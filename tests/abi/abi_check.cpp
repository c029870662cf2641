// Calls every export of kelvix.dll the way the least careful 32-bit game may: with the stack
// aligned to 4 bytes only and an unusual x87 precision setting, and checks that each call returns
// and leaves the x87 control word and the MXCSR control bits as they were.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "export_table.h"
#include "platform/platform.h"

extern "C" double callMisaligned(void* function, const double* arguments, int count);

namespace {

std::uint16_t x87ControlWord() {
    std::uint16_t word = 0;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

void setX87ControlWord(std::uint16_t word) { asm volatile("fldcw %0" : : "m"(word)); }

// Status flags may be raised by any arithmetic; only the control bits are the caller's settings.
std::uint32_t mxcsrControl() {
    std::uint32_t word = 0;
    asm volatile("stmxcsr %0" : "=m"(word));
    return word & 0xFFC0u;
}

}  // namespace

int main() {
    const std::string name = kelvix::platform::sharedLibraryFileName("kelvix");
    kelvix::platform::ModuleHandle library = kelvix::platform::loadLibrarySafely(name.c_str());
    if (library == nullptr) {
        std::printf("%s could not be loaded\n", name.c_str());
        return 1;
    }
    // 64-bit precision instead of the usual 53: a library that resets it would be caught.
    setX87ControlWord(0x037F);
    const std::uint16_t controlWord = x87ControlWord();
    const std::uint32_t mxcsr = mxcsrControl();

    const std::vector<std::vector<double>> argumentSets = {
        {1, 2, 3, 4}, {1e300, -1e300, 0.5, -0.0}, {2147483648.0, -2147483649.0, 77, 3}};
    const auto find = [library](std::string_view exportName) {
        return reinterpret_cast<void*>(kelvix::platform::findProcedure(library, std::string(exportName).c_str()));
    };
    if (void* init = find("RAZER_INIT")) callMisaligned(init, nullptr, 0);  // so that displays reach the SDK

    int calls = 0;
    int failures = 0;
    for (const auto& arguments : argumentSets) {
        for (const play::ExportSignature& signature : play::exportTable()) {
            void* address = find(signature.name);
            if (address == nullptr) continue;  // which names are exported is the DLL check's concern
            callMisaligned(address, arguments.data(), static_cast<int>(signature.arguments.size()));
            ++calls;
            if (x87ControlWord() != controlWord || mxcsrControl() != mxcsr) {
                std::printf("%s changed the floating-point settings\n", std::string(signature.name).c_str());
                ++failures;
                setX87ControlWord(controlWord);
            }
        }
    }
    std::printf("%d calls checked, %d failures\n", calls, failures);
    return failures == 0 ? 0 : 1;
}

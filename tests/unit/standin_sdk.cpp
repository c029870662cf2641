#include "standin_sdk.h"

#include <cstdio>
#include <cstring>
#include <sstream>

#include "procedures.h"

namespace kelvix::testing {
namespace {

// Only its address matters: a non-null handle for the library that load pretends to open.
int moduleToken;

platform::ModuleHandle load(const char* fileName) noexcept {
    if (!FakeLibrary::present || std::strcmp(fileName, sdkLibraryFileName) != 0) return nullptr;
    return &moduleToken;
}

// Brings procedures of different types to the one pointer type find returns; a pointer must be
// cast back to its real type before it is called.
template <class Procedure>
platform::ProcedureAddress address(Procedure procedure) {
    return reinterpret_cast<platform::ProcedureAddress>(procedure);
}

platform::ProcedureAddress find(platform::ModuleHandle, const char* name) noexcept {
    // Recorded before the name is judged, so lookedUp also lists procedures reported as missing.
    FakeLibrary::lookedUp.emplace_back(name);
    if (FakeLibrary::missing == name) return nullptr;
    const std::string n = name;
    if (n == "Init") return address(&Init);
    if (n == "UnInit") return address(&UnInit);
    if (n == "CreateKeyboardEffect") return address(&CreateKeyboardEffect);
    if (n == "CreateMouseEffect") return address(&CreateMouseEffect);
    if (n == "CreateMousepadEffect") return address(&CreateMousepadEffect);
    if (n == "CreateHeadsetEffect") return address(&CreateHeadsetEffect);
    if (n == "SetEffect") return address(&SetEffect);
    if (n == "DeleteEffect") return address(&DeleteEffect);
    return nullptr;
}

}  // namespace

ModuleLoader FakeLibrary::loader() { return {&load, &find}; }

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        // getline removes the newline but leaves the carriage return of a CRLF line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> bindQuietly(std::unique_ptr<ChromaBinding>& binding) {
    ::testing::internal::CaptureStdout();
    // Constructed while stdout is captured, because the lines wanted are those written during
    // loading.
    binding = std::make_unique<ChromaBinding>(FakeLibrary::loader());
    return linesOf(::testing::internal::GetCapturedStdout());
}

void StandinSdkTest::SetUp() {
    standin::reset();
    FakeLibrary::present = true;
    FakeLibrary::missing.clear();
    FakeLibrary::lookedUp.clear();
    // Comes last: building the binding already consults the switches set above.
    bindQuietly(binding);
}

void StandinSdkTest::TearDown() { standin::reset(); }

void StandinSdkTest::initialise() {
    // A failed ASSERT leaves just the lambda, so the test is marked as failed but goes on.
    consoleOf([&] { ASSERT_EQ(binding->razerInit(), 0); });
}

const std::vector<std::uint32_t>& StandinSdkTest::lastFrame() const {
    // Searches from the newest call back, skipping those without cells, such as a SetEffect that
    // followed the create.
    for (auto call = standin::calls().rbegin(); call != standin::calls().rend(); ++call)
        if (!call->cells.empty()) return call->cells;
    // Static, so that the returned reference stays valid when no frame was sent.
    static const std::vector<std::uint32_t> none;
    return none;
}

std::vector<std::string> StandinSdkTest::sdkCalls() const {
    std::vector<std::string> described;
    for (const standin::Call& call : standin::calls()) described.push_back(call.describe());
    return described;
}

std::string hexColour(Colour colour) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(colour));
    return text;
}

}  // namespace kelvix::testing

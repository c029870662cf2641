// POSIX: dlopen by full path from the program's folder, then from each absolute PATH folder.
#include "platform/platform.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace kelvix::platform {
namespace {

// Builds a full path for each candidate folder in turn and stops at the first copy that opens. One
// check turns down an empty or relative folder, so a failed lookup of the program's folder and a
// blank PATH entry are both skipped. The handle returned is what symbols are looked up in.
std::string programFolder() {
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return {};
    std::string exe(buffer, static_cast<std::size_t>(length));
    const std::size_t slash = exe.rfind('/');
    return slash == std::string::npos ? std::string{} : exe.substr(0, slash);
}

ModuleHandle openIn(const std::string& folder, const char* fileName) {
    if (folder.empty() || folder.front() != '/') return nullptr;
    const std::string candidate = folder + '/' + fileName;
    return dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
}

}  // namespace

ModuleHandle loadLibrarySafely(const char* fileName) noexcept {
    // An exception leaving this noexcept function would end the process, so a failed string
    // allocation becomes null.
    try {
        if (ModuleHandle module = openIn(programFolder(), fileName)) return module;
        const char* path = std::getenv("PATH");
        if (path == nullptr) return nullptr;
        const std::string folders(path);
        std::size_t start = 0;
        // Reaches the last entry too: "/a:/b" (size 5) gives starts 0 and 3, then 6 ends the loop.
        while (start <= folders.size()) {
            std::size_t end = folders.find(':', start);
            if (end == std::string::npos) end = folders.size();
            if (ModuleHandle module = openIn(folders.substr(start, end - start), fileName)) return module;
            start = end + 1;
        }
    } catch (...) {
    }
    return nullptr;
}

ProcedureAddress findProcedure(ModuleHandle module, const char* name) noexcept {
    // POSIX guarantees that a data pointer from dlsym converts to a function pointer.
    void* address = dlsym(module, name);
    ProcedureAddress procedure = nullptr;
    static_assert(sizeof procedure == sizeof address);
    // Copies the bits, as C++ itself does not promise a cast between object and function pointers.
    std::memcpy(&procedure, &address, sizeof procedure);
    return procedure;
}

std::string sharedLibraryFileName(const std::string& baseName) { return baseName + ".so"; }

}  // namespace kelvix::platform

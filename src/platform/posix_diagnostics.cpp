// POSIX: the monotonic clock; no debugger to break into; dlopen's own account of a failed load.
#include "platform/diagnostics.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>

namespace kelvix::platform {

std::uint64_t monotonicMilliseconds() noexcept {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // The nanoseconds are cut, not rounded: 2 s and 5,999,999 ns give 2005.
    return static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
}

bool environmentFlagSet(const char* name) noexcept {
    const char* value = std::getenv(name);
    return value != nullptr && std::strcmp(value, "1") == 0;
}

void breakIntoAttachedDebugger() noexcept {}

LibrarySearch searchLibrary(const char* fileName) {
    LibrarySearch search;
    char exe[PATH_MAX];
    // readlink writes no terminating null, so the length it returns bounds the string; a failure
    // returns -1 and skips this folder.
    const ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (length > 0) {
        std::string folder(exe, static_cast<std::size_t>(length));
        // "/opt/game/run" gives "/opt/game"; a program in the root gives an empty folder, which is
        // not added.
        folder.resize(folder.rfind('/') == std::string::npos ? 0 : folder.rfind('/'));
        if (!folder.empty()) search.folders.push_back(folder);
    }
    if (const char* path = std::getenv("PATH")) {
        const std::string folders(path);
        std::size_t start = 0;
        // The last entry needs no colon after it: "/a:/b" starts entries at 0 and 3, then 6 is
        // past the size of 5 and ends the loop.
        while (start <= folders.size()) {
            std::size_t end = folders.find(':', start);
            if (end == std::string::npos) end = folders.size();
            std::string folder = folders.substr(start, end - start);
            bool seen = false;
            for (const std::string& earlier : search.folders) seen = seen || earlier == folder;
            // Empty and relative entries depend on the working directory, so they are dropped; a
            // repeated folder keeps its first place.
            if (!folder.empty() && folder.front() == '/' && !seen) search.folders.push_back(folder);
            start = end + 1;
        }
    }
    for (const std::string& folder : search.folders) {
        const std::string candidate = folder + '/' + fileName;
        if (access(candidate.c_str(), F_OK) != 0) continue;
        // RTLD_NOW makes an unresolved function fail here instead of at its first call.
        if (void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            dlclose(module);
            continue;
        }
        // Read once and kept, because dlerror clears its message as it returns it.
        const char* why = dlerror();
        search.failedFile = candidate;
        search.reason = why != nullptr ? why : "dlopen failed";
        return search;
    }
    search.reason = "no such file in any of them";
    return search;
}

std::string modulePath(ModuleHandle module) {
    Dl_info info{};
    // dladdr needs an address inside a library, and the symbol Init supplies one.
    void* address = dlsym(module, "Init");
    if (address != nullptr && dladdr(address, &info) != 0 && info.dli_fname != nullptr) return info.dli_fname;
    return "the SDK library";
}

}  // namespace kelvix::platform

/*
 * Wraps the platform's loader, Windows or POSIX, behind one interface: the constructor stores the
 * handle, lookups use it and the destructor releases it. A failed load leaves the handle null, and
 * nothing is then unloaded. The free functions find the program's folder and read text files.
 */
#include "loaded_library.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#endif

#include <fstream>
#include <sstream>

#include "text_lines.h"

namespace kelvix::testing {

#if defined(_WIN32)

LoadedLibrary::LoadedLibrary(const std::string& path) : handle_(LoadLibraryA(path.c_str())) {}

LoadedLibrary::~LoadedLibrary() {
    if (handle_ != nullptr) FreeLibrary(static_cast<HMODULE>(handle_));
}

LoadedLibrary::Address LoadedLibrary::findAddress(const char* name) const noexcept {
    return reinterpret_cast<Address>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

std::string programFolder() {
    char buffer[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
    // A return of 0 means failure and MAX_PATH a truncated name; both give an empty folder.
    const std::string path(buffer, length < MAX_PATH ? length : 0);
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? std::string{} : path.substr(0, separator + 1);
}

#else

// RTLD_NOW makes an unresolved symbol fail the load here, not at a later call.
LoadedLibrary::LoadedLibrary(const std::string& path) : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {}

LoadedLibrary::~LoadedLibrary() {
    if (handle_ != nullptr) dlclose(handle_);
}

LoadedLibrary::Address LoadedLibrary::findAddress(const char* name) const noexcept {
    // POSIX guarantees that a data pointer from dlsym converts to a function pointer.
    void* address = dlsym(handle_, name);
    Address procedure = nullptr;
    static_assert(sizeof procedure == sizeof address);
    std::memcpy(&procedure, &address, sizeof procedure);
    return procedure;
}

std::string programFolder() {
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
    // readlink adds no terminating null, so its length bounds the string; -1 gives an empty path.
    const std::string path(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
    const std::size_t separator = path.rfind('/');
    return separator == std::string::npos ? std::string{} : path.substr(0, separator + 1);
}

#endif

std::vector<std::string> readLines(const std::string& path) {
    // A file that does not open yields empty text, not an error.
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return linesOf(text.str());
}

}  // namespace kelvix::testing

// A library that a test program loads and unloads by full path, as a game does, and the folder of
// the running program, where the test's SDK sits beside it.
#pragma once

#include <string>
#include <vector>

namespace kelvix::testing {

class LoadedLibrary {
public:
    // Loads the library at PATH; loaded() says whether that worked.
    explicit LoadedLibrary(const std::string& path);
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;
    // Unloads it: static destructors run as when a game frees it.
    ~LoadedLibrary();

    bool loaded() const noexcept { return handle_ != nullptr; }

    // The procedure exported as NAME, as type PROCEDURE; null when there is none.
    template <class Procedure>
    Procedure find(const char* name) const noexcept {
        return reinterpret_cast<Procedure>(findAddress(name));
    }

private:
    using Address = void (*)();
    Address findAddress(const char* name) const noexcept;

    void* handle_ = nullptr;
};

// The running program's folder, ending in its separator.
std::string programFolder();

// The lines of the text file at PATH, each without the "\r" a Windows program ends it with.
std::vector<std::string> readLines(const std::string& path);

}  // namespace kelvix::testing

#include <pthread.h>
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "platform/runtime_unload.h"

// libstdc++'s own release of the memory it keeps for good (the emergency exception pool); it has
// no header.
namespace __gnu_cxx {
void __freeres() noexcept;  // NOLINT(bugprone-reserved-identifier): the runtime's own name
}

namespace kelvix::platform {
namespace {

// TLS_MINIMUM_AVAILABLE slots in the thread's own block and 1024 more in its expansion slots: every
// index TlsAlloc can give.
constexpr DWORD tlsIndices = TLS_MINIMUM_AVAILABLE + 1024;

// This thread's value of every TLS index, read before and after the runtime lets the thread go.
// Static: a DLL_PROCESS_DETACH allocates nothing, and the loader lock keeps two unloads apart.
LPVOID valuesBefore[tlsIndices];

using TlsCallback = void(NTAPI*)(PVOID module, DWORD reason, PVOID reserved);

// The TLS callbacks of MODULE's image, in its order, called as Windows calls them when a thread ends.
void callThreadDetachCallbacks(HMODULE module) noexcept {
    const auto base = reinterpret_cast<const unsigned char*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& entry = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_TLS];
    if (entry.VirtualAddress == 0 || entry.Size == 0) return;
    const auto* tls = reinterpret_cast<const IMAGE_TLS_DIRECTORY*>(base + entry.VirtualAddress);
    // AddressOfCallBacks is an address in the loaded image (the loader relocated it), as are its entries.
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the image's own pointer, kept as an integer by its format
    const auto* callbacks = reinterpret_cast<const TlsCallback*>(static_cast<std::uintptr_t>(tls->AddressOfCallBacks));
    if (callbacks == nullptr) return;
    for (; *callbacks != nullptr; ++callbacks) (*callbacks)(module, DLL_THREAD_DETACH, nullptr);
}

}  // namespace

void releaseLoadingThreadRecord(ModuleHandle module) noexcept {
    const DWORD savedError = GetLastError();
    callThreadDetachCallbacks(static_cast<HMODULE>(module));
    SetLastError(savedError);
}

void releaseRuntimeAtUnload(ModuleHandle module) noexcept {
    const auto image = static_cast<HMODULE>(module);
    const DWORD savedError = GetLastError();
    // The unloading thread may not be the one that loaded the DLL, and have no record yet: asked for
    // itself, the threads library makes one, so that its index shows below whichever thread unloads.
    static_cast<void>(pthread_self());
    for (DWORD index = 0; index < tlsIndices; ++index) valuesBefore[index] = TlsGetValue(index);
    callThreadDetachCallbacks(image);
    // The threads library keeps its record of each thread under an index of its own, and clears this
    // thread's value as it lets the record go: an index whose value this module's callbacks cleared
    // is that one (no other module's code ran). Nothing of the module asks for it again while it unloads.
    for (DWORD index = 0; index < tlsIndices; ++index)
        if (valuesBefore[index] != nullptr && TlsGetValue(index) == nullptr) TlsFree(index);
    SetLastError(savedError);
    __gnu_cxx::__freeres();
}

}  // namespace kelvix::platform

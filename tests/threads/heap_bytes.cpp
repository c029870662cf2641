/*
 * Adds up the busy blocks of each process heap, holding that heap's lock while walking it.
 */
#include "heap_bytes.h"

#include <windows.h>

#include <vector>

namespace kelvix::testing {

std::uint64_t heapBytesInUse() {
    // The 16 spare slots leave room for heaps created between the two calls.
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 16);
    heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    std::uint64_t total = 0;
    for (HANDLE heap : heaps) {
        if (!HeapLock(heap)) continue;
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heap, &entry))
            if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) total += entry.cbData;
        HeapUnlock(heap);
    }
    return total;
}

}  // namespace kelvix::testing

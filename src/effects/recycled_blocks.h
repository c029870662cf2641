// A store of recycled blocks. A game makes and ends the same few effects every frame, so the block
// of an ended effect is kept for the next effect of its size instead of going back to the heap:
// after the first frames an ADD costs no trip to the general-purpose allocator, and END none
// either. Each device has a store of its own (device_effects.h); a store is not to be used from
// two threads at once.
#pragma once

#include <cstddef>
#include <iterator>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace kelvix {

class RecycledBlocks {
public:
    // A block of at least SIZE bytes, aligned as operator new aligns; a kept one when there is
    // one. Throws std::bad_alloc when the heap has none to give.
    void* take(std::size_t size) {
        const std::size_t granules = granulesOf(size);
        if (granules < std::size(shelves_) && shelves_[granules].count != 0) {
            Shelf& shelf = shelves_[granules];
            void* block = shelf.blocks[--shelf.count];
            show(block, granules);
            return block;
        }
        return takeFromHeap(size);
    }

    // Takes back BLOCK, which take(SIZE) gave; keeps it for later, or frees it when enough
    // blocks of its size are kept already.
    void give(void* block, std::size_t size) noexcept {
        const std::size_t granules = granulesOf(size);
        if (granules < std::size(shelves_) && shelves_[granules].count != keptPerShelf) {
            Shelf& shelf = shelves_[granules];
            hide(block, granules);
            shelf.blocks[shelf.count++] = block;
            return;
        }
        giveToHeap(block, size);
    }

    // How many blocks are kept, and giving them all back to the heap: when the device's list goes,
    // as the library unloads, and for tests that count what is allocated.
    std::size_t kept() const noexcept;
    void releaseKept() noexcept;

private:
    // Sizes are rounded up to a whole number of granules; each rounded size has a shelf, and
    // every block on it has the shelf's whole size, so that any of them serves any request.
    static constexpr std::size_t granule = 16;
    static constexpr std::size_t largestKept = 1024;
    static constexpr std::size_t keptPerShelf = 32;

    // The kept blocks are listed here rather than linked through themselves, so that they stay
    // untouched (and, under AddressSanitizer, unreadable) while they wait.
    struct Shelf {
        std::size_t count;
        void* blocks[keptPerShelf];
    };

    static constexpr std::size_t granulesOf(std::size_t size) noexcept { return (size + granule - 1) / granule; }
    [[gnu::cold]] void* takeFromHeap(std::size_t size);
    [[gnu::cold]] void giveToHeap(void* block, std::size_t size) noexcept;

    // A kept block is out of bounds to everyone, so that AddressSanitizer still catches a use of
    // an effect after END destroyed it.
    static void hide([[maybe_unused]] void* block, [[maybe_unused]] std::size_t granules) noexcept {
#if defined(__SANITIZE_ADDRESS__)
        ASAN_POISON_MEMORY_REGION(block, granules * granule);
#endif
    }
    static void show([[maybe_unused]] void* block, [[maybe_unused]] std::size_t granules) noexcept {
#if defined(__SANITIZE_ADDRESS__)
        ASAN_UNPOISON_MEMORY_REGION(block, granules * granule);
#endif
    }

    Shelf shelves_[largestKept / granule + 1];
};

}  // namespace kelvix

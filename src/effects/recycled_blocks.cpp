/*
 * Passes blocks to and from the global heap. Sizes that have a shelf are rounded up to whole
 * granules, so blocks on one shelf are interchangeable; larger ones keep their exact size.
 */
#include "effects/recycled_blocks.h"

#include <new>

namespace kelvix {

void* RecycledBlocks::takeFromHeap(std::size_t size) {
    const std::size_t granules = granulesOf(size);
    return ::operator new(granules < std::size(shelves_) ? granules * granule : size);
}

void RecycledBlocks::giveToHeap(void* block, std::size_t size) noexcept {
    // Repeats the rounding done when taking, because sized delete must receive the size that was
    // allocated.
    const std::size_t granules = granulesOf(size);
    ::operator delete(block, granules < std::size(shelves_) ? granules * granule : size);
}

std::size_t RecycledBlocks::kept() const noexcept {
    std::size_t count = 0;
    for (const Shelf& shelf : shelves_) count += shelf.count;
    return count;
}

void RecycledBlocks::releaseKept() noexcept {
    // The shelf's index is its blocks' size in granules.
    for (std::size_t granules = 0; granules < std::size(shelves_); ++granules) {
        Shelf& shelf = shelves_[granules];
        while (shelf.count != 0) {
            void* block = shelf.blocks[--shelf.count];
            show(block, granules);
            ::operator delete(block, granules * granule);
        }
    }
}

}  // namespace kelvix

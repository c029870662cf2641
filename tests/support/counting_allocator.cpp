// The replaced global allocation functions. Blocks come from malloc, so the sanitizers still watch
// every one; the counts are per thread, so that a sanitizer's or fuzzer's own threads do not blur them.
#include "counting_allocator.h"

#include <cstdlib>
#include <new>

namespace kelvix::testing {
namespace {

thread_local AllocationCounts counts;
thread_local std::int64_t requestsUntilFailure = 0;  // 0: none fails; 1: the next one fails
thread_local int uncountedDepth = 0;

// Null when the request is refused on purpose or memory really ran out.
void* allocate(std::size_t size) noexcept {
    if (uncountedDepth > 0) return std::malloc(size == 0 ? 1 : size);
    if (requestsUntilFailure > 0) {
        if (requestsUntilFailure == 1) {
            ++counts.refused;
            return nullptr;
        }
        --requestsUntilFailure;
    }
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block != nullptr) ++counts.allocations;
    return block;
}

void release(void* block) noexcept {
    if (block == nullptr) return;
    if (uncountedDepth == 0) ++counts.releases;
    std::free(block);
}

void* allocateOrThrow(std::size_t size) {
    if (void* block = allocate(size)) return block;
    throw std::bad_alloc();
}

}  // namespace

AllocationCounts allocationCounts() noexcept { return counts; }

AllocationCounts operator-(const AllocationCounts& later, const AllocationCounts& earlier) noexcept {
    return {later.allocations - earlier.allocations, later.releases - earlier.releases, later.refused - earlier.refused};
}

OutOfMemory::OutOfMemory(std::int64_t firstFailing) noexcept : saved_(requestsUntilFailure) {
    requestsUntilFailure = firstFailing < 1 ? 1 : firstFailing;
}
OutOfMemory::~OutOfMemory() { requestsUntilFailure = saved_; }

UncountedAllocations::UncountedAllocations() noexcept { ++uncountedDepth; }
UncountedAllocations::~UncountedAllocations() { --uncountedDepth; }

}  // namespace kelvix::testing

using kelvix::testing::allocate;
using kelvix::testing::allocateOrThrow;
using kelvix::testing::release;

void* operator new(std::size_t size) { return allocateOrThrow(size); }
void* operator new[](std::size_t size) { return allocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, std::size_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t) noexcept { release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { release(block); }

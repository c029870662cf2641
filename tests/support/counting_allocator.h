// Counts the heap allocations of the thread that runs Kelvix and, when asked, makes them fail. A
// program that links counting_allocator.cpp gets it as its global operator new and delete.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kelvix::testing {

struct AllocationCounts {
    std::int64_t allocations = 0;  // blocks handed out
    std::int64_t releases = 0;     // blocks given back
    std::int64_t refused = 0;      // requests failed on purpose

    std::int64_t live() const noexcept { return allocations - releases; }
};

// Totals of this thread since it started.
AllocationCounts allocationCounts() noexcept;

// What this thread allocated, released and was refused between two readings.
AllocationCounts operator-(const AllocationCounts& later, const AllocationCounts& earlier) noexcept;

// Counts what is done while it lives: `AllocationWatch watch; ...; watch.counts().allocations`.
class AllocationWatch {
public:
    AllocationWatch() noexcept : start_(allocationCounts()) {}
    AllocationCounts counts() const noexcept { return allocationCounts() - start_; }

private:
    AllocationCounts start_;
};

// While it lives, every allocation request from the FIRST_FAILING-th on (1: the next one) fails as
// if memory had run out: std::bad_alloc, or null for the nothrow forms.
class OutOfMemory {
public:
    explicit OutOfMemory(std::int64_t firstFailing) noexcept;
    ~OutOfMemory();
    OutOfMemory(const OutOfMemory&) = delete;
    OutOfMemory& operator=(const OutOfMemory&) = delete;

private:
    std::int64_t saved_;
};

// While it lives, this thread's allocations are neither counted nor refused: for work that others
// (the stand-in SDK) do while Kelvix is calling them.
class UncountedAllocations {
public:
    UncountedAllocations() noexcept;
    ~UncountedAllocations();
    UncountedAllocations(const UncountedAllocations&) = delete;
    UncountedAllocations& operator=(const UncountedAllocations&) = delete;
};

}  // namespace kelvix::testing

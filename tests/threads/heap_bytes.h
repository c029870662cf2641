// The bytes in use in every heap of a Windows process: the same count for the same allocations,
// unlike the committed pages, which the heaps take and give back in large steps of their own choosing.
#pragma once

#include <cstdint>

namespace kelvix::testing {

std::uint64_t heapBytesInUse();

}  // namespace kelvix::testing

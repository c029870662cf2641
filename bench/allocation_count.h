// Counts the program's calls to operator new, so that the tables show what a cycle allocates.
#pragma once

#include <cstddef>

namespace bench {

// Allocations made through operator new since the program started.
std::size_t allocationCount() noexcept;

}  // namespace bench

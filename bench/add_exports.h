// Every ADD export, called with typical arguments, beside the END export that empties its list;
// and the priorities for adding effects in no particular order.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace bench {

struct AddExport {
    const char* name;
    void (*add)();
    double (*end)();
};

std::span<const AddExport> addExports();

// COUNT priorities from -1000 to 1000, the same ones on every run.
std::vector<double> randomPriorities(std::size_t count);

}  // namespace bench

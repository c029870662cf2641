// Shows an effect's frame on the terminal in 24-bit colour, one coloured block per key or cell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace standin {

void rememberEffect(std::uint32_t id, const char* device, std::size_t rows, std::size_t columns,
                    const std::vector<std::uint32_t>& cells);
void forgetEffect(std::uint32_t id);
void showOnTerminal(std::uint32_t id);

}  // namespace standin

#include "terminal_view.h"

#include <cstdio>
#include <map>
#include <string>

namespace standin {
namespace {

struct LiveEffect {
    const char* device;
    std::size_t rows;
    std::size_t columns;
    std::vector<std::uint32_t> cells;
};

std::map<std::uint32_t, LiveEffect>& liveEffects() {
    static std::map<std::uint32_t, LiveEffect> effects;
    return effects;
}

}  // namespace

void rememberEffect(std::uint32_t id, const char* device, std::size_t rows, std::size_t columns,
                    const std::vector<std::uint32_t>& cells) {
    liveEffects()[id] = LiveEffect{device, rows, columns, cells};
}

void forgetEffect(std::uint32_t id) { liveEffects().erase(id); }

void showOnTerminal(std::uint32_t id) {
    const auto found = liveEffects().find(id);
    if (found == liveEffects().end()) return;
    const LiveEffect& effect = found->second;
    std::string text = std::string(effect.device) + "\n";
    for (std::size_t row = 0; row < effect.rows; ++row) {
        text += "  ";
        for (std::size_t column = 0; column < effect.columns; ++column) {
            const std::uint32_t colour = effect.cells[row * effect.columns + column];
            char cell[48];
            // Colours are 0x00BBGGRR.
            std::snprintf(cell, sizeof cell, "\x1b[48;2;%u;%u;%um  ", static_cast<unsigned>(colour & 0xFFu),
                          static_cast<unsigned>((colour >> 8) & 0xFFu), static_cast<unsigned>((colour >> 16) & 0xFFu));
            text += cell;
        }
        text += "\x1b[0m\n";
    }
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

}  // namespace standin

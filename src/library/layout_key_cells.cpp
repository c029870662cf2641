#include "library/layout_key_cells.h"

namespace kelvix {

void LayoutKeyCells::askLayouts(const platform::KeyboardLayouts& layouts) noexcept {
    layouts_ = &layouts;
    frameCells_ = nullptr;
    built_ = 0;
}

const KeyCells* LayoutKeyCells::lookUpLayout() noexcept {
    const platform::KeyboardLayout layout = layouts_->current();
    const std::size_t kept = built_ < keptLayouts ? built_ : keptLayouts;
    for (std::size_t i = 0; i < kept; ++i)
        if (tables_[i].layout == layout) return frameCells_ = tables_[i].cells.data();
    LayoutTable& table = tables_[built_ % keptLayouts];
    ++built_;
    table.layout = layout;
    const platform::KeyboardLayouts& layouts = *layouts_;
    table.cells = keyCellsOnLayout([&](std::uint32_t code) { return layouts.scanCodeOf(layout, code); });
    return frameCells_ = table.cells.data();
}

}  // namespace kelvix

#include "library/layout_key_cells.h"

namespace kelvix {

void LayoutKeyCells::askLayouts(const platform::KeyboardLayouts& layouts) noexcept {
    layouts_ = &layouts;
    lookedUpCodes_ = 0;
    frameTable_ = nullptr;
    made_ = 0;
}

void LayoutKeyCells::lookUpLayout() noexcept {
    const platform::KeyboardLayout layout = layouts_->current();
    lookedUpCodes_ = virtualKeyCodes;
    if (frameTable_ == nullptr || frameTable_->layout != layout) [[unlikely]]
        changeLayout(layout);
}

// A layout other than the last frame's: its table, made if it is not among those kept, is copied
// where the key effects read it.
void LayoutKeyCells::changeLayout(platform::KeyboardLayout layout) noexcept {
    const std::size_t kept = made_ < keptLayouts ? made_ : keptLayouts;
    for (std::size_t i = 0; i < kept; ++i)
        if (tables_[i].layout == layout) {
            frameTable_ = &tables_[i];
            frameCells_ = tables_[i].cells;
            return;
        }
    LayoutTable& table = tables_[made_ % keptLayouts];
    ++made_;
    table.layout = layout;
    const platform::KeyboardLayouts& layouts = *layouts_;
    table.cells = keyCellsOnLayout([&](std::uint32_t code) { return layouts.scanCodeOf(layout, code); });
    frameTable_ = &table;
    frameCells_ = table.cells;
}

}  // namespace kelvix

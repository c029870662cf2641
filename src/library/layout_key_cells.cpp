#include "library/layout_key_cells.h"

namespace kelvix {

void LayoutKeyCells::askLayouts(const platform::KeyboardLayouts& layouts) noexcept {
    layouts_ = &layouts;
    lookedUpCodes_ = 0;
    frameTable_ = nullptr;
    nextLayout_ = 0;
    made_ = 0;
}

// The game's first key effect, or the first since a display found another layout.
void LayoutKeyCells::lookUpLayout() noexcept {
    const platform::KeyboardLayout layout = frameTable_ == nullptr ? layouts_->current() : nextLayout_;
    lookedUpCodes_ = virtualKeyCodes;
    changeLayout(layout);
}

// LAYOUT's table, made if it is not among those kept, copied where the key effects read it.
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

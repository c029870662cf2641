// The one place that makes effects: every ADD export ends here.
#pragma once

#include <memory>
#include <new>
#include <utility>

namespace kelvix {

// Makes an EFFECT from ARGUMENTS and hands it to LIST. When memory for the effect or for the
// list's growth cannot be had, the effect is dropped and the list stays as it was: a game must
// never see an exception from Kelvix.
template <class EffectType, class List, class... Arguments>
void addNewEffect(List& list, Arguments&&... arguments) noexcept {
    try {
        list.addEffect(std::make_unique<EffectType>(std::forward<Arguments>(arguments)...));
    } catch (const std::bad_alloc&) {
    }
}

}  // namespace kelvix

// The one place that makes effects: every ADD export ends here.
#pragma once

namespace kelvix {

// Makes an EFFECT from ARGUMENTS in LIST's next slot. When the list is full and memory for more
// slots cannot be had, the effect is dropped and the list stays as it was: a game must never see
// an exception from Kelvix.
template <class EffectType, class List, class... Arguments>
void addNewEffect(List& list, const Arguments&... arguments) noexcept {
    list.template add<EffectType>(arguments...);
}

}  // namespace kelvix

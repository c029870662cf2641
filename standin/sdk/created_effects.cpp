/*
 * Keeps one process-wide map from serial number to effect, built on first use; it has no lock of
 * its own, so calls must not overlap.
 */
#include "created_effects.h"

#include <map>

namespace standin {
namespace {

std::map<std::uint32_t, CreatedEffect>& createdEffects() {
    static std::map<std::uint32_t, CreatedEffect> effects;
    return effects;
}

}  // namespace

void rememberEffect(std::uint32_t serial, const VirtualDevice& device, const std::vector<std::uint32_t>& cells) {
    createdEffects()[serial] = CreatedEffect{&device, cells};
}

void forgetEffect(std::uint32_t serial) { createdEffects().erase(serial); }

void forgetAllEffects() { createdEffects().clear(); }

// The pointer aims into the map and dangles once that serial is forgotten.
const CreatedEffect* findEffect(std::uint32_t serial) {
    const auto found = createdEffects().find(serial);
    return found == createdEffects().end() ? nullptr : &found->second;
}

}  // namespace standin

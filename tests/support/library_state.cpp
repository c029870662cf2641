/*
 * Rebuilds the one library object in place and reads its lists and frames through withList.
 */
#include "library_state.h"

#include <memory>

#include "fake_library.h"

namespace kelvix::testing {

void reloadLibrary() {
    // Set FakeLibrary first. Effect pointers and frame spans taken earlier are invalid afterwards.
    std::destroy_at(&library);
    std::construct_at(&library, FakeLibrary::loader());
}

std::vector<const Effect*> listedEffects(Device device) {
    return withList(device, [](const auto& list) {
        std::vector<const Effect*> effects;
        for (std::size_t i = 0; i < list.size(); ++i) effects.push_back(&list.at(i));
        return effects;
    });
}

std::span<const Colour> frameOf(Device device) {
    return withList(device, [](const auto& list) { return std::span<const Colour>(list.frame()); });
}

}  // namespace kelvix::testing

// Holds one object of static storage whose destructor never runs by itself: its owner destroys
// `value` (std::destroy_at) when it chooses, and until then every late caller finds it whole.
#pragma once

namespace kelvix {

template <typename T>
union NeverDestroyed {
    NeverDestroyed() noexcept : value() {}
    ~NeverDestroyed() {}  // NOLINT(modernize-use-equals-default): a union's default would be deleted
    NeverDestroyed(const NeverDestroyed&) = delete;
    NeverDestroyed& operator=(const NeverDestroyed&) = delete;

    T value;
};

}  // namespace kelvix

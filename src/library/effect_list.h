// A device's effects, ascending by priority (equal priorities in the order added), and its frame.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>

#include "binding/chroma_binding.h"
#include "effects/device_effects.h"
#include "effects/device_frame.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace kelvix {

// The room each effect takes in its device's list: enough for the largest of EFFECTS, rounded up
// to a power of two, so that finding slot N is a shift, and with it to a multiple of the strictest
// alignment among them, so that slots lie back to back.
template <class... Effects>
struct SlotFor {
    static constexpr std::size_t alignment = std::max({alignof(Effects)...});
    static constexpr std::size_t size = std::bit_ceil(std::max({sizeof(Effects)..., alignment}));
    static_assert(size % alignment == 0);
};

// The list keeps its effects themselves, one to a slot of Slot::size bytes, in the order they were
// added. The first 16 slots are part of the list, the rest come from the heap in chunks of 32, 64,
// 128 and so on; slots never move, so that an effect stays where it was made until its frame ends,
// and every chunk is kept for later frames. A steady game's ADD takes the next slot, and END only
// forgets the effects: they have nothing to destroy.
// While the effects arrive in ascending priority and fit the first 16 slots, as a game's usually
// do, the order they were added in is their order, and the display paints the slots one after
// the other. The first effect that arrives out of order, or the 17th, switches the list to an
// order array by priority for the rest of the frame. It has a place for every slot, and one more
// for the null that ends it. Before the first slot lies one more, never painted, that outranks
// nothing: an ADD compares its effect with the one in the slot before, whichever slot it takes.
// The usual ADD and display are written to keep nothing in registers across a call, so that their
// exports save none: every other case is an out-of-line call that ends the ADD, the display reads
// the binding again after its paints and ends the order array's paints at a null, and the members
// lie so that END writes each on its own.
template <class DeviceEffect, class Slot>
class EffectList {
public:
    static constexpr const DeviceDescription& device = DeviceEffect::device;
    using Frame = DeviceFrame<device.cells()>;

    explicit EffectList(ChromaBinding& binding) noexcept : binding_(binding) {
        ::new (static_cast<void*>(ownSlots_)) Bottom();
        hideSlots();
    }
    EffectList(const EffectList&) = delete;
    EffectList& operator=(const EffectList&) = delete;
    // Unloading gives back everything: the chunks, the effects in them and the grown order array.
    ~EffectList() { showSlots(); }

    // Makes an EFFECT_TYPE from ARGUMENTS in the next free slot and lists it behind every listed
    // effect of equal or lower priority, so that it paints over them. When the list is full and
    // memory for more slots cannot be had, the effect is not made and the list stays as it was.
    template <class EffectType, class... Arguments>
    void add(Arguments... arguments) noexcept {
        static_assert(std::is_base_of_v<DeviceEffect, EffectType>, "an effect joins its own device's list");
        static_assert(sizeof(EffectType) <= Slot::size && alignof(EffectType) <= Slot::alignment,
                      "the effect does not fit its device's slots: name it in the device's SlotFor");
        static_assert(std::is_trivially_destructible_v<EffectType>,
                      "ending a frame forgets its effects without destroying them");
        std::byte* const slot = next_;
        // The first 16 slots taken, or the order array in use.
        if (slot == stop_) [[unlikely]]
            return addInOrder<EffectType>(arguments...);
        show(slot, Slot::size);
        const DeviceEffect* const effect = ::new (static_cast<void*>(slot)) EffectType(arguments...);
        // effectIn counts on the device base lying at the start of the effect (known while compiling).
        if (static_cast<const void*>(effect) != slot) std::abort();
        // The effect before it, or the bottom: nothing outranks it.
        if (effectIn(slot - Slot::size).priority > effect->priority) [[unlikely]]
            return listOutOfOrder(effect);
        next_ = slot + Slot::size;
    }

    // Once the SDK is initialised (or being initialised in the background): paints every effect,
    // lowest priority first, and sends the frame or hands it to the sending thread.
    // Allocates nothing.
    void displayEffects() noexcept {
        if (!binding_.takesFrames()) return;
        // The slots up to next_ hold the effects in order, unless the order array does (next_
        // is then the first slot).
        const std::byte* slot = firstChunk();
        if (slot != next_) [[likely]] {
            do {
                effectIn(slot).paint(frame_.data());
                slot += Slot::size;
            } while (slot != next_);
        } else if (ordered()) {
            paintInOrder();
        }
        binding_.showFrame(device, frame_.data());
    }

    // Empties the list; the slots wait for the next frame's effects.
    void endEffects() noexcept {
        hideSlots();
        next_ = firstChunk();
        stop_ = firstChunkEnd();
    }

    // The same as ending the frame: no effect outlives its list's emptying.
    void clearAll() noexcept { endEffects(); }

    const Frame& frame() const noexcept { return frame_; }
    std::size_t size() const noexcept {
        return ordered() ? count_ : static_cast<std::size_t>(next_ - firstChunk()) / Slot::size;
    }
    const DeviceEffect& at(std::size_t index) const noexcept {
        return ordered() ? *order_[index] : effectIn(firstChunk() + index * Slot::size);
    }

private:
    static constexpr std::size_t firstSlots = 16;
    // Chunk k (from 1) holds 16 << k slots, the first of them slot 16 * (2^k - 1); the last
    // chunk would give more slots than a 32-bit address space holds.
    static constexpr std::size_t maximumChunks = 24;
    static constexpr std::size_t firstSlotOf(std::size_t chunk) noexcept {
        return firstSlots * ((std::size_t{1} << chunk) - 1);
    }
    static constexpr std::size_t chunkSlots(std::size_t chunk) noexcept { return firstSlots << chunk; }
    static constexpr std::size_t chunkBytes(std::size_t chunk) noexcept { return chunkSlots(chunk) * Slot::size; }
    static_assert(Slot::alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "chunks come from plain new");

    static constexpr std::size_t firstSlotsBytes = firstSlots * Slot::size;

    // What lies in the slot before the first: an effect that paints nothing, of the lowest
    // priority there is, so that an ADD compares its priority with the effect before it, whichever
    // slot it takes, and keeps no priority of its own. It is never painted (cold, so that the
    // compiler does not guess it as the display's paint).
    class Bottom final : public DeviceEffect {
    public:
        Bottom() noexcept : DeviceEffect(INT32_MIN) {}
        [[gnu::cold]] void paint(Colour*) const noexcept override {}
    };
    static_assert(sizeof(Bottom) <= Slot::size && alignof(Bottom) <= Slot::alignment);

    std::byte* firstChunk() noexcept { return ownSlots_ + Slot::size; }
    const std::byte* firstChunk() const noexcept { return ownSlots_ + Slot::size; }
    std::byte* firstChunkEnd() noexcept { return firstChunk() + firstSlotsBytes; }
    bool ordered() const noexcept { return stop_ == firstChunk(); }

    // The effect made in SLOT. Every effect's device base lies at the start of the effect (add
    // checks it), so the base is an object at the slot's address.
    static const DeviceEffect& effectIn(const std::byte* slot) noexcept {
        return *std::launder(reinterpret_cast<const DeviceEffect*>(slot));
    }

    // EFFECT, just made in the slot after the others, outranks the last of them: from now until
    // the frame ends, the list keeps its order in the array.
    [[gnu::cold, gnu::noinline]] void listOutOfOrder(const DeviceEffect* effect) noexcept {
        startOrder();
        insertByPriority(effect);
    }

    // The effects made so far, in the order they were added, which is their order by priority,
    // become the order array's first places; the first 16 fit the array the list starts with.
    void startOrder() noexcept {
        const std::size_t count = static_cast<std::size_t>(next_ - firstChunk()) / Slot::size;
        for (std::size_t index = 0; index < count; ++index) order_[index] = &effectIn(firstChunk() + index * Slot::size);
        count_ = count;
        lastPriority_ = effectIn(next_ - Slot::size).priority;
        next_ = firstChunk();
        stop_ = firstChunk();
    }

    // ADD once the order array is in use or the first 16 slots are taken: in slot count_, in the
    // first 16 or in the chunk it lies in (made, with an order array grown to match, when this is
    // its first use).
    template <class EffectType, class... Arguments>
    [[gnu::cold, gnu::noinline]] void addInOrder(Arguments... arguments) noexcept {
        if (!ordered()) startOrder();
        std::byte* const slot = count_ < firstSlots ? firstChunk() + count_ * Slot::size : slotInChunk();
        if (slot == nullptr) return;
        show(slot, Slot::size);
        const DeviceEffect* const effect = ::new (static_cast<void*>(slot)) EffectType(arguments...);
        const std::int32_t priority = effect->priority;
        if (lastPriority_ > priority) return insertByPriority(effect);
        order_[count_++] = effect;
        lastPriority_ = priority;
    }

    // Paints the effects by the order array, up to a null behind the last listed effect (the order
    // array has a place for it).
    [[gnu::noinline]] void paintInOrder() noexcept {
        order_[count_] = nullptr;
        for (const DeviceEffect* const* listed = order_; *listed != nullptr; ++listed) (*listed)->paint(frame_.data());
    }

    // Slot count_, which lies past the first 16; null, the list unchanged, when it cannot be had.
    std::byte* slotInChunk() noexcept {
        const std::size_t count = count_;
        const auto chunk = static_cast<std::size_t>(std::bit_width(count / firstSlots + 1) - 1);
        if (chunk > chunkCount_ && !makeChunk()) return nullptr;
        return chunks_[chunk - 1].get() + (count - firstSlotOf(chunk)) * Slot::size;
    }

    // Makes the next chunk and an order array for every slot up to its end.
    bool makeChunk() noexcept {
        const std::size_t chunk = chunkCount_ + 1;
        if (chunk == maximumChunks || chunkSlots(chunk) > SIZE_MAX / Slot::size / 2) return false;
        std::unique_ptr<std::byte[]> slots;
        std::unique_ptr<const DeviceEffect*[]> order;
        try {
            slots = std::make_unique_for_overwrite<std::byte[]>(chunkBytes(chunk));
            order = std::make_unique_for_overwrite<const DeviceEffect*[]>(firstSlotOf(chunk + 1) + 1);
        } catch (const std::bad_alloc&) {
            return false;  // whatever was had goes back with its pointer
        }
        std::copy(order_, order_ + count_, order.get());
        grownOrder_ = std::move(order);
        order_ = grownOrder_.get();
        hide(slots.get(), chunkBytes(chunk));
        chunks_[chunkCount_++] = std::move(slots);
        return true;
    }

    // Lists EFFECT before the first listed effect of greater priority, found by binary search.
    [[gnu::cold, gnu::noinline]] void insertByPriority(const DeviceEffect* effect) noexcept {
        const DeviceEffect** const first = order_;
        const DeviceEffect** const last = first + count_;
        const DeviceEffect** const position =
            std::upper_bound(first, last, effect->priority, [](std::int32_t priority, const DeviceEffect* listed) {
                return priority < listed->priority;
            });
        std::copy_backward(position, last, last + 1);
        *position = effect;
        ++count_;
    }

    // Under AddressSanitizer a slot is out of bounds to everyone while no effect is in it, so that
    // a use of an effect after its frame ended is caught.
    void hideSlots() noexcept {
#if defined(__SANITIZE_ADDRESS__)
        hide(firstChunk(), firstSlotsBytes);
        for (std::size_t chunk = 1; chunk <= chunkCount_; ++chunk) hide(chunks_[chunk - 1].get(), chunkBytes(chunk));
#endif
    }
    void showSlots() noexcept {
#if defined(__SANITIZE_ADDRESS__)
        show(firstChunk(), firstSlotsBytes);
        for (std::size_t chunk = 1; chunk <= chunkCount_; ++chunk) show(chunks_[chunk - 1].get(), chunkBytes(chunk));
#endif
    }
    static void hide([[maybe_unused]] std::byte* bytes, [[maybe_unused]] std::size_t size) noexcept {
#if defined(__SANITIZE_ADDRESS__)
        ASAN_POISON_MEMORY_REGION(bytes, size);
#endif
    }
    static void show([[maybe_unused]] std::byte* bytes, [[maybe_unused]] std::size_t size) noexcept {
#if defined(__SANITIZE_ADDRESS__)
        ASAN_UNPOISON_MEMORY_REGION(bytes, size);
#endif
    }

    ChromaBinding& binding_;
    // Until the order array is in use, the effects are the first slots up to next_, ascending by
    // priority, next_ the free slot after them, and stop_ the end of the first 16 slots. Once it
    // is, both are the first slot: no ADD takes the short way and no display paints the slots
    // one after the other. stop_ is kept, not worked out, so that ADD's check is one comparison.
    std::byte* next_ = ownSlots_ + Slot::size;
    // While the order array is in use: the priority of the last effect in it.
    std::int32_t lastPriority_ = INT32_MIN;
    std::byte* stop_ = ownSlots_ + Slot::size + firstSlotsBytes;
    // The effects listed in the order array, while it is in use.
    std::size_t count_ = 0;
    // The listed effects by priority, the first count_ places of order_: firstOrder_ until the
    // list grows, then grownOrder_.
    std::array<const DeviceEffect*, firstSlots + 1> firstOrder_{};
    const DeviceEffect** order_ = firstOrder_.data();
    std::unique_ptr<const DeviceEffect*[]> grownOrder_;
    // The bottom, then the list's own first 16 slots.
    alignas(Slot::alignment) std::byte ownSlots_[Slot::size + firstSlotsBytes];
    std::size_t chunkCount_ = 0;  // heap chunks made, all kept until the list goes
    std::array<std::unique_ptr<std::byte[]>, maximumChunks - 1> chunks_{};
    Frame frame_{};
};

}  // namespace kelvix

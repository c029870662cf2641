// What every export makes first: Kelvix's floating-point settings for the call, and the locks that
// keep apart the calls that must not overlap, whatever the game's threads do. A device's exports
// hold that device's lock; RAZER_INIT, RAZER_FREE and the settings hold the library's, which is its
// own lock and every device's, so that no device call runs beside them. Uncontended, each lock is
// one interlocked operation in and one out; a call that finds its lock held waits for it, at most
// lockWaitMilliseconds, and past that leaves everything as it was and returns (entered() false).
// As the process ends no lock found held is waited for: the other threads are gone, perhaps holding one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "interface/device_table.h"
#include "binding/sdk_turn.h"
#include "platform/bounded_lock.h"
#include "platform/floating_point_guard.h"
#include "platform/threads.h"

namespace kelvix {

struct ExportLocks {
    std::array<platform::BoundedLock, deviceCount> devices;  // by each device's index
    platform::BoundedLock library;
};

// Constant-initialised: ready before any constructor and whole after every destructor.
extern ExportLocks exportLocks;

// The place of LIST's device among exportLocks.devices.
template <class List>
constexpr std::size_t deviceLockIndex() noexcept {
    return static_cast<std::size_t>(List::device.index);
}

// A device's export: the device of LIST locked for the whole call, its SDK calls included.
class DeviceExportScope {
public:
    // Pass the export's arguments, for the guard.
    template <class List, class... Arguments>
    explicit DeviceExportScope(const List&, Arguments&... arguments) noexcept
        : guard_(arguments...), hold_(exportLocks.devices[deviceLockIndex<List>()], lockWaitMilliseconds) {}
    DeviceExportScope(const DeviceExportScope&) = delete;
    DeviceExportScope& operator=(const DeviceExportScope&) = delete;

    // False when the device stayed locked by another thread for the whole wait.
    bool entered() const noexcept { return hold_.entered(); }

private:
    platform::FloatingPointGuard guard_;
    platform::LockHold hold_;
};

// RAZER_INIT, RAZER_FREE and the settings: the library's lock, then every device's, in that order,
// all within one wait of lockWaitMilliseconds: a call stuck in one device costs the game one wait,
// not one for each lock.
class LibraryExportScope {
public:
    template <class... Arguments>
    explicit LibraryExportScope(Arguments&... arguments) noexcept : guard_(arguments...) {
        entered_ = take(exportLocks.library, 0);
        for (std::size_t device = 0; entered_ && device < deviceCount; ++device)
            entered_ = take(exportLocks.devices[device], device + 1);
        if (!entered_) releaseHeld();
    }
    ~LibraryExportScope() { releaseHeld(); }
    LibraryExportScope(const LibraryExportScope&) = delete;
    LibraryExportScope& operator=(const LibraryExportScope&) = delete;

    // False when another thread kept the library or a device locked for the whole wait.
    bool entered() const noexcept { return entered_; }

private:
    // The lock at PLACE (0 the library's, then the devices'), within what is left of the one wait.
    bool take(platform::BoundedLock& lock, std::size_t place) noexcept {
        if (lock.tryAcquire()) [[likely]] {
            taken_[place] = &lock;
            return true;
        }
        const std::uint64_t now = platform::steadyMilliseconds();
        if (deadline_ == 0) deadline_ = now + lockWaitMilliseconds;
        const std::uint64_t left = deadline_ > now ? deadline_ - now : 0;
        taken_[place] = platform::takeContended(lock, static_cast<std::uint32_t>(left));
        return taken_[place] != nullptr;
    }
    // In the reverse order of taking: the devices', then the library's.
    void releaseHeld() noexcept {
        for (std::size_t place = taken_.size(); place-- > 0;)
            if (taken_[place] != nullptr) taken_[place]->release();
        taken_ = {};
    }

    platform::FloatingPointGuard guard_;
    // What each lock's taking gave (see takeContended): the library's, then the devices' in order.
    std::array<platform::BoundedLock*, deviceCount + 1> taken_{};
    std::uint64_t deadline_ = 0;  // set by the first lock found held
    bool entered_ = false;
};

}  // namespace kelvix

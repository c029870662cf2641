// What every export makes first: Kelvix's floating-point settings for the call, and the locks that
// keep apart the calls that must not overlap, whatever the game's threads do. A device's exports
// hold that device's lock; RAZER_INIT, RAZER_FREE and the settings hold the library's, which is its
// own lock and every device's, so that no device call runs beside them. Uncontended, each lock is
// one interlocked operation in and one out; a call that finds its lock held waits for it, at most
// lockWaitMilliseconds, and past that leaves everything as it was and returns (entered() false).
// As the process ends nothing is locked: the other threads are gone, perhaps holding a lock.
#pragma once

#include <array>
#include <cstddef>

#include "binding/device_table.h"
#include "binding/sdk_turn.h"
#include "platform/bounded_lock.h"
#include "platform/floating_point_guard.h"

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

// RAZER_INIT, RAZER_FREE and the settings: the library's lock, then every device's, in that order.
class LibraryExportScope {
public:
    template <class... Arguments>
    explicit LibraryExportScope(Arguments&... arguments) noexcept : guard_(arguments...) {
        if (platform::locksStandAside.load(std::memory_order_relaxed)) {
            entered_ = true;
            return;
        }
        if (!exportLocks.library.acquire(lockWaitMilliseconds)) return;
        locksHeld_ = 1;
        for (platform::BoundedLock& device : exportLocks.devices) {
            if (!device.acquire(lockWaitMilliseconds)) {
                releaseHeld();
                return;
            }
            ++locksHeld_;
        }
        entered_ = true;
    }
    ~LibraryExportScope() { releaseHeld(); }
    LibraryExportScope(const LibraryExportScope&) = delete;
    LibraryExportScope& operator=(const LibraryExportScope&) = delete;

    // False when another thread kept the library or a device locked for the whole wait.
    bool entered() const noexcept { return entered_; }

private:
    void releaseHeld() noexcept {
        for (; locksHeld_ > 1; --locksHeld_) exportLocks.devices[locksHeld_ - 2].release();
        if (locksHeld_ == 1) exportLocks.library.release();
        locksHeld_ = 0;
    }

    platform::FloatingPointGuard guard_;
    std::size_t locksHeld_ = 0;  // the library's, then the devices' in order
    bool entered_ = false;
};

}  // namespace kelvix

/*
 * Picks the sending thread's next step from per-device frame numbers and the times it is handed:
 * try Init, send one device's frame, or wait until a given time. The choosing methods change
 * nothing; taken() and initAnswered() record what happened, and later choices follow from that.
 * Nothing here locks, so callers must serialise their calls.
 */
#include "delivery/sending_plan.h"

namespace kelvix::delivery {

std::uint64_t SendingPlan::dueAt(const Device& device) const noexcept {
    if (device.newest == 0) return never;
    // Its first frame: no pace to keep yet, and it has waited longer than any device sent before.
    if (device.taken == 0) return 0;
    // Taken at 500, a device is due at 510 with a newer or stale frame, at 1500 with an unchanged
    // one.
    const bool newer = device.newest != device.taken || device.stale;
    return device.takenAt + (newer ? framePeriod : resendPeriod);
}

SendingPlan::Step SendingPlan::next(std::uint64_t now) const noexcept {
    if (initWanted_) {
        const std::uint64_t due = initTried_ ? initTriedAt_ + initRetryPeriod : now;
        if (due <= now) return {Kind::init, 0, now};
        return {Kind::wait, 0, due};
    }
    if (!ready_) return {Kind::wait, 0, never};
    // The device that has waited longest goes first: no device starves another.
    Step step{Kind::wait, 0, never};
    for (std::size_t index = 0; index < deviceCount; ++index) {
        const std::uint64_t due = dueAt(devices_[index]);
        if (due < step.until) step = {Kind::wait, index, due};
    }
    if (step.until <= now) step.kind = Kind::send;
    return step;
}

SendingPlan::Step SendingPlan::nextNewer(std::uint64_t now) const noexcept {
    // The session's work() reads never as nothing left to send and goes on to UnInit, so an
    // unready plan must not hold it up.
    if (!ready()) return {Kind::wait, 0, never};
    Step step{Kind::wait, 0, never};
    for (std::size_t index = 0; index < deviceCount; ++index) {
        const Device& device = devices_[index];
        if (device.newest == device.taken) continue;
        const std::uint64_t due = dueAt(device);
        if (due < step.until) step = {Kind::wait, index, due};
    }
    if (step.until <= now) step.kind = Kind::send;
    return step;
}

std::uint64_t SendingPlan::taken(std::size_t device, std::uint64_t now) noexcept {
    Device& taking = devices_[device];
    // Numbers skipped are dropped: with newest 7 and taken 4, frames 5 and 6 never go.
    taking.taken = taking.newest;
    taking.takenAt = now;
    taking.stale = false;
    return taking.taken;
}

void SendingPlan::initAnswered(SdkResult result, std::uint64_t now) noexcept {
    initTried_ = true;
    initTriedAt_ = now;
    if (result != 0) return;
    initWanted_ = false;
    ready_ = true;
    for (Device& device : devices_) device.stale = device.newest != 0;
}

bool SendingPlan::pending() const noexcept {
    // Frames that cannot go do not count, or setDelivery() would wait out its deadline for them.
    if (!ready()) return false;
    for (const Device& device : devices_)
        if (device.newest != device.taken || (device.stale && device.newest != 0)) return true;
    return false;
}

}  // namespace kelvix::delivery

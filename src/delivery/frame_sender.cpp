/*
 * Runs the sending thread's loop and the game-side calls that feed it. A caller posts a frame or a
 * request under lock_ and wakes the thread; run() picks it up, lets the lock go around the SDK
 * call, then stores the outcome and wakes the waiters. Both sides share the one wakeUp_, so each
 * waiter retests its own condition through waitFor. At most one request is outstanding at a time,
 * and its answer is read back from requestResult_. Once ending_ is set, callers bypass the thread
 * and the lock.
 */
#include "delivery/frame_sender.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "binding/console_line.h"
#include "binding/result_code.h"

namespace kelvix::delivery {

// Pending frames are not flushed here, unlike in flushAndStop: the loop tests stopWanted_ before
// it asks the plan for the next frame.
FrameSender::~FrameSender() {
    if (ending_.load(std::memory_order_relaxed)) return;
    const platform::LockHeld held(lock_);
    if (!threadAlive_) return;
    stopWanted_ = true;
    wakeUp_.wakeAll();
    waitFor(stopWait, [&] { return !threadAlive_; });
}

double FrameSender::setDelivery(double mode) noexcept {
    // Exactly 0 or 1: 0.5, NaN, infinities and anything else change nothing.
    const bool wantsBackground = mode == 1.0;
    // NaN equals neither value and so ends here; -0.0 compares equal to 0.0 and counts as mode 0.
    if (!wantsBackground && mode != 0.0) return -1.0;
    if (ending_.load(std::memory_order_relaxed)) return -1.0;
    if (wantsBackground) {
        if (!inBackground()) {
            background_.store(true, std::memory_order_relaxed);
            binding_.handFramesTo(this);
        }
        return 0.0;
    }
    if (!inBackground()) return 0.0;
    {
        const platform::LockHeld held(lock_);
        flushAndStop();
        // Init is no longer tried in the background; displays send in their own calls from now on.
        plan_.stopWantingInit();
        binding_.initializing.store(false, std::memory_order_relaxed);
    }
    // The reverse of the order used when switching on, so background_ is true for as long as the
    // binding hands its frames here.
    binding_.handFramesTo(nullptr);
    background_.store(false, std::memory_order_relaxed);
    return 0.0;
}

SdkResult FrameSender::razerInit() noexcept {
    if (!binding_.loaded) return sdkNotBoundResult;
    if (ending_.load(std::memory_order_relaxed)) return binding_.razerInit();
    binding_.forgetDeviceResults();
    bool answered = false;
    SdkResult result = 0;
    {
        const platform::LockHeld held(lock_);
        // An Init still unanswered from an earlier RAZER_INIT is waited for again rather than made twice.
        if (request_ != Request::init) {
            request_ = Request::init;
            requestAnswered_ = false;
        }
        requestAbandoned_ = false;
        keepThreadRunning();
        wakeUp_.wakeAll();
        answered = waitFor(initWait, [&] { return requestAnswered_; });
        if (answered) {
            result = requestResult_;
            // While the game waits, the thread leaves an answered request in place; the caller
            // that collects the result clears it.
            request_ = Request::none;
        } else {
            // Set under the same hold of the lock as waitFor's last test, so the answer cannot
            // slip in between: the thread either was in time or sees the request abandoned, and
            // then prints the outcome itself.
            requestAbandoned_ = true;
            binding_.initializing.store(true, std::memory_order_relaxed);
        }
    }
    if (!answered) {
        writeLine("There was an error initializing the SDK:");
        writeLine(initNotAnsweredLine);
        return sdkNotBoundResult;
    }
    if (result == 0) {
        writeLine("Chroma initialized sucessfully");
        return 0;
    }
    writeLine("There was an error initializing the SDK:");
    printResultCode(result);
    return result;
}

// The waits add up to at most 3000 ms: 1000 each for the flush, UnInit and the thread's stop.
// Without an initialised SDK only the last applies.
int FrameSender::razerFree() noexcept {
    if (ending_.load(std::memory_order_relaxed)) return binding_.razerFree();
    bool answered = false;
    SdkResult result = 0;
    bool initialized = false;
    {
        const platform::LockHeld held(lock_);
        // Init is no longer tried in the background.
        plan_.stopWantingInit();
        binding_.initializing.store(false, std::memory_order_relaxed);
        initialized = binding_.initialized.load(std::memory_order_relaxed);
        if (initialized) {
            // The flush comes before the request is posted because run() serves requests ahead of
            // frames: UnInit would otherwise overtake the last frames displayed.
            if (threadAlive_) waitFor(flushWait, [&] { return !plan_.pending() && !sendingNow_; });
            if (request_ == Request::none || requestAnswered_) {
                request_ = Request::unInit;
                requestAnswered_ = false;
                requestAbandoned_ = false;
            }
            keepThreadRunning();
            wakeUp_.wakeAll();
            answered = waitFor(unInitWait, [&] { return request_ == Request::unInit && requestAnswered_; });
            if (answered) {
                result = requestResult_;
                request_ = Request::none;
            } else {
                requestAbandoned_ = true;
            }
        }
        if (threadAlive_) {
            stopWanted_ = true;
            wakeUp_.wakeAll();
            waitFor(stopWait, [&] { return !threadAlive_; });
        }
    }
    // 1 means there was nothing to free. A failed or unanswered UnInit still returns 0 and shows
    // only in the line written.
    if (!initialized) return 1;
    writeLine(answered && result == 0 ? "Unloaded SDK" : "Error unloading SDK");
    return 0;
}

void FrameSender::handOver(const DeviceDescription& device, const std::uint32_t* cells, std::size_t cellCount) noexcept {
    if (ending_.load(std::memory_order_relaxed)) {
        if (binding_.initialized.load(std::memory_order_relaxed)) binding_.sendFrame(device, cells);
        return;
    }
    const auto index = static_cast<std::size_t>(device.index);
    const platform::LockHeld held(lock_);
    Mailbox& mailbox = mailboxes_[index];
    // Each device has one slot, so a newer frame overwrites one not yet sent. The count is in
    // cells: 9 cells copy 36 bytes.
    std::memcpy(mailbox.cells.data(), cells, std::min(cellCount, mailbox.cells.size()) * sizeof(std::uint32_t));
    plan_.frameArrived(index);
    // Known at once, not only once the thread looks: a flush that follows counts this frame pending.
    plan_.setReady(binding_.initialized.load(std::memory_order_relaxed));
    keepThreadRunning();
    wakeUp_.wakeAll();
}

// Clearing stopWanted_ also withdraws a stop the thread has not yet noticed, so a thread still
// alive carries on instead of being started twice.
void FrameSender::keepThreadRunning() noexcept {
    stopWanted_ = false;
    if (threadAlive_) return;
    thread_ = platform::OwnThread{&FrameSender::threadBody, this, nullptr};
    // The new thread's first act is to take lock_, which the caller holds, so it cannot clear
    // threadAlive_ before this assignment. A failed start leaves it false, and the next call here
    // tries again.
    threadAlive_ = platform::startOwnThread(thread_);
}

// The deadline is fixed once, so wake-ups meant for others do not extend it: a 1000 ms wait woken
// after 300 ms goes on for 700. DONE is tested before the clock, so a condition met just at the
// deadline still counts.
template <class Done>
bool FrameSender::waitFor(std::uint32_t milliseconds, const Done& done) noexcept {
    const std::uint64_t deadline = platform::steadyMilliseconds() + milliseconds;
    while (!done()) {
        const std::uint64_t now = platform::steadyMilliseconds();
        if (now >= deadline) return false;
        wakeUp_.wait(lock_, static_cast<std::uint32_t>(deadline - now));
    }
    return true;
}

void FrameSender::flushAndStop() noexcept {
    if (!threadAlive_) return;
    waitFor(flushWait, [&] { return !plan_.pending() && !sendingNow_; });
    // Reached even when the flush ran out of time; frames still pending then stay unsent.
    stopWanted_ = true;
    wakeUp_.wakeAll();
    waitFor(stopWait, [&] { return !threadAlive_; });
}

void FrameSender::threadBody(void* sender) noexcept { static_cast<FrameSender*>(sender)->run(); }

// Guarded state may change during the write, so takeInitAnswer settles the plan and the binding's
// flags before its first line.
void FrameSender::writeLineUnlocked(const char* line) noexcept {
    // A console nobody reads may hold the write: never while a display could wait for the lock.
    lock_.unlock();
    writeLine(line);
    lock_.lock();
}

// Called for every Init answer; gameWaits only decides who prints, since a waiting razerInit
// writes the lines itself.
void FrameSender::takeInitAnswer(SdkResult result, bool gameWaits) noexcept {
    plan_.initAnswered(result, platform::steadyMilliseconds());
    if (result == 0) {
        binding_.initialized.store(true, std::memory_order_relaxed);
        binding_.initializing.store(false, std::memory_order_relaxed);
        if (!gameWaits) writeLineUnlocked("Chroma initialized sucessfully");
        return;
    }
    if (serviceNeedsInit(result)) {
        // The service is not running yet: Init again once a second, and the frames wait for it.
        plan_.wantInit();
        binding_.initializing.store(true, std::memory_order_relaxed);
        return;
    }
    plan_.stopWantingInit();
    binding_.initializing.store(false, std::memory_order_relaxed);
    if (!gameWaits) {
        writeLineUnlocked("There was an error initializing the SDK:");
        if (const char* name = resultCodeName(result)) writeLineUnlocked(name);
    }
}

void FrameSender::run() noexcept {
    const platform::LockHeld held(lock_);
    for (;;) {
        // Tested before stopWanted_, so a request already posted is still carried out when a stop
        // is asked for as well.
        if (request_ != Request::none && !requestAnswered_) {
            const Request request = request_;
            lock_.unlock();
            const SdkResult result = request == Request::init ? binding_.initInTurn() : binding_.unInitInTurn();
            lock_.lock();
            requestResult_ = result;
            requestAnswered_ = true;
            // Read only after the lock is retaken: the game may have given up while the SDK call
            // ran.
            const bool gameWaits = !requestAbandoned_;
            if (request == Request::init) takeInitAnswer(result, gameWaits);
            if (!gameWaits) request_ = Request::none;
            wakeUp_.wakeAll();
            continue;
        }
        if (stopWanted_) break;
        plan_.setReady(binding_.initialized.load(std::memory_order_relaxed));
        const std::uint64_t now = platform::steadyMilliseconds();
        const SendingPlan::Step step = plan_.next(now);
        if (step.kind == SendingPlan::Kind::init) {
            lock_.unlock();
            const SdkResult result = binding_.initInTurn();
            lock_.lock();
            takeInitAnswer(result, false);
            wakeUp_.wakeAll();
            continue;
        }
        if (step.kind == SendingPlan::Kind::send) {
            // sendFrame reads this copy without the lock, while handOver may already be refilling
            // the mailbox.
            sending_ = mailboxes_[step.device];
            plan_.taken(step.device, now);
            // Flushes test this beside plan_.pending(), so they also wait for the frame now inside
            // the SDK.
            sendingNow_ = true;
            lock_.unlock();
            const SdkResult result = binding_.sendFrame(deviceTable[step.device], sending_.cells.data());
            lock_.lock();
            sendingNow_ = false;
            if (serviceNeedsInit(result)) plan_.wantInit();
            wakeUp_.wakeAll();
            continue;
        }
        // Bounded, so that a stop or a request is never missed for long.
        const std::uint64_t wait = std::min<std::uint64_t>(step.until - now, resendPeriod);
        wakeUp_.wait(lock_, static_cast<std::uint32_t>(wait));
    }
    // Still under the lock, so a waiter sees it only once run() is returning and LockHeld has let
    // go.
    threadAlive_ = false;
    wakeUp_.wakeAll();
}

}  // namespace kelvix::delivery

#include "delivery/sdk_session.h"

#include <algorithm>
#include <cstring>

#include "binding/console_line.h"
#include "binding/result_code.h"
#include "platform/process_end.h"

namespace kelvix::delivery {
namespace {

using State = SdkCall::State;
using Waiter = SdkCall::Waiter;

// The session's status lines, each written here and nowhere else.
constexpr const char* initSucceededLine = "Chroma initialized sucessfully";
constexpr const char* initFailedLine = "There was an error initializing the SDK:";
constexpr const char* unInitSucceededLine = "Unloaded SDK";
constexpr const char* unInitFailedLine = "Error unloading SDK";

// What Init's answer RESULT says: the success, or the error and the code's name when it has one.
StatusLines initLines(SdkResult result) noexcept {
    if (result == 0) return {initSucceededLine, nullptr};
    return {initFailedLine, resultCodeName(result)};
}

StatusLines unInitLines(bool answered, SdkResult result) noexcept {
    return {answered && result == 0 ? unInitSucceededLine : unInitFailedLine, nullptr};
}

void write(const StatusLines& lines) noexcept {
    if (lines.first != nullptr) writeLine(lines.first);
    if (lines.second != nullptr) writeLine(lines.second);
}

}  // namespace

SdkSession::SdkSession(ChromaBinding& binding) noexcept : binding_(binding) { binding_.handFramesTo(*this); }

SdkSession::~SdkSession() {
    if (platform::processEnding()) return;
    const platform::MutexHeld held(lock_);
    if (!threadAlive_) return;
    stopWanted_ = true;
    wakeUp_.wakeAll();
    waitUntil(platform::steadyMilliseconds() + stopWait, [&] { return !threadAlive_; });
}

SdkResult SdkSession::razerInit() noexcept {
    if (!binding_.loaded) return sdkNotBoundResult;
    if (platform::processEnding()) return initAsTheProcessEnds();
    const platform::MutexHeld held(lock_);
    startSession();
    if (!inBackground() && !threadAlive_) return initInTheCall();
    // While the sending thread runs it alone calls Init and UnInit: an Init of an older session
    // that it is still inside is undone before this one is made, if it succeeds.
    init_ = {State::pending, session_, 0, inBackground() ? Waiter::nobody : Waiter::game, true};
    plan_.wantInit();
    setPhase(Phase::starting);
    if (!keepThreadRunning()) {
        init_ = {};
        return initInTheCall();
    }
    wakeUp_.wakeAll();
    if (inBackground()) return KELVIX_PENDING;
    if (waitForAnswer(init_, platform::steadyMilliseconds() + answerWait)) {
        const SdkResult result = init_.result;
        writeUnlocked(initLines(result));
        return result;
    }
    initFailure_.store(sdkNotBoundResult, std::memory_order_relaxed);
    plan_.stopWantingInit();
    if (phase() == Phase::starting) setPhase(Phase::idle);
    writeUnlocked(initLines(sdkNotBoundResult));
    return sdkNotBoundResult;
}

void SdkSession::startSession() noexcept {
    // A new session starts empty: no frame, result or line of the one before is kept.
    ++session_;
    binding_.forgetDeviceResults();
    plan_.startSession();
    initFailure_.store(0, std::memory_order_relaxed);
    failureSaid_ = false;
    successSaid_ = false;
    recovering_ = false;
}

SdkResult SdkSession::initInTheCall() noexcept {
    init_ = {State::inside, session_, 0, Waiter::game, true};
    setPhase(Phase::starting);
    lock_.unlock();
    const SdkResult result = binding_.initInTurn();
    lock_.lock();
    takeInitAnswer(session_, result);
    init_ = {};
    // With no thread to try it again, a service that is not running is not waited for.
    if (!threadAlive_) plan_.stopWantingInit();
    writeUnlocked(initLines(result));
    return result;
}

int SdkSession::razerFree() noexcept {
    if (platform::processEnding()) return freeAsTheProcessEnds();
    const platform::MutexHeld held(lock_);
    // Nothing of the session is tried again, and an Init not yet made is not made.
    recovering_ = false;
    plan_.stopWantingInit();
    if (init_.state == State::pending) init_ = {};
    const bool initInside = init_.state == State::inside;
    if (!initialised()) {
        setPhase(Phase::freed);
        // An Init still inside belongs to a freed session now: when it succeeds, UnInit follows it
        // at once.
        return initInside ? 0 : KELVIX_NOT_INITIALISED;
    }
    // Freed from now on: a frame the thread is sending answers for no session, and starts no recovery.
    setPhase(Phase::freed);
    bool answered = false;
    SdkResult result = sdkNotBoundResult;
    if (!inBackground() && !threadAlive_) {
        lock_.unlock();
        result = binding_.unInitInTurn();
        lock_.lock();
        sdkUp_ = false;
        answered = true;
    } else {
        // The sending thread makes the call, after the frames the game displayed before it. One
        // stuck inside the SDK for more than a second already is not waited for again: the call
        // stays with it, made if it ever comes out.
        const std::uint64_t deadline = platform::steadyMilliseconds() + freeWait;
        unInit_ = {State::pending, session_, 0, Waiter::game, true};
        const bool stuck = binding_.insideLongerThan(notAnsweringMicroseconds, platform::steadyMicroseconds());
        if (keepThreadRunning() && !stuck) {
            wakeUp_.wakeAll();
            answered = waitForAnswer(unInit_, deadline);
            result = unInit_.result;
            // What was not sent by now is not sent: displays from now on send in their own calls.
            if (!answered) plan_.forgetFrames();
            // The thread has nothing left to do: it leaves Kelvix's code before the game goes on,
            // which may end the process or free Kelvix at once.
            if (answered) waitUntil(deadline, [&] { return !threadAlive_; });
        } else if (threadAlive_) {
            unInit_.waiter = Waiter::gaveUp;
            plan_.forgetFrames();
        } else {
            unInit_ = {};
        }
    }
    writeUnlocked(unInitLines(answered, result));
    return 0;
}

SdkResult SdkSession::initAsTheProcessEnds() noexcept {
    // The other threads are gone, the sending thread with them: nothing is locked or waited for,
    // and the SDK's turn stands aside too.
    startSession();
    setPhase(Phase::starting);
    const SdkResult result = binding_.initInTurn();
    takeInitAnswer(session_, result);
    write(initLines(result));
    return result;
}

int SdkSession::freeAsTheProcessEnds() noexcept {
    // Whatever the sending thread had begun, Init included, UnInit ends it.
    if (!initialised() && init_.state != State::inside) return KELVIX_NOT_INITIALISED;
    const SdkResult result = binding_.unInitInTurn();
    sdkUp_ = false;
    setPhase(Phase::freed);
    write(unInitLines(true, result));
    return 0;
}

SdkResult SdkSession::razerInitRefused() const noexcept {
    if (!binding_.loaded) return sdkNotBoundResult;
    write(initLines(sdkNotBoundResult));
    return sdkNotBoundResult;
}

int SdkSession::razerFreeRefused() const noexcept {
    writeLine(unInitFailedLine);
    return 0;
}

double SdkSession::setDelivery(double mode) noexcept {
    // Exactly 0 or 1: 0.5, NaN, infinities and anything else change nothing.
    const bool wantsBackground = mode == 1.0;
    if (!wantsBackground && mode != 0.0) return -1.0;
    if (platform::processEnding()) return -1.0;
    const platform::MutexHeld held(lock_);
    if (wantsBackground == inBackground()) return 0.0;
    background_.store(wantsBackground, std::memory_order_relaxed);
    if (wantsBackground) {
        updateRoute();
        return 0.0;
    }
    // Init is no longer tried in the background (one the thread is inside still answers), nor
    // the service recovered; the pending frames go, then the thread stops.
    if (init_.state == State::pending) {
        init_ = {};
        plan_.stopWantingInit();
        if (phase() == Phase::starting) setPhase(Phase::idle);
    }
    recovering_ = false;
    updateRoute();
    if (threadAlive_) {
        const std::uint64_t deadline = platform::steadyMilliseconds() + switchWait;
        plan_.setReady(sdkUp_ && phase() == Phase::running);
        waitUntil(deadline, [&] { return !plan_.pending() && !sendingNow_; });
        stopWanted_ = true;
        wakeUp_.wakeAll();
        waitUntil(deadline, [&] { return !threadAlive_; });
    }
    // Displays send in their own calls from now on, which the plan does not see: none of the
    // frames it kept may go again over a newer one after a switch back.
    plan_.forgetFrames();
    return 0.0;
}

SdkResult SdkSession::status() const noexcept {
    if (!binding_.loaded) return sdkNotBoundResult;
    if (binding_.insideLongerThan(notAnsweringMicroseconds, platform::steadyMicroseconds())) return KELVIX_NOT_ANSWERING;
    const SdkResult failure = initFailure_.load(std::memory_order_relaxed);
    switch (phase()) {
        case Phase::idle: return failure != 0 ? failure : KELVIX_NOT_INITIALISED;
        case Phase::freed: return KELVIX_NOT_INITIALISED;
        case Phase::starting: return failure != 0 ? failure : KELVIX_PENDING;
        case Phase::running: break;
    }
    if (failure != 0) return failure;  // a recovery whose Init failed
    // A device displayed in this session has a result other than 1, none sent.
    for (std::size_t device = 0; device < deviceCount; ++device) {
        const SdkResult result = binding_.deviceResult(device);
        if (result != 0 && result != 1) return result;
    }
    return 0;
}

SdkResult SdkSession::deviceStatus(std::size_t device) const noexcept {
    if (binding_.deviceInsideLongerThan(device, notAnsweringMicroseconds, platform::steadyMicroseconds()))
        return KELVIX_NOT_ANSWERING;
    return binding_.deviceResult(device);
}

void SdkSession::handOver(const DeviceDescription& device, const std::uint32_t* cells) noexcept {
    if (platform::processEnding()) [[unlikely]] {
        // The sending thread is gone: the frame goes in the call, which can overlap nothing.
        if (initialised()) binding_.sendFrame(device, cells);
        return;
    }
    const auto index = static_cast<std::size_t>(device.index);
    const platform::MutexHeld held(lock_);
    // A display that read the route just before the session was freed: its frame belongs to none.
    if (!started()) return;
    Mailbox& mailbox = mailboxes_[index];
    // Every device's frame fits a mailbox (sdk_session.h holds them to the records).
    std::memcpy(mailbox.cells.data(), cells, device.cells() * sizeof(std::uint32_t));
    plan_.frameArrived(index);
    // Known at once, not only once the thread looks: a flush that follows counts this frame pending.
    plan_.setReady(sdkUp_ && phase() == Phase::running);
    keepThreadRunning();
    wakeUp_.wakeAll();
}

bool SdkSession::waitForAnswer(SdkCall& call, std::uint64_t deadline) noexcept {
    if (waitUntil(deadline, [&] { return call.state == State::answered; })) {
        call.state = State::none;
        return true;
    }
    call.waiter = Waiter::gaveUp;
    return false;
}

bool SdkSession::keepThreadRunning() noexcept {
    stopWanted_ = false;
    if (threadAlive_) return true;
    thread_ = platform::OwnThread{&SdkSession::threadBody, this, nullptr};
    threadAlive_ = platform::startOwnThread(thread_);
    return threadAlive_;
}

template <class Done>
bool SdkSession::waitUntil(std::uint64_t deadline, const Done& done) noexcept {
    while (!done()) {
        const std::uint64_t now = platform::steadyMilliseconds();
        if (now >= deadline) return false;
        wakeUp_.wait(lock_, static_cast<std::uint32_t>(std::min<std::uint64_t>(deadline - now, UINT32_MAX)));
    }
    return true;
}

void SdkSession::updateRoute() noexcept {
    // Outside a live session in the background, a display sends in its own call once some Init
    // succeeded, as the SDK's own exports always have: after RAZER_FREE too.
    FrameRoute route = initialised() ? FrameRoute::send : FrameRoute::none;
    if (inBackground() && started()) route = FrameRoute::handOver;
    binding_.routeFrames(route);
}

void SdkSession::writeUnlocked(const StatusLines& lines) noexcept {
    // A console nobody reads may hold the write: never while a display could wait for the lock.
    lock_.unlock();
    write(lines);
    lock_.lock();
}

void SdkSession::threadBody(void* session) noexcept { static_cast<SdkSession*>(session)->run(); }

void SdkSession::run() noexcept {
    const platform::MutexHeld held(lock_);
    for (;;) {
        std::uint64_t wake = never;
        if (work(wake)) continue;
        if (threadMayEnd()) break;
        // Bounded, so that a stop or a request is never missed for long.
        const std::uint64_t now = platform::steadyMilliseconds();
        const std::uint64_t wait = wake > now ? std::min<std::uint64_t>(wake - now, resendPeriod) : 1;
        wakeUp_.wait(lock_, static_cast<std::uint32_t>(wait));
    }
    threadAlive_ = false;
    wakeUp_.wakeAll();
}

bool SdkSession::threadMayEnd() const noexcept {
    if (unInit_.state == State::pending || quietUnInit_) return false;
    if (stopWanted_) return true;
    if (init_.state == State::pending) return false;
    // In the background a live session keeps its thread: it re-sends, and recovers the service.
    return !inBackground() || !started();
}

bool SdkSession::work(std::uint64_t& wake) noexcept {
    const std::uint64_t now = platform::steadyMilliseconds();
    // The game's RAZER_FREE (the session is freed by then) still lets the frames displayed before it go.
    plan_.setReady(sdkUp_ && (phase() == Phase::running || unInit_.state == State::pending));
    // The game's RAZER_FREE: the frames it displayed before, then UnInit, and nothing after it.
    if (unInit_.state == State::pending) {
        const SendingPlan::Step step = plan_.nextNewer(now);
        if (step.kind == SendingPlan::Kind::send) {
            sendNewest(step.device, now);
            return true;
        }
        if (step.until != never) {
            wake = step.until;
            return false;
        }
        callUnInit(true);
        return true;
    }
    // An Init that answered 0 for a session no longer there is undone before anything else.
    if (quietUnInit_) {
        quietUnInit_ = false;
        callUnInit(false);
        return true;
    }
    if (stopWanted_) return false;
    const SendingPlan::Step step = plan_.next(now);
    if (step.kind == SendingPlan::Kind::init && init_.state == State::pending) {
        // A service that restarted is initialised again from scratch: UnInit first, never Init
        // while initialised.
        if (sdkUp_ && !init_.game) {
            callUnInit(false);
        } else {
            callInit();
        }
        return true;
    }
    if (step.kind == SendingPlan::Kind::send && sdkUp_ && phase() == Phase::running) {
        sendNewest(step.device, now);
        return true;
    }
    wake = step.until;
    return false;
}

void SdkSession::callInit() noexcept {
    const std::uint32_t session = init_.session;
    init_.state = State::inside;
    lock_.unlock();
    const SdkResult result = binding_.initInTurn();
    lock_.lock();
    const bool ours = init_.session == session && init_.state == State::inside;
    if (!ours || init_.waiter == Waiter::gaveUp || session != session_ || !started()) {
        // The game freed the SDK, started another session or stopped waiting meanwhile: an SDK
        // initialised for nobody is uninitialised at once, with no line (before the next session's
        // Init, and unless the game's own RAZER_FREE is about to).
        if (result == 0) sdkUp_ = true;
        if (sdkUp_ && unInit_.state != State::pending) quietUnInit_ = true;
        if (ours) init_ = {};
        wakeUp_.wakeAll();
        return;
    }
    const bool gameWaits = init_.waiter == Waiter::game;
    const bool say = result == 0 ? !successSaid_ : !failureSaid_;
    takeInitAnswer(session, result);
    if (init_.state == State::inside) {
        init_.result = result;
        init_.state = State::answered;
    }
    wakeUp_.wakeAll();
    // The game that waits writes the lines itself; otherwise once per run of tries or recoveries.
    if (!gameWaits && say) writeUnlocked(initLines(result));
}

void SdkSession::takeInitAnswer(std::uint32_t session, SdkResult result) noexcept {
    plan_.initAnswered(result, platform::steadyMilliseconds());
    initFailure_.store(result, std::memory_order_relaxed);
    if (result == 0) {
        sdkUp_ = true;
        successSaid_ = true;
        recovering_ = false;
        initialised_.store(true, std::memory_order_relaxed);
        setPhase(Phase::running);
        return;
    }
    failureSaid_ = true;
    // In the background, a service that is not running yet (or restarting) is tried again once a
    // second, and the frames wait for it.
    if (inBackground() && (serviceNeedsInit(result) || recovering_) && session == session_) {
        init_ = {State::pending, session, 0, Waiter::nobody, init_.game};
        plan_.wantInit();
        return;
    }
    plan_.stopWantingInit();
    if (phase() == Phase::starting) setPhase(Phase::idle);
}

void SdkSession::callUnInit(bool forTheGame) noexcept {
    if (forTheGame) unInit_.state = State::inside;
    lock_.unlock();
    const SdkResult result = binding_.unInitInTurn();
    lock_.lock();
    sdkUp_ = false;
    if (forTheGame) {
        // A RAZER_FREE that stopped waiting has said its line already.
        if (unInit_.waiter == Waiter::game) {
            unInit_.result = result;
            unInit_.state = State::answered;
        } else {
            unInit_ = {};
        }
    }
    wakeUp_.wakeAll();
}

void SdkSession::sendNewest(std::size_t device, std::uint64_t now) noexcept {
    sending_ = mailboxes_[device];
    plan_.taken(device, now);
    sendingNow_ = true;
    const std::uint32_t session = session_;
    lock_.unlock();
    const SdkResult result = binding_.sendFrame(deviceTable[device], sending_.cells.data());
    lock_.lock();
    sendingNow_ = false;
    wakeUp_.wakeAll();
    if (session != session_ || phase() != Phase::running) return;
    if (serviceNeedsInit(result) && !recovering_) {
        // The service restarted, or forgot Kelvix: it is initialised again, at most once a second.
        recovering_ = true;
        init_ = {State::pending, session, 0, Waiter::nobody, false};
        plan_.wantInit();
        return;
    }
    if (result == 0) {
        // A frame taken ends the run of tries: the next run writes its lines again.
        failureSaid_ = false;
        successSaid_ = false;
    }
}

}  // namespace kelvix::delivery

// The SDK session: the one owner of everything that says whether the vendor's SDK is initialised,
// being initialised or freed, which session (a number that grows at each RAZER_INIT) each frame,
// mailbox and call belongs to, and who calls the SDK. Both delivery modes go through it.
//
// Frames sent in the call (mode 0) go from the display straight through the binding. In the
// background (mode 1) displays hand their frames to one thread of Kelvix's own, which makes every
// SDK call, one at a time, paced by the sending plan; the game's thread only copies a frame into
// its device's mailbox under a short lock and returns. While that thread runs, it alone calls
// Init and UnInit, in either mode, so that an answer that comes late is applied to the call and
// the session it belongs to, never to a newer one.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "binding/chroma_binding.h"
#include "delivery/sending_plan.h"
#include "platform/threads.h"

namespace kelvix::delivery {

// How long a game's call waits, at most, for the sending thread.
inline constexpr std::uint32_t freeWait = 1000;    // RAZER_FREE, in all: the pending frames and UnInit
inline constexpr std::uint32_t answerWait = 1000;  // Init or UnInit handed to the thread in mode 0
inline constexpr std::uint32_t switchWait = 1000;  // the switch back, in all: the pending frames and the thread
inline constexpr std::uint32_t stopWait = 1000;    // the thread leaving Kelvix's code as it unloads
// A call inside the SDK longer than this has stopped answering.
inline constexpr std::uint64_t notAnsweringMicroseconds = 1000000;

// One status line of the session, or two written together (the error and its code's name).
struct StatusLines {
    const char* first = nullptr;
    const char* second = nullptr;
};

// An Init or UnInit handed to the sending thread, with its own state and the session it belongs to.
struct SdkCall {
    enum class State : std::uint8_t { none, pending, inside, answered };
    // Who takes the answer: nobody (the thread deals with it), a game's call that waits for it, or
    // one that gave up waiting (its answer is then for nobody).
    enum class Waiter : std::uint8_t { nobody, game, gaveUp };
    State state = State::none;
    std::uint32_t session = 0;
    SdkResult result = 0;
    Waiter waiter = Waiter::nobody;
    bool game = true;  // made for the game's RAZER_INIT or RAZER_FREE, not a recovery of Kelvix's own
};

class SdkSession final : public FrameHandOver {
public:
    enum class Phase : std::uint8_t {
        idle,      // before RAZER_INIT, or its Init failed (or is no longer tried)
        starting,  // Init asked and not answered, or tried again once a second in the background
        running,   // Init answered 0 to this session's RAZER_INIT
        freed,     // RAZER_FREE came
    };

    explicit SdkSession(ChromaBinding& binding) noexcept;
    // Natively a thread does not pin the shared object: it is stopped (within stopWait) first.
    ~SdkSession();
    SdkSession(const SdkSession&) = delete;
    SdkSession& operator=(const SdkSession&) = delete;

    // RAZER_INIT: in mode 0 Init's answer, in the call; in mode 1 KELVIX_PENDING at once, Init
    // handed to the sending thread; sdkNotBoundResult without an SDK.
    SdkResult razerInit() noexcept;
    // RAZER_FREE: KELVIX_NOT_INITIALISED (1) when never initialised, otherwise 0 whatever UnInit
    // answered. With the sending thread running it waits at most freeWait in all.
    int razerFree() noexcept;
    // What they answer when another thread kept the library locked past the wait: Init could not
    // be called, or UnInit could not.
    SdkResult razerInitRefused() const noexcept;
    int razerFreeRefused() const noexcept;

    // KELVIX_SET_DELIVERY: 0 sends in each display, 1 hands frames to the sending thread. Returns
    // 0 when the mode is as asked, -1 (changing nothing) for any other argument.
    double setDelivery(double mode) noexcept;
    bool inBackground() const noexcept { return background_.load(std::memory_order_relaxed); }

    // KELVIX_STATUS and KELVIX_DEVICE_RESULT(DEVICE): no lock, no wait, whatever another thread does.
    SdkResult status() const noexcept;
    SdkResult deviceStatus(std::size_t device) const noexcept;

    // Whether some Init has succeeded since Kelvix loaded: never cleared, so that displays after
    // RAZER_FREE still send, in their own calls.
    bool initialised() const noexcept { return initialised_.load(std::memory_order_relaxed); }
    // Whether a session is under way: Init asked, or answered 0, and no RAZER_FREE since.
    bool started() const noexcept {
        const Phase now = phase();
        return now == Phase::starting || now == Phase::running;
    }
    Phase phase() const noexcept { return phase_.load(std::memory_order_relaxed); }

    void handOver(const DeviceDescription& device, const std::uint32_t* cells) noexcept override;

private:
    struct Mailbox {
        std::array<std::uint32_t, mostDeviceCells> cells{};
    };
    static_assert(std::ranges::all_of(deviceTable, [](const DeviceDescription& device) {
                      return device.cells() <= std::tuple_size_v<decltype(Mailbox::cells)>;
                  }),
                  "a mailbox holds the frame of every device");

    // The process is ending: the other threads are gone, perhaps holding lock_; runs alone.
    SdkResult initAsTheProcessEnds() noexcept;
    int freeAsTheProcessEnds() noexcept;
    // With lock_ held: Init in the game's own call (mode 0 with no thread running), its answer applied.
    SdkResult initInTheCall() noexcept;
    // With lock_ held: waits for the thread's answer to CALL until DEADLINE (ms); false when it did
    // not come (the call stays with the thread, and its answer is for nobody).
    bool waitForAnswer(SdkCall& call, std::uint64_t deadline) noexcept;

    static void threadBody(void* session) noexcept;
    void run() noexcept;
    // On the sending thread, lock_ held: one piece of work, or false when there is none until WAKE.
    bool work(std::uint64_t& wake) noexcept;
    void callInit() noexcept;
    void callUnInit(bool forTheGame) noexcept;
    void sendNewest(std::size_t device, std::uint64_t now) noexcept;
    // With lock_ held: Init's answer RESULT for SESSION applied to that session.
    void takeInitAnswer(std::uint32_t session, SdkResult result) noexcept;
    // Whether the thread may end: nothing handed to it, and nothing of a session to keep sending.
    bool threadMayEnd() const noexcept;

    // With lock_ held: starts the thread unless it runs, and keeps it from stopping.
    bool keepThreadRunning() noexcept;
    // With lock_ held: waits until DONE() or DEADLINE (steady milliseconds); returns DONE().
    template <class Done>
    bool waitUntil(std::uint64_t deadline, const Done& done) noexcept;
    // With lock_ held: where displays' frames go, from the mode and the phase.
    void updateRoute() noexcept;
    void setPhase(Phase phase) noexcept {
        phase_.store(phase, std::memory_order_relaxed);
        updateRoute();
    }
    // With lock_ held: writes LINES with it let go.
    void writeUnlocked(const StatusLines& lines) noexcept;
    // With lock_ held: a new session's number, and nothing of the one before.
    void startSession() noexcept;

    ChromaBinding& binding_;
    std::atomic<bool> background_ = false;
    std::atomic<Phase> phase_ = Phase::idle;
    std::atomic<bool> initialised_ = false;
    // The last Init's failure, 0 when it succeeded or none failed: what the status says meanwhile.
    std::atomic<SdkResult> initFailure_ = 0;

    // Everything below is guarded by lock_ but for sending_, which only the thread touches.
    platform::Mutex lock_;
    platform::Condition wakeUp_;
    std::uint32_t session_ = 0;
    bool sdkUp_ = false;          // Kelvix's last Init answered 0, and no UnInit since
    bool quietUnInit_ = false;    // an Init answered 0 that no session wants: UnInit it, with no line
    // This run of tries, or of recoveries, has written its failure's or its success's lines: a
    // run ends with a frame taken.
    bool failureSaid_ = false;
    bool successSaid_ = false;
    bool recovering_ = false;     // the service restarted: UnInit, then Init, at most once a second
    SdkCall init_;
    SdkCall unInit_;
    SendingPlan plan_;
    std::array<Mailbox, deviceCount> mailboxes_{};
    bool threadAlive_ = false;
    bool stopWanted_ = false;
    bool sendingNow_ = false;  // the thread is inside a create, set and delete
    platform::OwnThread thread_{};
    Mailbox sending_{};
};

}  // namespace kelvix::delivery

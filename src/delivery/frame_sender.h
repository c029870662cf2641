// Background delivery: displays hand their frames to one thread of Kelvix's own, which makes every
// SDK call, one at a time, paced by the sending plan. The game's thread only copies a frame into its
// device's mailbox under a short lock and returns; nothing it calls waits on the SDK for longer
// than the bound each call states.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "binding/chroma_binding.h"
#include "delivery/sending_plan.h"
#include "platform/threads.h"

namespace kelvix::delivery {

// How long the game waits, at most, in each call that waits for the sending thread.
inline constexpr std::uint32_t initWait = 2000;   // RAZER_INIT for Init
inline constexpr std::uint32_t flushWait = 1000;  // RAZER_FREE and the switch back, for the pending frames
inline constexpr std::uint32_t unInitWait = 1000;  // RAZER_FREE for UnInit
inline constexpr std::uint32_t stopWait = 1000;   // for the thread to leave Kelvix's code

// Kelvix's line when Init has not answered within initWait.
inline constexpr const char* initNotAnsweredLine =
    "Kelvix: Init has not answered within 2 seconds; the devices will light once it does";

class FrameSender final : public FrameHandOver {
public:
    explicit FrameSender(ChromaBinding& binding) noexcept : binding_(binding) {}
    // Natively a thread does not pin the shared object: it is stopped (within stopWait) first.
    ~FrameSender();
    FrameSender(const FrameSender&) = delete;
    FrameSender& operator=(const FrameSender&) = delete;

    // KELVIX_SET_DELIVERY: 0 sends in each display, 1 hands frames to the sending thread.
    // Returns 0 when the mode is as asked, -1 (changing nothing) for any other argument.
    double setDelivery(double mode) noexcept;
    bool inBackground() const noexcept { return background_.load(std::memory_order_relaxed); }

    // RAZER_INIT and RAZER_FREE while frames go in the background: the SDK's calls made on the
    // sending thread, each waited for within its bound.
    SdkResult razerInit() noexcept;
    int razerFree() noexcept;

    // The process is ending (DllMain's reserved argument not null): other threads are gone, and
    // the lock may be held by one of them for good. From now on nothing locks or waits: frames
    // are sent in the call, which can overlap nothing.
    void processEnding() noexcept { ending_.store(true, std::memory_order_relaxed); }

    void handOver(const DeviceDescription& device, const std::uint32_t* cells, std::size_t cellCount) noexcept override;

private:
    enum class Request { none, init, unInit };
    struct Mailbox {
        std::array<std::uint32_t, keyboardDevice.cells()> cells{};  // the keyboard's cells are the most a device has
    };

    static void threadBody(void* sender) noexcept;
    void run() noexcept;
    // With lock_ held: starts the thread unless it runs, and keeps it from stopping.
    void keepThreadRunning() noexcept;
    // With lock_ held: waits until DONE() or MILLISECONDS have passed; returns DONE().
    template <class Done>
    bool waitFor(std::uint32_t milliseconds, const Done& done) noexcept;
    // With lock_ held: lets the pending frames go (within flushWait), then asks the thread to
    // stop and waits for it (within stopWait).
    void flushAndStop() noexcept;
    // On the sending thread, lock_ held: what Init's answer RESULT means when RAZER_INIT no longer
    // waits for it; lines are written with the lock let go.
    void takeInitAnswer(SdkResult result, bool gameWaits) noexcept;
    void writeLineUnlocked(const char* line) noexcept;

    ChromaBinding& binding_;
    std::atomic<bool> background_ = false;
    std::atomic<bool> ending_ = false;

    // Everything below is guarded by lock_ but for sending_, which only the thread touches.
    platform::Lock lock_;
    platform::WakeUp wakeUp_;
    SendingPlan plan_;
    std::array<Mailbox, deviceCount> mailboxes_{};
    bool threadAlive_ = false;
    bool stopWanted_ = false;
    bool sendingNow_ = false;  // the thread is inside a create, set and delete
    Request request_ = Request::none;
    bool requestAnswered_ = false;
    bool requestAbandoned_ = false;  // the game stopped waiting: the thread itself deals with the answer
    SdkResult requestResult_ = 0;
    platform::OwnThread thread_{};
    Mailbox sending_{};
};

}  // namespace kelvix::delivery

// The SDK session against the stand-in linked into the test: its phases and status in the call and
// in the background, and a new session's empty start. The sending thread runs for real; every wait
// here is for something to happen, bounded.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "standin_sdk.h"

namespace kelvix::testing {
namespace {

using Lines = std::vector<std::string>;
using Phase = delivery::SdkSession::Phase;

class SdkSessionTest : public StandinSdkTest {
protected:
    // Waits at most 5 s for DONE.
    template <class Done>
    static bool eventually(const Done& done) {
        // Polls up to 1000 times at 5 ms, returning as soon as the condition holds; the check
        // after the loop covers the last sleep.
        for (int tries = 0; tries < 1000; ++tries) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    std::size_t callsOf(const std::string& procedure) const {
        std::size_t count = 0;
        for (const standin::Call& call : standin::calls()) count += call.procedure == procedure ? 1 : 0;
        return count;
    }
    void showMouse() {
        // The frame's content is of no interest, only whether it is sent and how the answer shows
        // in the status.
        std::array<std::uint32_t, mouseDevice.cells()> cells{};
        binding->showFrame(mouseDevice, cells.data());
    }
};

TEST_F(SdkSessionTest, TheStatusFollowsTheSessionInTheCall) {
    EXPECT_EQ(session->status(), 1) << "before RAZER_INIT";
    EXPECT_FALSE(binding->takesFrames());
    // A failed Init hands its code back and leaves it as the status, but the phase stays idle, so
    // the second razerInit below can still succeed.
    standin::answers().init = 87;
    consoleOf([&] { EXPECT_EQ(session->razerInit(), 87); });
    EXPECT_EQ(session->status(), 87) << "the last Init failed";
    EXPECT_EQ(session->phase(), Phase::idle);
    standin::answers().init = 0;
    consoleOf([&] { EXPECT_EQ(session->razerInit(), 0); });
    EXPECT_EQ(session->status(), 0);
    EXPECT_EQ(session->phase(), Phase::running);
    EXPECT_TRUE(binding->takesFrames());
    // From here Init is fine and only the creation of effects fails. The session's status takes
    // over the mouse's refusal, and returns to 0 once a later frame is accepted: the newest frame
    // counts, not the history.
    standin::answers().create = KELVIX_RZRESULT_NOT_VALID_STATE;
    consoleOf([&] { showMouse(); });
    EXPECT_EQ(session->status(), KELVIX_RZRESULT_NOT_VALID_STATE) << "a device's newest frame was refused";
    EXPECT_EQ(session->deviceStatus(1), KELVIX_RZRESULT_NOT_VALID_STATE);
    standin::answers().create = 0;
    consoleOf([&] { showMouse(); });
    EXPECT_EQ(session->status(), 0) << "the device's newest frame was taken";
    EXPECT_EQ(consoleOf([&] { EXPECT_EQ(session->razerFree(), 0); }), Lines{"Unloaded SDK"});
    EXPECT_EQ(session->status(), 1) << "after RAZER_FREE";
    EXPECT_EQ(session->phase(), Phase::freed);
    EXPECT_TRUE(binding->takesFrames()) << "a display after RAZER_FREE still sends, in its own call";
}

TEST_F(SdkSessionTest, InTheBackgroundInitIsPendingAndANewSessionStartsEmpty) {
    // Delivery is switched while no session is running, and razerInit then answers KELVIX_PENDING
    // at once, leaving the real result to be polled from the status.
    ASSERT_EQ(session->setDelivery(1.0), 0.0);
    consoleOf([&] {
        EXPECT_EQ(session->razerInit(), KELVIX_PENDING);
        EXPECT_TRUE(eventually([&] { return session->status() == 0; })) << "Init never answered 0";
        showMouse();
        // Waiting for the frame before freeing makes the count of CreateMouseEffect at the end
        // exact.
        EXPECT_TRUE(eventually([&] { return session->deviceStatus(1) == 0; })) << "the mouse's frame was not sent";
        EXPECT_EQ(session->razerFree(), 0);
    });
    EXPECT_EQ(session->status(), 1);
    // Checked without a wait, so razerFree must not return before UnInit has been called, even in
    // the background.
    EXPECT_EQ(callsOf("UnInit"), 1u);
    consoleOf([&] {
        EXPECT_EQ(session->razerInit(), KELVIX_PENDING);
        // The mouse had status 0 in the last session; seeing 1 again shows that razerInit cleared
        // it.
        EXPECT_EQ(session->deviceStatus(1), 1) << "a device not displayed since RAZER_INIT";
        EXPECT_TRUE(eventually([&] { return session->status() == 0; }));
        EXPECT_EQ(session->razerFree(), 0);
        EXPECT_EQ(session->setDelivery(0.0), 0.0);
    });
    // The counts run over both sessions: two of Init and UnInit, but one mouse effect, since the
    // second session displayed nothing.
    EXPECT_EQ(callsOf("CreateMouseEffect"), 1u) << "the last session's frame went again";
    EXPECT_EQ(callsOf("Init"), 2u);
    EXPECT_EQ(callsOf("UnInit"), 2u);
}

}  // namespace
}  // namespace kelvix::testing

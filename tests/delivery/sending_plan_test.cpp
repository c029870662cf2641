// The sending plan against a clock of the test's own: pacing, order, the newest frame, the idle
// re-send and Init again after the service stopped, step by step.
#include "delivery/sending_plan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kelvix::delivery {
namespace {

using Kind = SendingPlan::Kind;

// Plays a game against the plan: frames arrive at given times, and each step the plan asks for is
// done at once (a send takes CALL milliseconds); returns what the SDK got, "DEVICE:NUMBER@TIME".
struct Played {
    std::vector<std::string> sent;
    std::vector<std::uint64_t> inits;
};

struct Arrival {
    std::uint64_t at;
    std::size_t device;
};

Played play(SendingPlan& plan, const std::vector<Arrival>& arrivals, std::uint64_t until, std::uint64_t call = 0,
            SdkResult (*answer)(std::uint64_t now, std::size_t device) = nullptr) {
    Played played;
    std::size_t next = 0;
    std::uint64_t now = 0;
    while (now <= until) {
        while (next < arrivals.size() && arrivals[next].at <= now) plan.frameArrived(arrivals[next++].device);
        const SendingPlan::Step step = plan.next(now);
        if (step.kind == Kind::send) {
            const std::uint64_t number = plan.taken(step.device, now);
            played.sent.push_back(std::to_string(step.device) + ":" + std::to_string(number) + "@" + std::to_string(now));
            const SdkResult result = answer != nullptr ? answer(now, step.device) : 0;
            if (serviceNeedsInit(result)) plan.wantInit();
            now += call;
            continue;
        }
        if (step.kind == Kind::init) {
            played.inits.push_back(now);
            plan.initAnswered(answer != nullptr ? answer(now, 99) : 0, now);
            continue;
        }
        // Nothing to do until the plan's time or the next arrival, whichever comes first.
        std::uint64_t wake = step.until;
        if (next < arrivals.size() && arrivals[next].at < wake) wake = arrivals[next].at;
        if (wake == never) break;
        now = wake > now ? wake : now + 1;
    }
    return played;
}

std::uint64_t timeOf(const std::string& sent) { return std::stoull(sent.substr(sent.find('@') + 1)); }
std::uint64_t numberOf(const std::string& sent) {
    const std::size_t colon = sent.find(':');
    return std::stoull(sent.substr(colon + 1, sent.find('@') - colon - 1));
}
std::size_t deviceOf(const std::string& sent) { return std::stoull(sent.substr(0, sent.find(':'))); }

// A game of every frame rate against an SDK of every speed: per device, frames at least 10 ms
// apart, never an older one after a newer, and the last one displayed always delivered.
TEST(SendingPlanTest, PacedInOrderAndTheNewestDelivered) {
    struct Case {
        std::uint64_t framePeriodOfGame;  // ms between two frames of each device
        std::uint64_t call;                // ms the SDK takes for a frame
        std::size_t devices;
    };
    const Case cases[] = {{1, 0, 1}, {1, 0, 4}, {3, 2, 4}, {16, 20, 4}, {7, 60, 2}, {100, 0, 4}, {10, 10, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE("a frame every " + std::to_string(c.framePeriodOfGame) + " ms, " + std::to_string(c.call) +
                     " ms a call, " + std::to_string(c.devices) + " devices");
        SendingPlan plan;
        plan.setReady(true);
        std::vector<Arrival> arrivals;
        const std::uint64_t lastFrameAt = 500;
        for (std::uint64_t at = 0; at <= lastFrameAt; at += c.framePeriodOfGame)
            for (std::size_t device = 0; device < c.devices; ++device) arrivals.push_back({at, device});
        // Long enough to deliver the last frames, short of the idle re-send.
        const Played played = play(plan, arrivals, lastFrameAt + 200, c.call);
        std::vector<std::uint64_t> lastTime(c.devices, 0), lastNumber(c.devices, 0);
        std::vector<bool> any(c.devices, false);
        for (const std::string& sent : played.sent) {
            const std::size_t device = deviceOf(sent);
            if (any[device]) {
                EXPECT_GE(timeOf(sent) - lastTime[device], framePeriod) << sent;
                EXPECT_GT(numberOf(sent), lastNumber[device]) << sent << ": not newer than the one before";
            }
            any[device] = true;
            lastTime[device] = timeOf(sent);
            lastNumber[device] = numberOf(sent);
        }
        for (std::size_t device = 0; device < c.devices; ++device)
            EXPECT_EQ(lastNumber[device], plan.newest(device)) << "device " << device << " did not get its newest frame";
        EXPECT_FALSE(plan.pending());
    }
}

// While nothing newer comes, the newest frame goes again about once a second, and only then.
TEST(SendingPlanTest, TheNewestFrameGoesAgainOnceASecondWhileNothingNewerComes) {
    SendingPlan plan;
    plan.setReady(true);
    const Played played = play(plan, {{0, 2}, {5, 2}, {2500, 2}}, 4000);
    const std::vector<std::string> expected = {"2:1@0", "2:2@10", "2:2@1010", "2:2@2010", "2:3@2500", "2:3@3500"};
    EXPECT_EQ(played.sent, expected);
}

// Nothing goes before the SDK is ready; a frame displayed meanwhile goes as soon as it is.
TEST(SendingPlanTest, NothingGoesBeforeTheSdkIsReady) {
    SendingPlan plan;
    plan.frameArrived(0);
    EXPECT_EQ(plan.next(0).kind, Kind::wait);
    EXPECT_EQ(plan.next(0).until, never);
    EXPECT_FALSE(plan.pending());
    plan.setReady(true);
    EXPECT_EQ(plan.next(0).kind, Kind::send);
    EXPECT_TRUE(plan.pending());
}

// The service stopped (a create answered 1062): Init at most once a second until it succeeds,
// no frame meanwhile, then every device's newest frame again.
TEST(SendingPlanTest, InitAgainOnceASecondAfterTheServiceStoppedThenTheNewestFrames) {
    SendingPlan plan;
    plan.setReady(true);
    // The service is down from 100 ms to 2300 ms: creates and Inits answer 1062 meanwhile.
    const auto answer = [](std::uint64_t now, std::size_t) -> SdkResult { return now >= 100 && now < 2300 ? 1062 : 0; };
    std::vector<Arrival> arrivals;
    for (std::uint64_t at = 0; at <= 3000; at += 50) arrivals.push_back({at, 0});
    arrivals.push_back({0, 1});
    const Played played = play(plan, arrivals, 3100, 0, answer);
    // Init at the first 1062, then each second until one succeeds.
    ASSERT_GE(played.inits.size(), 3u);
    EXPECT_EQ(played.inits[0], 100u);
    for (std::size_t i = 1; i < played.inits.size(); ++i) EXPECT_GE(played.inits[i] - played.inits[i - 1], initRetryPeriod);
    bool mouseAgain = false;
    std::uint64_t keyboardLast = 0;
    for (const std::string& sent : played.sent) {
        const std::uint64_t at = timeOf(sent);
        EXPECT_FALSE(at > 100 && at < played.inits.back()) << sent << ": sent while Init was wanted";
        if (deviceOf(sent) == 1 && at >= played.inits.back()) mouseAgain = true;
        if (deviceOf(sent) == 0) keyboardLast = numberOf(sent);
    }
    EXPECT_TRUE(mouseAgain) << "the mouse's frame, unchanged since the start, did not go again after Init";
    EXPECT_EQ(keyboardLast, plan.newest(0));
}

// An SDK slower than the game's frames: every device still gets frames while the game goes on,
// in turn, not the first device alone.
TEST(SendingPlanTest, NoDeviceStarvesWhileTheSdkIsSlow) {
    SendingPlan plan;
    plan.setReady(true);
    std::vector<Arrival> arrivals;
    for (std::uint64_t at = 0; at <= 600; at += 5)
        for (std::size_t device = 0; device < deviceCount; ++device) arrivals.push_back({at, device});
    const Played played = play(plan, arrivals, 600, 30);
    std::vector<std::size_t> sent(deviceCount, 0);
    for (const std::string& one : played.sent) ++sent[deviceOf(one)];
    // 600 ms of 30 ms calls: 20 frames, 5 for each device in turn.
    for (std::size_t device = 0; device < deviceCount; ++device)
        EXPECT_GE(sent[device], 4u) << "device " << device << " got " << sent[device] << " of " << played.sent.size();
}

// No device starves another: the one that waited longest goes first.
TEST(SendingPlanTest, TheDeviceThatWaitedLongestGoesFirst) {
    SendingPlan again;
    again.setReady(true);
    for (std::size_t device = 0; device < deviceCount; ++device) again.frameArrived(device);
    std::vector<std::size_t> taken;
    for (std::uint64_t now = 0; now < 4; ++now) {
        const SendingPlan::Step step = again.next(now);
        ASSERT_EQ(step.kind, Kind::send);
        taken.push_back(step.device);
        again.taken(step.device, now);
    }
    EXPECT_EQ(taken, (std::vector<std::size_t>{0, 1, 2, 3}));
    for (std::size_t device = 0; device < deviceCount; ++device) again.frameArrived(device);
    const SendingPlan::Step step = again.next(5);
    EXPECT_EQ(step.kind, Kind::wait);
    EXPECT_EQ(step.until, framePeriod) << "the keyboard, sent first, is due first";
}

}  // namespace
}  // namespace kelvix::delivery

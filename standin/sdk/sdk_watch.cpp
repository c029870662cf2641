/*
 * Turns the sequence of SDK calls into one-time reports. SdkWatch is a small state machine: Init
 * and UnInit move its phase, and frames are judged against that phase and a ring of recent times
 * per device. The free functions below feed one shared instance and pass its reports to say, which
 * writes them to standard error, adds them to the status text and tells the preview. Only the
 * status text has a lock here, so calls that feed the watch must come one at a time.
 */
#include "sdk_watch.h"

#include <chrono>
#include <cstdio>
#include <mutex>

#include "preview.h"

namespace standin {
namespace {

// The words of report KIND: DEVICE for the reports of one device, TYPE for those of a create.
SdkReportText describe(SdkReport kind, const VirtualDevice* device, std::int32_t type = 0) {
    const std::string prefix = "Kelvix SDK stand-in: ";
    const std::string name = device == nullptr ? "one device" : std::string("the ") + device->name;
    const std::string created = "effect type " + std::to_string(type) + " on " + name;
    switch (kind) {
    case SdkReport::frameBeforeInit:
        return {kind, prefix + "a frame was sent before Init; the real SDK shows nothing until Init succeeds",
                "frames before Init"};
    case SdkReport::frameAfterUnInit:
        return {kind, prefix + "a frame was sent after UnInit; the real SDK may refuse it", "frames after UnInit"};
    case SdkReport::secondInit:
        return {kind, prefix + "Init was called again while initialised; the real SDK may refuse it", "a second Init"};
    case SdkReport::mouseLights:
        return {kind,
                prefix + created + " is the old list of " + std::to_string(mouseLightCount) +
                    " lights by LED id, which the real SDK reads in place of the grid",
                created + ", lights by LED id"};
    case SdkReport::notAGrid:
        return {kind, prefix + created + " is not a grid of colours; the real SDK would show its own effect",
                created + ", not a grid"};
    // Leaves the switch for the return below, which words this kind.
    case SdkReport::fastFrames: break;
    }
    const std::string frames = std::to_string(SdkWatch::framesPerSecond);
    return {kind,
            prefix + "more than " + frames + " frames in one second on " + name +
                "; the real SDK takes about one frame every " + std::to_string(1000 / SdkWatch::framesPerSecond) +
                " ms",
            "over " + frames + " frames a second on " + name};
}

}  // namespace

// The flag belongs to the kind alone, so fast frames on one device silence the same report for the
// others. No type is passed on, so kinds that name an effect type go through create instead.
std::vector<SdkReportText> SdkWatch::once(SdkReport kind, const VirtualDevice* device) {
    const auto index = static_cast<std::size_t>(kind);
    if (said_[index]) return {};
    said_[index] = true;
    return {describe(kind, device)};
}

std::vector<SdkReportText> SdkWatch::init(bool succeeded) {
    // Taken before the phase changes, so a repeated Init is noticed whether or not it succeeds. A
    // failed Init leaves the phase as it was.
    const bool again = phase_ == Phase::initialised;
    if (succeeded) phase_ = Phase::initialised;
    return again ? once(SdkReport::secondInit) : std::vector<SdkReportText>{};
}

std::vector<SdkReportText> SdkWatch::unInit() {
    // An UnInit without a successful Init keeps the phase at beforeInit, so a following frame is
    // reported as sent before Init.
    if (phase_ == Phase::initialised) phase_ = Phase::afterUnInit;
    return {};
}

std::vector<SdkReportText> SdkWatch::frame(const VirtualDevice& device, std::int64_t nanoseconds) {
    std::vector<SdkReportText> reports;
    if (phase_ == Phase::beforeInit) reports = once(SdkReport::frameBeforeInit);
    if (phase_ == Phase::afterUnInit) reports = once(SdkReport::frameAfterUnInit);
    // This frame and the framesPerSecond before it inside one second: one too many.
    std::array<std::int64_t, framesPerSecond>& times = recent_[device.index];
    std::size_t& next = next_[device.index];
    constexpr std::int64_t second = 1'000'000'000;
    // Once the ring is full, next is its oldest time, so the test must run before that slot is
    // overwritten. If framesPerSecond were 3, frames at 0, 300 and 600 ms would fill it, and one
    // at 900 ms would be reported, while one at exactly 1000 ms would not.
    if (kept_[device.index] == framesPerSecond && nanoseconds - times[next] < second)
        for (SdkReportText& report : once(SdkReport::fastFrames, &device)) reports.push_back(std::move(report));
    times[next] = nanoseconds;
    next = (next + 1) % framesPerSecond;
    // Stops at framesPerSecond; until then the ring has slots that hold no real time, and the test
    // above is skipped.
    if (kept_[device.index] < framesPerSecond) ++kept_[device.index];
    return reports;
}

std::vector<SdkReportText> SdkWatch::create(const VirtualDevice& device, std::int32_t type) {
    const EffectData kind = effectDataOf(device, type);
    if (kind == EffectData::grid) return {};
    // Keyed by device and type rather than by kind, so a second unusual type on the same device
    // still gets its own report.
    const std::pair<std::size_t, std::int32_t> said{device.index, type};
    for (const auto& before : saidTypes_)
        if (before == said) return {};
    saidTypes_.push_back(said);
    return {describe(kind == EffectData::mouseLights ? SdkReport::mouseLights : SdkReport::notAGrid, &device, type)};
}

namespace {

struct Watch {
    SdkWatch watch;
    // Separate from the procedures' lock, so reading the status text does not wait for an SDK call
    // in progress.
    std::mutex briefsLock;  // any thread reads them
    std::string briefs;
};

Watch& watch() {
    static Watch instance;
    return instance;
}

void say(const std::vector<SdkReportText>& reports) {
    for (const SdkReportText& report : reports) {
        std::fprintf(stderr, "%s\n", report.line.c_str());
        std::fflush(stderr);
        Watch& w = watch();
        {
            const std::lock_guard<std::mutex> hold(w.briefsLock);
            w.briefs += (w.briefs.empty() ? "" : "; ") + report.brief;
        }
        // Called after the lock is released, since a call from there to sdkReportsSoFar would
        // otherwise lock the same mutex twice on one thread.
        noteSdkReport(report.brief);
    }
}

}  // namespace

void watchInit(bool succeeded) { say(watch().watch.init(succeeded)); }
void watchUnInit() { say(watch().watch.unInit()); }

void watchFrame(const VirtualDevice& device) {
    // A steady clock cannot jump back when the system time is changed, which would spoil the
    // differences that frame takes.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    say(watch().watch.frame(device, std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

void watchCreate(const VirtualDevice& device, std::int32_t type) { say(watch().watch.create(device, type)); }

std::string sdkReportsSoFar() {
    Watch& w = watch();
    const std::lock_guard<std::mutex> hold(w.briefsLock);
    return w.briefs;
}

}  // namespace standin

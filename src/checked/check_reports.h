// The checked build's reports: one "Kelvix check: ..." line the first time each kind of mistake
// happens on each device, then only a count, summed up at RAZER_FREE and when Kelvix unloads, so
// that a game making the same mistake sixty times a second gets one line and not a flood. Nothing
// here takes a lock: a thread that Windows ends in the middle of a report, as the process exits,
// leaves nothing held that the last lines would wait for.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "interface/device_table.h"
#include "interface/sdk_procedures.h"

namespace kelvix::checked {

// What a report is about: one of the four devices (in the devices' order), or the SDK as a whole.
enum class Subject : std::uint8_t {
    keyboard = static_cast<std::uint8_t>(DeviceIndex::keyboard),
    mouse = static_cast<std::uint8_t>(DeviceIndex::mouse),
    mousepad = static_cast<std::uint8_t>(DeviceIndex::mousepad),
    headset = static_cast<std::uint8_t>(DeviceIndex::headset),
    sdk = deviceCount,
};
inline constexpr std::size_t subjectCount = deviceCount + 1;

// "the keyboard", ..., "the SDK".
const char* subjectName(Subject subject) noexcept;

// Every kind of mistake the checked build names.
enum class Check : std::uint8_t {
    overlap,
    displayBeforeInit,
    initWhileInitialised,
    freeWithoutInit,
    displayAfterFree,
    unloadWhileInitialised,
    missingEnd,
    twoThreadsInOneFrame,
    stillInside,
    notFinite,
    maximumNotPositive,
    valueOutsideBar,
    colourChannel,
    priority,
    deathStep,
    keyWithoutKey,
    scanCodeWithoutKey,
    cellOutside,
    sdkLibrary,
    missingProcedure,
    pace,
    waitedForSdk,
};
inline constexpr std::size_t checkCount = static_cast<std::size_t>(Check::waitedForSdk) + 1;

class CheckReports {
public:
    using Sink = void (*)(const char* line) noexcept;
    using Breaker = void (*)() noexcept;

    // Lines go to SINK; BREAKER runs once, after the first line.
    CheckReports(Sink sink, Breaker breaker) noexcept : sink_(sink), breaker_(breaker) {}
    CheckReports(const CheckReports&) = delete;
    CheckReports& operator=(const CheckReports&) = delete;

    // Counts one CHECK on SUBJECT. True the first time: the caller then writes the line that names it.
    bool happened(Subject subject, Check check) noexcept;

    // Writes "Kelvix check: " and TEXT as one line.
    void write(const std::string& text) noexcept;

    // The same for a TEXT that needs no allocation to write, through SINK: the lines of an unload.
    void writeFixed(const char* text, Sink sink) noexcept;

    // One line per kind that happened again after its line, with how often, said to happen WHEN
    // ("at RAZER_FREE"), through SINK; the counts start again from nothing. Allocates nothing.
    void summarise(const char* when, Sink sink) noexcept;
    void summarise(const char* when) noexcept { summarise(when, sink_); }

private:
    Sink sink_;
    Breaker breaker_;
    std::atomic<bool> broken_{false};
    std::atomic<bool> reported_[subjectCount][checkCount] = {};
    std::atomic<std::uint64_t> recurrences_[subjectCount][checkCount] = {};
};

}  // namespace kelvix::checked

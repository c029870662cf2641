/*
 * Delays, hangs or refuses calls as the environment settings ask; these are read once into a
 * shared constant. A create past the restart limit raises a down flag that later creates answer
 * by, and an Init that gets through clears it. The counter and flags are atomic because creates on
 * several threads reach beforeCreate without a lock.
 */
#include "misbehaviour.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace standin {
namespace {

using Clock = std::chrono::steady_clock;

// When the stand-in was loaded: a late service counts from here.
const Clock::time_point loadedAt = Clock::now();

// Base 0 takes decimal, 0x hex and leading-zero octal, so 0x10 gives 16. Unset, negative or
// non-numeric text gives 0, which turns a setting off.
std::uint64_t numberFromEnvironment(const char* name) {
    const char* text = std::getenv(name);
    if (text == nullptr) return 0;
    const long long value = std::strtoll(text, nullptr, 0);
    return value < 0 ? 0 : static_cast<std::uint64_t>(value);
}

struct Misbehaviour {
    std::uint64_t callMilliseconds = numberFromEnvironment("KELVIX_STANDIN_CALL_MS");
    std::uint64_t hangInCreate = numberFromEnvironment("KELVIX_STANDIN_HANG_CREATE");
    std::uint64_t initMilliseconds = numberFromEnvironment("KELVIX_STANDIN_INIT_MS");
    bool initHangs = numberFromEnvironment("KELVIX_STANDIN_INIT_HANG") == 1;
    std::uint64_t unInitMilliseconds = numberFromEnvironment("KELVIX_STANDIN_UNINIT_MS");
    std::uint64_t lateMilliseconds = numberFromEnvironment("KELVIX_STANDIN_LATE_MS");
    std::uint64_t restartAfter = numberFromEnvironment("KELVIX_STANDIN_RESTART_AFTER");
};

const Misbehaviour& misbehaviour() {
    static const Misbehaviour read;
    return read;
}

std::atomic<std::uint64_t> creates{0};
std::atomic<bool> restarted{false};
std::atomic<bool> restartedOnce{false};

void waitMilliseconds(std::uint64_t milliseconds) {
    if (milliseconds != 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

[[noreturn]] void hang() {
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}

}  // namespace

std::int32_t beforeCreate() {
    const Misbehaviour& asked = misbehaviour();
    const std::uint64_t serial = creates.fetch_add(1) + 1;
    if (asked.hangInCreate != 0 && serial == asked.hangInCreate) hang();
    waitMilliseconds(asked.callMilliseconds);
    // With a limit of 3, creates 1 to 3 pass and the 4th takes the service down. The exchange lets
    // this happen a single time, so creates after the next successful Init are not refused again.
    if (asked.restartAfter != 0 && serial > asked.restartAfter && !restartedOnce.exchange(true)) restarted = true;
    return restarted ? serviceNotActive : 0;
}

void beforeSetOrDelete() { waitMilliseconds(misbehaviour().callMilliseconds); }

std::int32_t beforeInit() {
    const Misbehaviour& asked = misbehaviour();
    if (asked.initHangs) hang();
    waitMilliseconds(asked.initMilliseconds);
    const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - loadedAt).count();
    if (static_cast<std::uint64_t>(since) < asked.lateMilliseconds) return serviceNotActive;
    // Reached only past the late period, so an Init refused as too early leaves a restarted
    // service down.
    restarted = false;
    return 0;
}

void beforeUnInit() { waitMilliseconds(misbehaviour().unInitMilliseconds); }

}  // namespace standin

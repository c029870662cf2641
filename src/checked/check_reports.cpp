#include "checked/check_reports.h"

namespace kelvix::checked {

const char* subjectName(Subject subject) noexcept {
    const auto index = static_cast<std::size_t>(subject);
    return index < deviceCount ? deviceTable[index].theName : "the SDK";
}

const char* checkName(Check check) noexcept {
    switch (check) {
        case Check::overlap: return "calls from two threads at once";
        case Check::displayBeforeInit: return "a display before a successful RAZER_INIT";
        case Check::initWhileInitialised: return "RAZER_INIT while initialised";
        case Check::freeWithoutInit: return "RAZER_FREE without a successful RAZER_INIT";
        case Check::displayAfterFree: return "a display after RAZER_FREE";
        case Check::unloadWhileInitialised: return "unloading while initialised";
        case Check::missingEnd: return "a display with more than 64 effects listed";
        case Check::notFinite: return "NaN or an infinity as an argument";
        case Check::maximumNotPositive: return "a maximum of 0 or below";
        case Check::valueOutsideBar: return "a bar's value below 0 or above its maximum";
        case Check::colourChannel: return "a colour channel outside 0 to 255 or not whole";
        case Check::priority: return "a priority not whole or outside the signed 32-bit range";
        case Check::deathStep: return "a death-animation step outside 0 to 34";
        case Check::keyWithoutKey: return "a key code with no key";
        case Check::cellOutside: return "a cell outside the device";
        case Check::sdkLibrary: return "the SDK library not loaded";
        case Check::missingProcedure: return "a procedure missing from the SDK library";
        case Check::pace: return "more than 100 displays in one second";
        case Check::waitedForSdk: return "a display that waited more than 4 ms for the SDK";
    }
    return "";
}

bool CheckReports::happened(Subject subject, Check check) noexcept {
    const std::lock_guard lock(mutex_);
    bool& reported = reported_[static_cast<std::size_t>(subject)][static_cast<std::size_t>(check)];
    if (reported) {
        ++recurrences_[static_cast<std::size_t>(subject)][static_cast<std::size_t>(check)];
        return false;
    }
    reported = true;
    return true;
}

void CheckReports::write(const std::string& text) noexcept {
    bool breakNow = false;
    try {
        const std::string line = "Kelvix check: " + text;
        const std::lock_guard lock(mutex_);
        sink_(line.c_str());
        breakNow = !broken_;
        broken_ = true;
    } catch (...) {
        // Out of memory for one line of text: the check says nothing rather than fail the game's call.
    }
    // Outside the lock: the debugger stops here with the line in its output window.
    if (breakNow) breaker_();
}

void CheckReports::summarise(const char* when) noexcept {
    const std::lock_guard lock(mutex_);
    for (std::size_t subject = 0; subject < subjectCount; ++subject) {
        for (std::size_t check = 0; check < checkCount; ++check) {
            std::uint64_t& count = recurrences_[subject][check];
            if (count == 0) continue;
            try {
                const std::string line = std::string("Kelvix check: ") + when + ": " + checkName(static_cast<Check>(check)) +
                                         " on " + subjectName(static_cast<Subject>(subject)) + " happened " +
                                         std::to_string(count) + (count == 1 ? " more time" : " more times") +
                                         " after its line";
                sink_(line.c_str());
            } catch (...) {
            }
            count = 0;
        }
    }
}

}  // namespace kelvix::checked

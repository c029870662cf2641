#include "checked/check_reports.h"

#include "checked/display_pace.h"

#include <charconv>

namespace kelvix::checked {
namespace {

// A line put together in place, for what is written while Kelvix unloads: the heap's lock may be
// held by a thread that the ending process has already stopped. Text past its room is cut off.
class FixedLine {
public:
    FixedLine& operator<<(const char* text) noexcept {
        while (*text != '\0' && length_ + 1 < sizeof text_) text_[length_++] = *text++;
        text_[length_] = '\0';
        return *this;
    }
    FixedLine& operator<<(std::uint64_t number) noexcept {
        char digits[24];
        const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits - 1, number);
        *written.ptr = '\0';
        return *this << digits;
    }
    const char* text() const noexcept { return text_; }

private:
    char text_[512] = {};
    std::size_t length_ = 0;
};

}  // namespace

const char* subjectName(Subject subject) noexcept {
    const auto index = static_cast<std::size_t>(subject);
    return index < deviceCount ? deviceTable[index].theName : "the SDK";
}

namespace {

// The kind in a few words, for the summary lines.
const char* checkText(Check check) noexcept {
    switch (check) {
        case Check::overlap: return "calls from two threads at once";
        case Check::displayBeforeInit: return "a display before a successful RAZER_INIT";
        case Check::initWhileInitialised: return "RAZER_INIT while initialised";
        case Check::freeWithoutInit: return "RAZER_FREE without a successful RAZER_INIT";
        case Check::displayAfterFree: return "a display after RAZER_FREE";
        case Check::unloadWhileInitialised: return "unloading while initialised";
        case Check::missingEnd: return "a list grown over three displays with no end";
        case Check::twoThreadsInOneFrame: return "calls from two threads within one frame";
        case Check::stillInside: return "a call still inside after 1 s";
        case Check::notFinite: return "NaN or an infinity as an argument";
        case Check::maximumNotPositive: return "a maximum of 0 or below";
        case Check::valueOutsideBar: return "a bar's value below 0 or above its maximum";
        case Check::colourChannel: return "a colour channel outside 0 to 255";
        case Check::priority: return "a priority not whole or outside the signed 32-bit range";
        case Check::deathStep: return "a death-animation step outside 0 to 34";
        case Check::keyWithoutKey: return "a key code with no key";
        case Check::scanCodeWithoutKey: return "a scan code with no key";
        case Check::cellOutside: return "a cell outside the device";
        case Check::sdkLibrary: return "the SDK library not loaded";
        case Check::missingProcedure: return "a procedure missing from the SDK library";
        case Check::pace: return "";  // said with its limit by appendCheckName
        case Check::waitedForSdk: return "a display that waited more than 4 ms for the SDK";
    }
    return "";
}

// The pace is said with its limit from the rule itself.
void appendCheckName(FixedLine& line, Check check) noexcept {
    if (check == Check::pace) {
        line << "more than " << std::uint64_t{DisplayPace::limit} << " displays in one second";
        return;
    }
    line << checkText(check);
}

}  // namespace

bool CheckReports::happened(Subject subject, Check check) noexcept {
    const auto row = static_cast<std::size_t>(subject);
    const auto column = static_cast<std::size_t>(check);
    if (!reported_[row][column].exchange(true)) return true;
    recurrences_[row][column].fetch_add(1);
    return false;
}

void CheckReports::write(const std::string& text) noexcept {
    try {
        const std::string line = "Kelvix check: " + text;
        sink_(line.c_str());
    } catch (...) {
        // Out of memory for one line of text: the check says nothing rather than fail the game's call.
        return;
    }
    // After the line: the debugger stops here with the line in its output window.
    if (!broken_.exchange(true)) breaker_();
}

void CheckReports::writeFixed(const char* text, Sink sink) noexcept {
    FixedLine line;
    line << "Kelvix check: " << text;
    sink(line.text());
}

void CheckReports::summarise(const char* when, Sink sink) noexcept {
    for (std::size_t subject = 0; subject < subjectCount; ++subject) {
        for (std::size_t check = 0; check < checkCount; ++check) {
            const std::uint64_t count = recurrences_[subject][check].exchange(0);
            if (count == 0) continue;
            FixedLine line;
            line << "Kelvix check: " << when << ": ";
            appendCheckName(line, static_cast<Check>(check));
            line << " on " << subjectName(static_cast<Subject>(subject)) << " happened " << count
                 << (count == 1 ? " more time" : " more times") << " after its line";
            sink(line.text());
        }
    }
}

}  // namespace kelvix::checked

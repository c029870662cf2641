#include "checked/checked_calls.h"

#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "binding/chroma_binding.h"
#include "binding/console_line.h"
#include "checked/check_reports.h"
#include "checked/display_pace.h"
#include "checked/export_roles.h"
#include "effects/conversions.h"
#include "interface/device_table.h"
#include "library/library.h"
#include "keyboard/keyboard_key_effect.h"
#include "interface/scan_codes.h"
#include "interface/virtual_keys.h"
#include "platform/keyboard_layouts.h"
#include "platform/diagnostics.h"
#include "platform/process_end.h"
#include "platform/threads.h"
#include "platform/floating_point_guard.h"

namespace kelvix::checked {
namespace {

constexpr unsigned growthLimit = 3;              // displays a list grew at with no end between: never ended
constexpr std::uint64_t waitLimitMicroseconds = 1000000;  // for a call another thread is still inside
// Longer than this in the SDK, a display holds up the game's frame: a quarter of a frame at 60 a second.
constexpr std::uint64_t sdkWaitMicroseconds = 4000;

void breakIfAsked() noexcept {
    if (platform::environmentFlagSet("KELVIX_CHECKED_BREAK")) platform::breakIntoAttachedDebugger();
}

// A number as the game passed it, in the fewest digits that read back as the same double.
std::string number(double value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    char text[32];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

// The record of SUBJECT, a device.
const DeviceDescription& deviceOf(Subject subject) noexcept {
    const auto index = static_cast<std::size_t>(subject);
    return deviceTable[index < deviceCount ? index : 0];
}

std::size_t listedEffects(Subject subject) noexcept {
    switch (subject) {
        case Subject::keyboard: return library.keyboard.size();
        case Subject::mouse: return library.mouse.size();
        case Subject::mousepad: return library.mousepad.size();
        case Subject::headset: return library.headset.size();
        case Subject::sdk: return 0;
    }
    return 0;
}

bool whole(double value) noexcept { return std::trunc(value) == value; }

// The cells virtual-key CODE lights on the calling thread's layout now, asked of the OS for this
// one code: the checks run outside the keyboard's lock, which guards the library's tables.
KeyCells keyCellsNow(std::int32_t code) noexcept {
    const platform::KeyboardLayouts& layouts = platform::systemKeyboardLayouts;
    return keyCellsOnLayout(code, [&](std::uint32_t typing) { return layouts.scanCodeOf(layouts.current(), typing); });
}

// The scene name of the key that virtual-key CODE lights (by the name a US board gives it), or null.
const char* keyName(std::int32_t code) noexcept {
    if (!keyCellsNow(code).lightsAny()) return nullptr;
    for (const VirtualKey& key : virtualKeys)
        if (key.code == code) return key.name;
    return nullptr;
}

// The scene name of the key of scan code CODE, or null.
const char* scanCodeName(std::int32_t code) noexcept {
    for (const ScanCode& key : scanCodes)
        if (key.code == code) return key.name;
    return nullptr;
}

bool isKeyArgument(std::string_view name) noexcept { return name == "key" || name == "scanCode"; }

// A key code or scan code (NAME) as a game writes it, in hexadecimal when it is a whole code, and
// the key's name when it lights one: "0x57 (W)", "0x5C", "87.5 (W)", "0xE048 (UP)".
std::string keyCode(std::string_view name, double value) {
    const std::int32_t code = truncateToInt32(value);
    std::string text = number(value);
    if (std::isfinite(value) && whole(value) && code >= 0) {
        char digits[16];
        const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, code, 16);
        std::string hex(digits, written.ptr);
        for (char& c : hex) c = c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c;
        text = (hex.size() < 2 ? "0x0" : "0x") + hex;
    }
    const char* keyNamed = name == "scanCode" ? scanCodeName(code) : keyName(code);
    if (keyNamed != nullptr && std::isfinite(value)) text += std::string(" (") + keyNamed + ")";
    return text;
}

// One call as the checks see it: which export, its arguments, and its line's opening words.
struct Call {
    const ExportSignature& signature;
    const ExportRole& role;
    const double* arguments;

    // "KEYBOARD_ADD_STATIC_EFFECT(300, 0, 0, 1) on the keyboard" (no device for the SDK's exports).
    std::string said() const {
        std::string text(signature.name);
        text += '(';
        for (std::size_t i = 0; i < signature.arity; ++i)
            text += (i == 0 ? "" : ", ") + (isKeyArgument(signature.arguments[i]) ? keyCode(signature.arguments[i], arguments[i])
                                                                      : number(arguments[i]));
        text += ')';
        if (role.subject && *role.subject != Subject::sdk) text += std::string(" on ") + subjectName(*role.subject);
        return text;
    }
    double argument(std::string_view name, double otherwise) const noexcept {
        for (std::size_t i = 0; i < signature.arity; ++i)
            if (signature.arguments[i] == name) return arguments[i];
        return otherwise;
    }
};

// One device's calls, one thread at a time: which export is inside, and the device's recent displays.
struct DeviceGate {
    std::recursive_timed_mutex mutex;  // recursive: the SDK may call back on the same thread
    // The export the thread holding the mutex entered, and that thread, for the line of a thread that
    // finds it held. Left as they are when it leaves: a thread that just missed it still names it.
    std::atomic<const char*> inside{nullptr};
    std::atomic<std::thread::id> holder{};
    std::size_t depth = 0;  // calls of the holding thread inside, written under the mutex
    DisplayPace pace;
    // The frame since the last END or CLEAR_ALL: whether a call opened it, and on which thread.
    bool frameOpen = false;
    std::thread::id frameThread{};
    // Since the last END or CLEAR_ALL: displays, effects listed at the last, and how often it grew.
    std::size_t displaysSinceEnd = 0;
    std::size_t listedAtDisplay = 0;
    unsigned growths = 0;
};

// How a call came into one device: what the gate said before it, and whether it holds the gate (a
// call that waited its limit for another goes on without).
struct Entry {
    const char* previous = nullptr;
    bool held = false;
};

enum class SdkState : int { never, initialised, freed };

class CheckedLibrary {
public:
    CheckedLibrary() noexcept : reports_(&writeLine, &breakIfAsked) {}
    CheckedLibrary(const CheckedLibrary&) = delete;
    CheckedLibrary& operator=(const CheckedLibrary&) = delete;

    ~CheckedLibrary() = default;

    // Kelvix unloading, with FreeLibrary or at the game's exit: the last lines, through SINK, with
    // no lock taken and nothing allocated.
    void unloading(CheckReports::Sink sink) noexcept {
        // Outside any export, in the game's settings: the lines must leave them as they are.
        const platform::FloatingPointGuard guard;
        if (state_.load() == SdkState::initialised && reports_.happened(Subject::sdk, Check::unloadWhileInitialised))
            reports_.writeFixed("kelvix.dll is unloading (the game freed it, or is ending) while the SDK is still "
                                "initialised: the player's lighting stays as the game left it until the vendor's "
                                "service notices; call RAZER_FREE before the game ends or frees kelvix.dll",
                                sink);
        reports_.summarise("when kelvix.dll unloaded", sink);
    }

    // The export alone, as the process ends: only what the SDK's state became is kept, atomically,
    // so that the last lines do not call an SDK freed by a late RAZER_FREE still initialised.
    double standAside(std::size_t index, const double* arguments, ExportBody body) noexcept {
        const Role role = roleOf(exportSignatures[index].name).role;
        const double result = body(arguments);
        if (role == Role::sdkInit && (result == 0.0 || library.session.started())) state_.store(SdkState::initialised);
        if (role == Role::sdkFree && state_.load() == SdkState::initialised) state_.store(SdkState::freed);
        return result;
    }

    double call(std::size_t index, const double* arguments, ExportBody body) noexcept {
        const ExportSignature& signature = exportSignatures[index];
        const ExportRole role = roleOf(signature.name);
        if (!role.subject) return body(arguments);
        const Call call{signature, role, arguments};

        const std::size_t first = *role.subject == Subject::sdk ? 0 : static_cast<std::size_t>(*role.subject);
        const std::size_t last = *role.subject == Subject::sdk ? deviceCount : first + 1;
        // What each gate said before this call: a call the SDK makes back into the same device on
        // the same thread gives it back as it found it. One limit for the whole call's waiting.
        const std::uint64_t deadline = platform::steadyMicroseconds() + waitLimitMicroseconds;
        std::array<Entry, deviceCount> entries{};
        for (std::size_t device = first; device < last; ++device) entries[device] = enter(call, device, deadline);

        checkArguments(call);
        const bool held = entries[first].held;
        // What a device keeps of its frames is written only by the call that holds its gate.
        if (*role.subject != Subject::sdk && held) checkFrame(call);
        if (role.role == Role::display) checkDisplay(call, held);
        const SdkState before = state_.load();
        try {
            if (role.role == Role::sdkInit && before == SdkState::initialised &&
                happened(Subject::sdk, Check::initWhileInitialised))
                report(call.said() + ": the SDK is initialised already; call RAZER_INIT once when the game starts, and "
                                     "again only after RAZER_FREE");
            if (role.role == Role::sdkFree && before != SdkState::initialised &&
                happened(Subject::sdk, Check::freeWithoutInit))
                report(call.said() + ": no successful RAZER_INIT came before it" +
                       (before == SdkState::freed ? " since the last RAZER_FREE" : "") +
                       "; call RAZER_FREE once, when the game ends, after a RAZER_INIT that returned 0");
        } catch (...) {
            // Out of memory for the line: the call goes on unnamed.
        }

        // Frames sent in the call make the game wait for the SDK; in the background they never do.
        const bool timed = role.role == Role::display && !library.session.inBackground();
        const std::uint64_t started = timed ? platform::steadyMicroseconds() : 0;
        const double result = body(arguments);
        if (timed && platform::steadyMicroseconds() - started > sdkWaitMicroseconds &&
            happened(*role.subject, Check::waitedForSdk)) {
            try {
                report(call.said() + ": the display waited more than 4 ms for the SDK, and the game's frame waited "
                                     "with it: KELVIX_SET_DELIVERY(1) sends in the background");
            } catch (...) {
            }
        }

        if (role.role == Role::sdkInit) {
            // Answered as pending, Init goes on in the background: its success counts as the call's.
            if (result == 0.0 || library.session.started()) state_.store(SdkState::initialised);
            if (!library.binding.loaded) explainMissingSdk(call);
        }
        if (role.role == Role::sdkFree) {
            if (before == SdkState::initialised) state_.store(SdkState::freed);
            reports_.summarise("at RAZER_FREE");
        }
        if (role.role == Role::ending && held) endFrame(gates_[first]);
        for (std::size_t device = last; device-- > first;) leave(device, entries[device]);
        return result;
    }

private:
    bool happened(Subject subject, Check check) noexcept { return reports_.happened(subject, check); }
    void report(const std::string& text) noexcept { reports_.write(text); }

    // Waits its turn on DEVICE until DEADLINE; a call that finds another thread inside says so
    // first, and one that waited till the deadline says that too and goes on without the gate.
    Entry enter(const Call& call, std::size_t device, std::uint64_t deadline) noexcept {
        DeviceGate& gate = gates_[device];
        if (gate.mutex.try_lock()) return entered(call, gate);
        // Another thread holds the device. It names itself just after taking the mutex: wait for
        // that (or for the mutex, when it has left meanwhile and there is no one to name).
        const char* other = nullptr;
        while (other == nullptr) {
            // holder is written last, so the name read after it is that thread's or a newer one's.
            if (gate.holder.load() != std::this_thread::get_id()) {
                other = gate.inside.load();
            } else if (gate.mutex.try_lock()) {
                return entered(call, gate);
            } else if (platform::steadyMicroseconds() >= deadline) {
                break;
            } else {
                std::this_thread::yield();
            }
        }
        const auto subject = static_cast<Subject>(device);
        const char* const otherCall = other != nullptr ? other : "another of its exports";
        const bool sdkCall = *call.role.subject == Subject::sdk;
        const std::string where = sdkCall ? std::string(" on ") + subjectName(subject) : std::string();
        if (happened(subject, Check::overlap)) {
            try {
                report(call.said() + " while another thread is inside " + otherCall + where +
                       ": two threads must never be inside one device's exports at once, nor RAZER_INIT or "
                       "RAZER_FREE beside any call; call each device from one thread, or hold a lock of your "
                       "own around its calls (both builds make the second call wait, so the game's threads wait "
                       "for each other)");
            } catch (...) {
            }
        }
        const std::uint64_t now = platform::steadyMicroseconds();
        const std::uint64_t left = deadline > now ? deadline - now : 0;
        if (gate.mutex.try_lock_for(std::chrono::microseconds(left))) return entered(call, gate);
        if (happened(subject, Check::stillInside)) {
            try {
                report(call.said() + " waited 1 s for " + otherCall + where +
                       " on another thread, which is still inside, and goes on to the shipped build's own wait, at "
                       "most 1 s more, after which the call changes nothing: a call that does not return is stuck "
                       "in the vendor's SDK or in a callback of the game's; find what holds it");
            } catch (...) {
            }
        }
        return {};
    }
    // The mutex is this thread's now: it names itself for any thread that finds it held.
    static Entry entered(const Call& call, DeviceGate& gate) noexcept {
        ++gate.depth;
        const char* previous = gate.inside.exchange(call.signature.name.data());
        gate.holder.store(std::this_thread::get_id());
        return {previous, true};
    }
    // A call the SDK made back into the device gives the name of the call around it back.
    void leave(std::size_t device, const Entry& entry) noexcept {
        if (!entry.held) return;
        DeviceGate& gate = gates_[device];
        if (--gate.depth != 0) gate.inside.store(entry.previous);
        gate.mutex.unlock();
    }

    // Every call of one frame, from the first after an END or CLEAR_ALL to the next, on one thread:
    // two threads that merely happen not to overlap yet will, sooner or later.
    void checkFrame(const Call& call) noexcept {
        const Subject subject = *call.role.subject;
        DeviceGate& gate = gates_[static_cast<std::size_t>(subject)];
        const std::thread::id self = std::this_thread::get_id();
        if (!gate.frameOpen) {
            gate.frameOpen = true;
            gate.frameThread = self;
            return;
        }
        if (gate.frameThread == self || !happened(subject, Check::twoThreadsInOneFrame)) return;
        try {
            report(call.said() + " from another thread than the frame's first call, before its " +
                   std::string(call.role.device) + "_EFFECT_END: " + subjectName(subject) +
                   " is called from two threads within one frame; unless a lock of the game's own keeps them "
                   "apart, they will overlap, and then one waits for the other; call each "
                   "device from one thread");
        } catch (...) {
        }
    }
    static void endFrame(DeviceGate& gate) noexcept {
        gate.frameOpen = false;
        gate.displaysSinceEnd = 0;
        gate.listedAtDisplay = 0;
        gate.growths = 0;
    }

    void checkDisplay(const Call& call, bool held) noexcept {
        const Subject subject = *call.role.subject;
        const std::string device(subjectName(subject));
        const SdkState state = state_.load();
        try {
            // Kelvix may still be trying Init in the background: the frame goes once it succeeds.
            if (state == SdkState::never && !library.binding.takesFrames() && happened(subject, Check::displayBeforeInit))
                report(call.said() + " before a successful RAZER_INIT: nothing was sent to " + device +
                       "; call RAZER_INIT once when the game starts, and display only after it returned 0");
            if (state == SdkState::freed && happened(subject, Check::displayAfterFree))
                report(call.said() + " after RAZER_FREE: the vendor's SDK may refuse it, though the stand-in shows it; "
                                     "display only between RAZER_INIT and RAZER_FREE");
        } catch (...) {
        }
        if (!held) return;

        // A list that grew from one display to the next, three times over with no end between, is
        // never emptied, whatever its size.
        DeviceGate& gate = gates_[static_cast<std::size_t>(subject)];
        const std::size_t listed = listedEffects(subject);
        if (gate.displaysSinceEnd > 0 && listed > gate.listedAtDisplay) ++gate.growths;
        ++gate.displaysSinceEnd;
        gate.listedAtDisplay = listed;
        if (gate.growths >= growthLimit && happened(subject, Check::missingEnd)) {
            try {
                const std::string prefix(call.role.device);
                report(call.said() + " with " + std::to_string(listed) + " effects listed, grown at each of its last " +
                       std::to_string(growthLimit) + " displays with no " + prefix + "_EFFECT_END or " + prefix +
                       "_CLEAR_ALL between: the list is never emptied, so it grows every frame and every display "
                       "takes longer; call " + prefix + "_EFFECT_END after each display (or " + prefix + "_CLEAR_ALL)");
            } catch (...) {
            }
        }

        // In the background Kelvix keeps the pace itself: the service gets at most one frame per 10 ms.
        if (!library.session.inBackground() && gate.pace.tooFast(platform::steadyMicroseconds()) &&
            happened(subject, Check::pace)) {
            try {
                report(call.said() + ": more than " + std::to_string(DisplayPace::limit) + " displays of " + device +
                       " within one second; the vendor's service takes about one frame every " +
                       std::to_string(DisplayPace::windowMicroseconds / 1000 / DisplayPace::limit) +
                       " ms and drops the rest, so display each device about 30 times a second");
            } catch (...) {
            }
        }
    }

    // Each argument by its name in the export table: the same rule wherever the name appears.
    void checkArguments(const Call& call) noexcept {
        const Subject subject = *call.role.subject;
        bool reported[checkCount] = {};
        // One line per kind per call, the first argument that shows it; the first call tells.
        const auto problem = [&](Check check, auto&& text) {
            if (reported[static_cast<std::size_t>(check)]) return;
            reported[static_cast<std::size_t>(check)] = true;
            if (!happened(subject, check)) return;
            try {
                report(call.said() + ": " + text());
            } catch (...) {
            }
        };
        const double maximum = call.argument("maximum", 1.0);
        for (std::size_t i = 0; i < call.signature.arity; ++i) {
            const std::string_view name = call.signature.arguments[i];
            const double value = call.arguments[i];
            const auto is = [&] { return std::string(name) + " is " + number(value); };
            if (!std::isfinite(value)) {
                problem(Check::notFinite, [&] {
                    return is() + ", and every argument must be a finite number (Kelvix makes a whole number of it "
                                  "-2147483648, and a bar of it dark); look for the division or the unset variable "
                                  "that made it";
                });
                continue;
            }
            if (name == "red" || name == "green" || name == "blue" || name == "grey") {
                // A fraction is no mistake: the channel is its whole part, as every number Kelvix takes.
                if (value < 0.0 || value > 255.0)
                    problem(Check::colourChannel, [&] {
                        return is() + ", and a colour channel runs from 0 to 255 (Kelvix keeps the low 8 "
                                      "bits of its whole part: this one shows as " +
                               std::to_string(truncateToChannel(value)) + "); pass 0 to 255";
                    });
            } else if (name == "priority") {
                if (!whole(value) || value < -2147483648.0 || value > 2147483647.0)
                    problem(Check::priority, [&] {
                        return is() + ", and a priority is a whole number from -2147483648 to 2147483647 (this one "
                                      "becomes " + std::to_string(truncateToInt32(value)) + "); pass a whole number in that range";
                    });
            } else if (name == "step") {
                // Step 34, the keyboard all red, is the animation's last: the examples end there.
                if (value < 0.0 || value > 34.0)
                    problem(Check::deathStep, [&] {
                        return is() + ", and the death animation's steps are 0 to 34 (0 to 9 fade to white, 10 to 33 "
                                      "grow a red disc, 34 is all red, as is any other step); count the step from 0 to "
                                      "34, then end the effect";
                    });
            } else if (name == "maximum") {
                if (value <= 0.0)
                    problem(Check::maximumNotPositive, [&] {
                        return is() + ", and a bar needs a maximum above 0 (with this one it stays dark); pass the "
                                      "largest value the bar can show";
                    });
            } else if (name == "value") {
                if (std::isfinite(maximum) && maximum > 0.0 && (value < 0.0 || value > maximum))
                    problem(Check::valueOutsideBar, [&] { return barValueProblem(call, value, maximum); });
            } else if (name == "row" || name == "column" || name == "cell") {
                checkCell(call, problem);
            } else if (name == "key") {
                // Judged by the code it becomes, as the key effect itself takes it.
                if (!keyCellsNow(truncateToInt32(value)).lightsAny())
                    problem(Check::keyWithoutKey, [&] {
                        return "key " + keyCode(name, value) + ", which no key of the keyboard has on the player's "
                               "layout (nothing was painted); pass a VK_ code of the guide's table of keys, or light "
                               "a key that has none (numpad Enter, Fn, M1 to M5, the logo) by its cell with "
                               "KEYBOARD_ADD_CELL_EFFECT";
                    });
            } else if (name == "scanCode") {
                if (!scanCodeCells(truncateToInt32(value)).lightsAny())
                    problem(Check::scanCodeWithoutKey, [&] {
                        return "scanCode " + keyCode(name, value) + ", which no key of the keyboard has (nothing "
                               "was painted); pass a scan code of the guide's table, as a window message gives it: "
                               "(lParam >> 16) & 0xFF, plus 0xE000 when bit 24 is set";
                    });
            }
        }
    }

    static std::string barValueProblem(const Call& call, double value, double maximum) {
        const bool cooldown = call.signature.name.find("COOLDOWN") != std::string_view::npos;
        const bool health = call.signature.name.find("HEALTHBAR") != std::string_view::npos;
        std::string text = "value is " + number(value) +
                           (value < 0.0 ? ", below 0" : ", above its maximum " + number(maximum));
        if (cooldown) text += " (a cooldown's value is the time elapsed: 0 shows it full, the maximum empty)";
        if (health && value > maximum) text += " (past full the health colour goes on from green toward cyan and blue)";
        return text + "; pass a value from 0 to the maximum" +
               (value < 0.0 ? ", max(value, 0)" : ", min(value, maximum) for a value beyond it");
    }

    // A cell given by row and column, or by its number, must be one of the device's.
    template <class Problem>
    static void checkCell(const Call& call, Problem& problem) {
        const DeviceDescription& device = deviceOf(*call.role.subject);
        const bool byRow = call.signature.arguments[0] == "row";
        const double row = call.argument("row", 0.0);
        const double column = byRow ? call.argument("column", 0.0) : call.argument("cell", 0.0);
        // Judged by the cell the numbers become, as the cell effects take them: (-0.5, 3) paints (0, 3).
        const std::int32_t rowIndex = truncateToInt32(row);
        const std::int32_t columnIndex = truncateToInt32(column);
        if (rowIndex >= 0 && rowIndex < static_cast<std::int32_t>(device.rows) && columnIndex >= 0 &&
            columnIndex < static_cast<std::int32_t>(device.columns))
            return;
        problem(Check::cellOutside, [&] {
            const std::string last = std::to_string(device.columns - 1);
            if (byRow)
                return "row " + number(row) + ", column " + number(column) + " is not a cell of " +
                       subjectName(*call.role.subject) + "'s " + std::to_string(device.rows) + " x " +
                       std::to_string(device.columns) + " grid (nothing was painted); pass a row from 0 to " +
                       std::to_string(device.rows - 1) + " and a column from 0 to " + last;
            return "cell " + number(column) + " is not one of " + subjectName(*call.role.subject) + "'s " +
                   std::to_string(device.cells()) + " lights (nothing was painted); pass a cell from 0 to " + last;
        });
    }

    // RAZER_INIT could do nothing: say why the SDK library is not there, or what it lacks.
    void explainMissingSdk(const Call& call) noexcept {
        try {
            const std::string bits = sizeof(void*) == 8 ? "64-bit " : "32-bit ";
            if (library.binding.module == nullptr) {
                if (!happened(Subject::sdk, Check::sdkLibrary)) return;
                const platform::LibrarySearch search = platform::searchLibrary(sdkLibraryFileName);
                std::string folders;
                for (const std::string& folder : search.folders) folders += (folders.empty() ? "" : ", ") + folder;
                report(call.said() + ": " + sdkLibraryFileName + " could not be loaded when kelvix.dll loaded, so " +
                       "nothing is lit: " + (search.failedFile.empty() ? "none was found" : search.failedFile) + ", " +
                       search.reason + "; searched " + folders + "; install the vendor's Chroma SDK (it comes " +
                       "with Razer Synapse), or put the " + bits + sdkLibraryFileName + " beside the game");
                return;
            }
            if (!happened(Subject::sdk, Check::missingProcedure)) return;
            std::string missing;
            std::size_t count = 0;
            for (const char* procedure : sdkProcedureNames) {
                if (platform::findProcedure(library.binding.module, procedure) != nullptr) continue;
                missing += (missing.empty() ? "" : ", ") + std::string(procedure);
                ++count;
            }
            report(call.said() + ": " + platform::modulePath(library.binding.module) + " has no procedure" +
                   (count == 1 ? " " : "s ") + missing + ", so Kelvix cannot use it and nothing is lit; it is not "
                   "the vendor's Chroma SDK, or a version Kelvix does not know: install the vendor's current SDK, "
                   "or remove that file so that the vendor's is found");
        } catch (...) {
        }
    }

    CheckReports reports_;
    std::atomic<SdkState> state_{SdkState::never};
    std::array<DeviceGate, deviceCount> gates_;
};

// Holds the checks as the library is held, and for the same reason: never destroyed by itself, so
// that a module detached after Kelvix at process termination still finds them whole when it calls.
NeverDestroyed<CheckedLibrary> checkedLibraryHolder;
CheckedLibrary& checkedLibrary = checkedLibraryHolder.value;

}  // namespace

void reportUnloading() noexcept {
    // Quiet (KELVIX_SET_CONSOLE(0)) keeps the last lines off standard output too; a debugger still gets them.
    checkedLibrary.unloading(consoleLinesOn() ? &platform::writeLineWithoutLocks : &platform::writeDebuggerLine);
}

void releaseChecks() noexcept { std::destroy_at(&checkedLibrary); }

double checkedCall(std::size_t index, const double* arguments, ExportBody body) noexcept {
    // As the process ends, the checks stand aside: the threads that held their gates are gone, and
    // a plugin's last call from its own detach must not wait for them.
    if (platform::processEnding()) return checkedLibrary.standAside(index, arguments, body);
    // The checks compare NaN, and a game may trap on that: they run in Kelvix's settings too.
    const platform::FloatingPointGuard guard;
    return checkedLibrary.call(index, arguments, body);
}

}  // namespace kelvix::checked

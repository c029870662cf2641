/*
 * Holds what is remembered of the calls in one static State, which has no lock of its own. The
 * environment is read lazily by the first answers or record, unless reset came earlier. From there
 * record feeds the log file and, in one mode, the call list, while keepFrame and countShown fill
 * fixed storage that lastFrame and effectsShown read back.
 */
#include "recorder.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "created_effects.h"
#include "run_lengths.h"

namespace standin {
namespace {

// A device's last frame as lastFrames keeps it: room for the largest device's cells.
struct KeptFrame {
    std::array<std::uint32_t, keyboardDevice.cells()> cells{};
    std::size_t count = 0;  // 0 until a frame came
};

struct State {
    bool configured = false;
    Answers answers;
    std::vector<Call> calls;
    std::FILE* log = nullptr;
    std::uint32_t lastSerial = 0;
    std::array<KeptFrame, virtualDevices.size()> lastFrames{};
    std::size_t shown = 0;
};

State& state() {
    static State instance;
    return instance;
}


std::int32_t answerFromEnvironment(const char* name) {
    const char* text = std::getenv(name);
    return text == nullptr ? 0 : static_cast<std::int32_t>(std::strtoll(text, nullptr, 0));
}

void configureFromEnvironment(State& s) {
    if (s.configured) return;
    s.configured = true;
    s.answers.init = answerFromEnvironment("KELVIX_STANDIN_INIT");
    s.answers.unInit = answerFromEnvironment("KELVIX_STANDIN_UNINIT");
    s.answers.create = answerFromEnvironment("KELVIX_STANDIN_CREATE");
    // Mode "w" empties an earlier log. If opening fails, log stays null and record writes no
    // lines.
    if (const char* path = std::getenv("KELVIX_STANDIN_LOG"); path != nullptr && path[0] != '\0')
        s.log = std::fopen(path, "w");
}

}  // namespace

std::string Call::describe() const {
    const std::string idText = id == 0 ? "invalid" : std::to_string(id);
    if (procedure == "Init" || procedure == "UnInit") return procedure + " = " + std::to_string(result);
    if (procedure == "SetEffect" || procedure == "DeleteEffect") return procedure + "(id " + idText + ")";
    const std::string colours = cells.empty() ? "no colours" : runLengths(cells);
    std::string line = procedure + "(" + std::to_string(effectType) + ", " + colours + ") = " + std::to_string(result);
    if (result == 0) line += ", id " + idText;
    return line;
}

Answers& answers() {
    configureFromEnvironment(state());
    return state().answers;
}

const std::vector<Call>& calls() { return state().calls; }

void reset() {
    State& s = state();
    // Marking the state configured makes later configureFromEnvironment calls return early. A log
    // that is already open stays open and goes on receiving lines.
    s.configured = true;
    s.answers = Answers{};
    currentRecording = startingRecording;
    s.calls = std::vector<Call>();  // its storage too: a test that counts allocations starts from nothing
    s.lastSerial = 0;
    s.lastFrames = {};
    s.shown = 0;
    forgetAllEffects();
}

Recording currentRecording = startingRecording;

void setRecording(Recording mode) { currentRecording = mode; }

std::size_t effectsShown() { return state().shown; }

std::vector<std::uint32_t> lastFrame(const VirtualDevice& device) {
    const KeptFrame& kept = state().lastFrames[device.index];
    // Copies only the first count cells, since the array is sized for the keyboard; a count of 0
    // gives an empty vector.
    return {kept.cells.begin(), kept.cells.begin() + static_cast<std::ptrdiff_t>(kept.count)};
}

void keepFrame(const VirtualDevice& device, EffectData kind, const void* data) {
    if (kind == EffectData::noColours) return;  // the device shows nothing new
    KeptFrame& kept = state().lastFrames[device.index];
    // The count is set first because it sizes the span, which must be exactly the device's cells.
    kept.count = device.cells();
    readShownFrame(device, kind, data, std::span<std::uint32_t>(kept.cells.data(), kept.count));
}

void countShown() { ++state().shown; }

// Increments before returning, so the first serial is 1 and 0 can mean an invalid identifier.
std::uint32_t newEffectSerial() { return ++state().lastSerial; }

void record(Call call) {
    State& s = state();
    configureFromEnvironment(s);
    if (s.log != nullptr) {
        std::fputs(call.describe().c_str(), s.log);
        std::fputc('\n', s.log);
        // Flushed after each line so that the log still holds this call if the process then dies.
        std::fflush(s.log);
    }
    // The move comes last because describe above still needs the call whole.
    if (currentRecording == Recording::everyCall) s.calls.push_back(std::move(call));
}

}  // namespace standin

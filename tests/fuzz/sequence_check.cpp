#include "sequence_check.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeinfo>

#include "console_capture.h"
#include "counting_allocator.h"
#include "fake_library.h"
#include "floating_point_settings.h"
#include "kelvix.h"
#include "library_state.h"
#include "sdk/recorder.h"
#include "uncounted_standin.h"

namespace kelvix::testing {
namespace {

using Lines = std::vector<std::string>;

// Two fillings of a scratch frame that no colour equals both of: a cell that differs from its
// filling in either paint was written.
constexpr std::array<Colour, 2> fillings = {0xDEADBEEFu, ~0xDEADBEEFu};

// INT32_MIN has the bits 0x80000000, so the sum is -2147467259, reached without converting an
// unsigned literal too large for the type.
constexpr std::int32_t notBoundResult = INT32_MIN + 0x4005;  // 0x80004005

// The effect type each device's frame must go with, its grid's as the vendor's SDK defines them: the
// mouse's virtual grid is 8 (its 3 makes the service read the frame as a list of lights by LED id).
constexpr std::array<std::int32_t, deviceCount> gridEffectTypes = {2, 8, 2, 4};

const std::array<std::pair<std::int32_t, const char*>, 7> resultCodeLines = {{{5, "RZRESULT_ACCESS_DENIED"},
                                                                               {50, "RZRESULT_NOT_SUPPORTED"},
                                                                               {87, "RZRESULT_INVALID_PARAMETER"},
                                                                               {1168, "RZRESULT_NOT_FOUND"},
                                                                               {5023, "RZRESULT_NOT_VALID_STATE"},
                                                                               {-1, "RZRESULT_INVALID"},
                                                                               {notBoundResult, "RZRESULT_FAILED"}}};

// Empty for a code outside the table, 0 among them: the library is then expected to write no line
// for the code.
Lines resultCodeLine(std::int32_t code) {
    for (const auto& [known, line] : resultCodeLines)
        if (known == code) return {line};
    return {};
}

// Eight digits whatever the value, so 255 reads 0x000000FF; with the prefix and the ending zero
// that takes 11 of the 16 characters.
std::string hex(Colour colour) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(colour));
    return text;
}

// Cells are numbered row by row from 0: on a device of 22 columns, cell 25 is (1, 3). A device of
// one row gets the plain number.
std::string cellName(Device device, std::size_t cell) {
    const DeviceDescription& description = descriptionOf(device);
    const std::string name = std::string(description.name) + " cell ";
    if (description.rows == 1) return name + std::to_string(cell);
    return name + "(" + std::to_string(cell / description.columns) + ", " + std::to_string(cell % description.columns) +
           ")";
}

std::string joined(const Lines& lines) {
    std::string text = "[";
    // A size of 1 means that only the bracket is there, so the first line gets no separator: "a"
    // and "b" give "[a | b]", and no lines give "[]".
    for (const std::string& line : lines) text += (text.size() > 1 ? " | " : "") + line;
    return text + "]";
}

// What a game and its devices saw, folded into one number (FNV-1a): two plays of one input must agree.
class Fingerprint {
public:
    void add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 0x100000001B3u;
    }
    // Hashes the bytes of the object, so it suits types without padding, whose bytes would be
    // arbitrary. A double goes in by its bits, which keeps 0 and -0 apart.
    template <class Value>
    void addValue(const Value& value) {
        add(&value, sizeof value);
    }
    // The ending zero is hashed too, so that the lines "ab", "c" and the lines "a", "bc" give
    // different numbers.
    void addText(const std::string& text) { add(text.data(), text.size() + 1); }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xCBF29CE484222325u;
};

// An effect Kelvix lists, as the player expects it.
struct ListedEffect {
    // The library's own object, not owned here. It serves as the effect's identity, compared by
    // address, and may be painted only while the library still lists it.
    const Effect* effect;
    std::int32_t priority;
    const ExportUnderTest* maker;
    PaintedCells own;  // from the arguments it was made with
};

// The player's view of the SDK. Only an Init answered with 0 moves it from bound to initialised,
// and nothing in a play moves it back.
enum class Binding { absent, incomplete, bound, initialised };

// An SDK call the player expects; compared with what the stand-in recorded.
struct ExpectedSdkCall {
    // The defaults describe a call without cells or an effect identifier, as Init and UnInit are.
    std::string procedure;
    std::int32_t effectType = 0;
    // Borrowed: the colours must stay in place until the call has been checked.
    const Colour* cells = nullptr;  // create procedures
    std::size_t cellCount = 0;
    std::uint32_t id = 0;
    std::int32_t result = 0;

    // The sizes are compared before the colours, so that std::equal cannot read past the expected
    // cells.
    bool matches(const standin::Call& call) const {
        return call.procedure == procedure && call.effectType == effectType && call.id == id && call.result == result &&
               call.cells.size() == cellCount && std::equal(call.cells.begin(), call.cells.end(), cells);
    }
    std::string describe() const {
        standin::Call call;
        call.procedure = procedure;
        call.effectType = effectType;
        call.cells.assign(cells, cells + cellCount);
        call.id = id;
        call.result = result;
        return call.describe();
    }
};

class Player {
public:
    explicit Player(const CallSequence& sequence) : sequence_(sequence) {}
    SequenceOutcome play();

private:
    void load();
    void call(const SequenceStep& step);
    void checkInit(double result);
    void checkFree(double result);
    void checkAdd(const SequenceStep& step, const AllocationCounts& counts);
    void checkPaint(const ListedEffect& listed);
    void checkOwnCellsOnly(Device device);
    void checkListsAndFrames(const std::optional<Device>& displayed);
    void checkConsole(const Lines& written);
    void checkSdkCalls(const std::vector<ExpectedSdkCall>& expected);
    void checkResult(double result, double expected);
    template <class Work>
    std::invoke_result_t<const Work&> inGameSettings(const Work& work);

    // WHAT is a text, or a function that makes one: a check that holds builds no message.
    template <class What>
    void expect(bool holds, const What& what) {
        // Later failures are dropped, as they may merely follow from the first. A failed check
        // does not leave its caller, so code that relies on it has to return by itself.
        if (holds || !outcome_.failure.empty()) return;
        if constexpr (std::is_invocable_v<What>) outcome_.failure = where_ + what();
        else outcome_.failure = where_ + what;
    }
    // The device's enumerator value is the index, here and for the frames, so the values have to
    // run from 0 without gaps.
    std::vector<ListedEffect>& listOf(Device device) { return lists_[static_cast<std::size_t>(device)]; }
    std::vector<Colour>& frameModelOf(Device device) { return frames_[static_cast<std::size_t>(device)]; }

    const CallSequence& sequence_;
    SequenceOutcome outcome_;
    Fingerprint fingerprint_;
    std::string where_;
    Binding binding_ = Binding::absent;
    std::array<std::vector<ListedEffect>, devices.size()> lists_;
    std::array<std::vector<Colour>, devices.size()> frames_;
    // Per device: whether its last create failed (its line is not written again until a success),
    // and what KELVIX_DEVICE_RESULT answers.
    std::array<bool, devices.size()> failing_{};
    std::array<std::int32_t, devices.size()> deviceResults_{1, 1, 1, 1};
    void checkDelivery(const SequenceStep& step, double result);
    void checkDeviceResult(const SequenceStep& step, double result);
    // What KELVIX_STATUS answers: no SDK; 1 before RAZER_INIT and after RAZER_FREE; a failed
    // Init's code; then the first device whose newest frame was refused, or 0.
    std::int32_t expectedStatus() const;
    std::int32_t initFailure_ = 0;  // the last RAZER_INIT's failure since, 0 when it succeeded
    bool freed_ = true;             // no RAZER_INIT came since the last RAZER_FREE (or ever)
    std::uint32_t lastSerial_ = 0;  // of the stand-in's effect identifiers
    std::size_t sdkCallsSeen_ = 0;
    std::optional<std::int64_t> outOfMemory_;
    std::optional<ConsoleCapture> console_;
    bool consoleOn_ = true;  // as a load leaves it with no KELVIX_CONSOLE in the environment
};

SequenceOutcome Player::play() {
    // Capturing starts before the load, whose lines are checked as well.
    console_.emplace();
    load();
    // After a failure the model may no longer match the library, so further steps would tell
    // nothing.
    for (std::size_t i = 0; i < sequence_.steps.size() && outcome_.failure.empty(); ++i) {
        const SequenceStep& step = sequence_.steps[i];
        switch (step.kind) {
            case SequenceStep::Kind::call: call(step); break;
            case SequenceStep::Kind::outOfMemory: outOfMemory_ = step.firstFailing; break;
            case SequenceStep::Kind::answer:
                switch (step.answer) {
                    case SdkAnswer::init: standin::answers().init = step.code; break;
                    case SdkAnswer::unInit: standin::answers().unInit = step.code; break;
                    case SdkAnswer::create: standin::answers().create = step.code; break;
                }
                break;
        }
    }
    for (const std::vector<Colour>& frame : frames_) fingerprint_.add(frame.data(), frame.size() * sizeof(Colour));
    outcome_.fingerprint = fingerprint_.value();

    // Give back all that this play made, so that a fuzzer sees each input free what it allocated.
    FakeLibrary::present = false;
    // With no SDK present the reload writes a line of its own, so the capture ends only after it.
    reloadLibrary();
    console_.reset();
    standin::reset();
    FakeLibrary::lookedUp = {};
    return std::move(outcome_);
}

void Player::load() {
    where_ = "load: ";
    const SdkPresence& sdk = sequence_.sdk;
    FakeLibrary::present = sdk.state != SdkPresence::State::absent;
    FakeLibrary::missing = sdk.state == SdkPresence::State::incomplete ? sdkProcedureNames[sdk.missing] : "";
    FakeLibrary::procedures = uncountedStandinProcedures();
    FakeLibrary::lookedUp.clear();
    standin::reset();
    inGameSettings([] {
        reloadLibrary();
        return 0;
    });

    switch (sdk.state) {
        case SdkPresence::State::absent:
            binding_ = Binding::absent;
            checkConsole({"Could not load RzChromaSDK.dll"});
            break;
        case SdkPresence::State::incomplete:
            binding_ = Binding::incomplete;
            checkConsole({"Dll loaded.", std::string("Unable to load ") + sdkProcedureNames[sdk.missing]});
            break;
        case SdkPresence::State::bound:
            binding_ = Binding::bound;
            checkConsole({"Dll loaded.", "Procedures loaded successfully"});
            break;
    }
    expect(library.binding.loaded == (binding_ == Binding::bound), "the binding's loaded flag is wrong");
    expect(!library.session.initialised(), "the binding is initialised before RAZER_INIT");
    checkSdkCalls({});
    for (Device device : devices) frameModelOf(device).assign(descriptionOf(device).cells(), 0);  // black at load
    checkListsAndFrames(std::nullopt);
}

void Player::call(const SequenceStep& step) {
    const ExportUnderTest& target = *step.target;
    where_ = "step " + std::to_string(static_cast<std::size_t>(&step - sequence_.steps.data()) + 1) + ": " +
             std::string(target.name) + ": ";

    // A display of an initialised SDK paints every listed effect, in list order, over the last frame.
    std::vector<Colour> displayed;
    const bool paints = target.kind == ExportKind::display &&
                        binding_ == Binding::initialised;
    if (paints) {
        checkOwnCellsOnly(target.device);
        displayed = frameModelOf(target.device);
        for (const ListedEffect& listed : listOf(target.device)) listed.effect->paint(displayed.data());
    }

    double result = 0.0;
    bool threw = false;
    AllocationWatch watch;
    {
        std::optional<OutOfMemory> outOfMemory;
        if (outOfMemory_) outOfMemory.emplace(*outOfMemory_);
        try {
            result = inGameSettings([&] { return target.call(step.arguments); });
        } catch (...) {
            threw = true;
        }
    }
    const AllocationCounts counts = watch.counts();
    outOfMemory_.reset();
    fingerprint_.addValue(result);

    expect(!threw, "an exception left the export");
    if (target.kind != ExportKind::add)
        expect(counts.allocations + counts.refused == 0,
               [&] { return "allocated " + std::to_string(counts.allocations + counts.refused) + " blocks"; });

    switch (target.kind) {
        case ExportKind::init: checkInit(result); break;
        case ExportKind::free: checkFree(result); break;
        case ExportKind::display: {
            checkResult(result, 0.0);
            if (!paints) {
                checkConsole({});
                checkSdkCalls({});
                break;
            }
            frameModelOf(target.device) = displayed;
            const std::int32_t answer = standin::answers().create;
            const auto device = static_cast<std::size_t>(target.device);
            ExpectedSdkCall created{createProcedureOf(target.device), gridEffectTypes[device], displayed.data(),
                                    displayed.size(), 0, answer};
            if (answer == 0) {
                created.id = ++lastSerial_;
                checkSdkCalls({created, {"SetEffect", 0, nullptr, 0, created.id, 0},
                               {"DeleteEffect", 0, nullptr, 0, created.id, 0}});
            } else {
                checkSdkCalls({created});
            }
            // A failed create's line once per run of failures of the device.
            checkConsole(answer == 0 || failing_[device] ? Lines{} : resultCodeLine(answer));
            failing_[device] = answer != 0;
            deviceResults_[device] = answer;
            break;
        }
        case ExportKind::end:
        case ExportKind::clear:
            checkResult(result, 0.0);
            checkConsole({});
            checkSdkCalls({});
            listOf(target.device).clear();
            break;
        case ExportKind::add:
            checkResult(result, 0.0);
            checkConsole({});
            checkSdkCalls({});
            checkAdd(step, counts);
            break;
        case ExportKind::version:
            checkResult(result, libraryVersion);
            checkConsole({});
            checkSdkCalls({});
            break;
        case ExportKind::console: {
            const double on = step.arguments[0];
            const bool meant = on == 0.0 || on == 1.0;
            checkResult(result, meant ? 0.0 : -1.0);
            if (meant) consoleOn_ = on == 1.0;
            checkConsole({});
            checkSdkCalls({});
            break;
        }
        case ExportKind::delivery: checkDelivery(step, result); break;
        case ExportKind::deviceResult: checkDeviceResult(step, result); break;
        case ExportKind::status:
            checkResult(result, static_cast<double>(expectedStatus()));
            checkConsole({});
            checkSdkCalls({});
            break;
    }
    checkListsAndFrames(paints ? std::optional<Device>(target.device) : std::nullopt);
}

// WORK's result, WORK done in the game's floating-point settings, which must be as they were
// after it; the player computes its model in its own settings, so that the frames expected do not
// depend on the game's.
template <class Work>
std::invoke_result_t<const Work&> Player::inGameSettings(const Work& work) {
    const GameFloatingPoint& game = sequence_.floatingPoint;
    const test::FloatingPointSettings gameSettings{"the game's", game.mxcsr, game.x87Control, game.x87Flags};
    const test::FloatingPointSettings own = test::currentSettings("the player's");
    test::applySettings(gameSettings);
    const std::invoke_result_t<const Work&> result = work();
    const test::FloatingPointSettings after = test::currentSettings("after");
    // Back to the player's settings before the check, so that its message is not made in the
    // game's rounding or masks.
    test::applySettings(own);
    expect(after.sameAs(gameSettings), [&] { return "the game's " + gameSettings.describe() + " came back as " + after.describe(); });
    return result;
}

void Player::checkResult(double result, double expected) {
    // Compared by bits, which is stricter than == for zeros and also works for NaN: -0 is not
    // accepted for 0, while a NaN equals one of the same bits.
    expect(std::bit_cast<std::uint64_t>(result) == std::bit_cast<std::uint64_t>(expected),
           [&] { return "returned " + spellNumber(result) + ", not " + spellNumber(expected); });
}

// Either mode is taken and a refused one changes nothing. Frames handed to the sending thread
// would reach the SDK on the thread's timing, and each play must give the same SDK calls: a switch
// to 1 is followed at once by the switch back, in the game's settings, which lets the thread send
// what is pending (nothing: no display came between) and stops it. The thread's hand-over under
// hostile calls is tried by the delivery scenarios and the threads test under ThreadSanitizer.
void Player::checkDelivery(const SequenceStep& step, double result) {
    const double mode = step.arguments[0];
    const bool known = mode == 0.0 || mode == 1.0;
    checkResult(result, known ? 0.0 : -1.0);
    if (mode == 1.0) checkResult(inGameSettings([] { return KELVIX_SET_DELIVERY(0.0); }), 0.0);
    checkConsole({});
    checkSdkCalls({});
}

void Player::checkDeviceResult(const SequenceStep& step, double result) {
    const double device = step.arguments[0];
    const bool known = device == 0.0 || device == 1.0 || device == 2.0 || device == 3.0;
    checkResult(result, known ? static_cast<double>(deviceResults_[static_cast<std::size_t>(device)]) : -1.0);
    checkConsole({});
    checkSdkCalls({});
}

std::int32_t Player::expectedStatus() const {
    if (binding_ == Binding::absent || binding_ == Binding::incomplete) return notBoundResult;
    if (freed_) return 1;
    if (initFailure_ != 0) return initFailure_;
    for (const std::int32_t result : deviceResults_)
        if (result != 0 && result != 1) return result;
    return 0;
}

void Player::checkInit(double result) {
    if (binding_ == Binding::absent || binding_ == Binding::incomplete) {
        checkResult(result, static_cast<double>(notBoundResult));
        checkConsole({});
        checkSdkCalls({});
        return;
    }
    deviceResults_.fill(1);
    const std::int32_t answer = standin::answers().init;
    freed_ = false;
    initFailure_ = answer;
    checkSdkCalls({{"Init", 0, nullptr, 0, 0, answer}});
    checkResult(result, static_cast<double>(answer));
    if (answer == 0) {
        checkConsole({"Chroma initialized sucessfully"});
        binding_ = Binding::initialised;
    } else {
        Lines expected = {"There was an error initializing the SDK:"};
        for (const std::string& line : resultCodeLine(answer)) expected.push_back(line);
        checkConsole(expected);
    }
    expect(library.session.initialised() == (binding_ == Binding::initialised), "the initialised flag is wrong");
}

void Player::checkFree(double result) {
    freed_ = true;
    if (binding_ != Binding::initialised) {
        checkResult(result, 1.0);
        checkConsole({});
        checkSdkCalls({});
        return;
    }
    const std::int32_t answer = standin::answers().unInit;
    checkResult(result, 0.0);
    checkSdkCalls({{"UnInit", 0, nullptr, 0, 0, answer}});
    checkConsole({answer == 0 ? "Unloaded SDK" : "Error unloading SDK"});
    expect(library.session.initialised(), "RAZER_FREE cleared the initialised flag");
}

void Player::checkAdd(const SequenceStep& step, const AllocationCounts& counts) {
    const ExportUnderTest& target = *step.target;
    std::vector<ListedEffect>& model = listOf(target.device);
    const std::size_t listed = withList(target.device, [](const auto& list) { return list.size(); });
    // An add that was refused any block must leave the list as it was, even if an earlier block
    // had been granted.
    if (counts.refused > 0) {
        expect(listed == model.size(), "memory ran out and the list changed");  // the rest is checked below
        return;
    }
    expect(counts.allocations <= 2, [&] { return "made " + std::to_string(counts.allocations) + " allocations"; });
    // Returns here because the lookup below needs the list to be one longer than the model: the
    // place is at most the model's size, which is then a valid index.
    if (listed != model.size() + 1) {
        expect(false, [&] {
            return "the list went from " + std::to_string(model.size()) + " to " + std::to_string(listed) + " effects";
        });
        return;
    }
    // Behind every listed effect of lower or equal priority: before the first of strictly greater priority.
    const std::int32_t priority = truncatedArgument(step.arguments[target.arity - 1]);
    // With priorities 1, 3, 3, 5 listed, a new 3 goes to index 3, behind both equals and before
    // the 5.
    const auto position = std::upper_bound(model.begin(), model.end(), priority,
                                           [](std::int32_t p, const ListedEffect& e) { return p < e.priority; });
    const auto at = static_cast<std::size_t>(position - model.begin());
    const Effect& made = withList(target.device, [&](const auto& list) -> const Effect& { return list.at(at); });
    // Had the library put the new effect elsewhere, an effect the model already knows could stand
    // at this place; its address gives it away.
    const bool known = std::any_of(model.begin(), model.end(), [&](const ListedEffect& e) { return e.effect == &made; });
    expect(!known, [&] { return "no new effect at place " + std::to_string(at + 1) + " of " + std::to_string(listed); });
    expect(typeid(made) == *target.effect,
           [&] { return std::string("made a ") + typeid(made).name() + ", not a " + target.effect->name(); });
    expect(made.priority == priority, [&] {
        return "the effect has priority " + std::to_string(made.priority) + ", not " + std::to_string(priority);
    });
    // A wrong effect is neither taken into the model nor painted.
    if (!outcome_.failure.empty()) return;
    // Inserting may move the model's elements and invalidates the iterator, so the line after it
    // uses the index.
    model.insert(position, ListedEffect{&made, priority, &target, target.painted(step.arguments)});
    checkPaint(model[at]);
}

// What the effect paints, on scratch frames: only its own cells, every cell it must, the same
// colours whatever the frame held and however often it paints, and nothing allocated.
void Player::checkPaint(const ListedEffect& listed) {
    const Device device = listed.maker->device;
    const std::size_t cells = descriptionOf(device).cells();
    const PaintedCells& own = listed.own;
    const std::string effect = "the new effect ";
    // The runs use the first filling, the second and the first again. The first two show what was
    // written; the first and third show whether painting again changes anything.
    std::array<std::unique_ptr<Colour[]>, 3> painted;
    for (std::size_t run = 0; run < painted.size(); ++run) {
        // Exactly the device's cells, so that the sanitizer sees a write past them.
        painted[run] = std::make_unique<Colour[]>(cells);
        std::fill_n(painted[run].get(), cells, fillings[run % fillings.size()]);
        // Starts after the scratch frame was allocated, so that only the painting is counted.
        const AllocationWatch paintOnly;
        listed.effect->paint(painted[run].get());
        const AllocationCounts counts = paintOnly.counts();
        expect(counts.allocations + counts.refused == 0, [&] { return effect + "allocated as it painted"; });
    }
    for (std::size_t cell = 0; cell < cells && outcome_.failure.empty(); ++cell) {
        const Colour first = painted[0][cell], second = painted[1][cell];
        // Either difference is enough: an effect that writes 0xDEADBEEF itself looks idle in the
        // first run but shows in the second, and the colour is then taken from there.
        const bool written = first != fillings[0] || second != fillings[1];
        const Colour colour = first != fillings[0] ? first : second;
        const auto at = [&] {
            return effect + (written ? "wrote " + hex(colour) + " into " : "left ") + cellName(device, cell);
        };
        if (written) {
            // A cell in may but not in must can be written or left alone; one outside may has to
            // be left alone.
            expect(own.may.test(cell), [&] { return at() + ", which is not its own"; });
            expect(first == second, [&] {
                return at() + " over " + hex(fillings[0]) + " but " + hex(second) + " over " + hex(fillings[1]);
            });
            expect((colour & 0xFF000000u) == 0, [&] { return at() + ": not a colour (its top byte is not 0)"; });
        } else {
            expect(!own.must.test(cell), [&] { return at() + " as it was, which it must paint"; });
        }
        // Both runs started from the same filling, so a difference can only come from the effect
        // itself.
        expect(painted[2][cell] == first, [&] {
            return effect + "painted " + cellName(device, cell) + " " + hex(first) + " the first time and " +
                   hex(painted[2][cell]) + " the next";
        });
    }
}

// At every display, once more: each listed effect writes none but its own cells.
void Player::checkOwnCellsOnly(Device device) {
    const std::size_t cells = descriptionOf(device).cells();
    const auto scratch = std::make_unique<Colour[]>(cells);
    for (const ListedEffect& listed : listOf(device)) {
        // Filled afresh for each effect, so that one effect's cells are not blamed on the next.
        std::fill_n(scratch.get(), cells, fillings[0]);
        listed.effect->paint(scratch.get());
        for (std::size_t cell = 0; cell < cells && outcome_.failure.empty(); ++cell)
            expect(scratch[cell] == fillings[0] || listed.own.may.test(cell), [&] {
                return std::string(listed.maker->name) + "'s effect wrote " + hex(scratch[cell]) + " into " +
                       cellName(device, cell) + ", which is not its own";
            });
    }
}

// Every list holds exactly the effects the player expects, and every frame the colours it expects:
// nothing but a display changes a frame.
void Player::checkListsAndFrames(const std::optional<Device>& displayed) {
    for (Device device : devices) {
        const std::vector<ListedEffect>& model = listOf(device);
        withList(device, [&](const auto& list) {
            bool same = list.size() == model.size();
            // Compares addresses, so an equal effect in another's place still fails. Lists of
            // different lengths are not walked, which keeps the index in range.
            for (std::size_t i = 0; same && i < model.size(); ++i) same = &list.at(i) == model[i].effect;
            expect(same, [&] {
                return "the " + std::string(descriptionOf(device).name) + " list holds " + std::to_string(list.size()) +
                       " effects, not the " + std::to_string(model.size()) + " expected, in their order";
            });
        });
        const std::span<const Colour> frame = frameOf(device);
        const std::vector<Colour>& expected = frameModelOf(device);
        if (std::equal(frame.begin(), frame.end(), expected.begin(), expected.end())) continue;
        // Reached only when the frames differ; goes cell by cell to name the first wrong one. With
        // no device displayed, the message always adds that only a display may change it.
        for (std::size_t cell = 0; cell < frame.size() && outcome_.failure.empty(); ++cell)
            expect(frame[cell] == expected[cell], [&] {
                return cellName(device, cell) + " is " + hex(frame[cell]) + ", expected " + hex(expected[cell]) +
                       (displayed == device ? "" : ": only a display of it may change it");
            });
    }
}

void Player::checkConsole(const Lines& written) {
    // With the switch off a line is still made, for the debugger alone: standard output stays empty.
    const Lines expected = consoleOn_ ? written : Lines{};
    const Lines lines = console_->newLines();
    for (const std::string& line : lines) fingerprint_.addText(line);
    expect(lines == expected, [&] { return "wrote " + joined(lines) + ", expected " + joined(expected); });
}

void Player::checkSdkCalls(const std::vector<ExpectedSdkCall>& expected) {
    const std::vector<standin::Call>& calls = standin::calls();
    const std::size_t made = calls.size() - sdkCallsSeen_;
    // Only the calls since the last check are hashed and compared; earlier ones are already in the
    // fingerprint.
    for (std::size_t i = sdkCallsSeen_; i < calls.size(); ++i) {
        fingerprint_.addText(calls[i].procedure);
        fingerprint_.add(calls[i].cells.data(), calls[i].cells.size() * sizeof(std::uint32_t));
        fingerprint_.addValue(calls[i].id);
        fingerprint_.addValue(calls[i].result);
    }
    bool same = made == expected.size();
    // Runs only when the counts agree, so the index fits both lists.
    for (std::size_t i = 0; same && i < made; ++i) same = expected[i].matches(calls[sdkCallsSeen_ + i]);
    expect(same, [&] {
        Lines actual, wanted;
        for (std::size_t i = sdkCallsSeen_; i < calls.size(); ++i) actual.push_back(calls[i].describe());
        for (const ExpectedSdkCall& call : expected) wanted.push_back(call.describe());
        return "called the SDK " + joined(actual) + ", expected " + joined(wanted);
    });
    // Moves on after a mismatch too, so that no call is checked twice.
    sdkCallsSeen_ = calls.size();
}

}  // namespace

// A new player for each play, so that nothing of the model carries over from the one before.
SequenceOutcome playSequence(const CallSequence& sequence) { return Player(sequence).play(); }

// Returns an empty text if both plays hold and agree, otherwise the first failure. The second play
// catches what a single one cannot: results that depend on heap addresses or on what an earlier
// play left behind.
std::string checkSequence(const CallSequence& sequence) {
    const SequenceOutcome first = playSequence(sequence);
    if (!first.failure.empty()) return first.failure;

    // Blocks held through the second play, so that its effects land elsewhere on the heap.
    std::vector<std::unique_ptr<char[]>> elsewhere;
    for (std::size_t size : {24u, 40u, 56u, 600u}) elsewhere.push_back(std::make_unique<char[]>(size));
    const SequenceOutcome second = playSequence(sequence);
    if (!second.failure.empty()) return "played again: " + second.failure;
    // Both plays matched the model, so a difference here lies in something hashed that the checks
    // let through.
    if (first.fingerprint != second.fingerprint)
        return "played twice, the same input gave other results, lines, SDK calls or frames";
    return {};
}

}  // namespace kelvix::testing

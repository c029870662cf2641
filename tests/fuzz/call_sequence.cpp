/*
 * Turns a sequence of export calls, SDK answers and failing memory requests into bytes and back,
 * and into readable text and back. Decoding reads the SDK choice first, then five bytes of
 * floating-point settings, then steps until the input runs out, so arbitrary bytes give a usable
 * sequence. Encoding writes the same layout, choosing the shortest spelling it has for an
 * argument. The text form has one setting or step a line, and its parser refuses what it cannot
 * take exactly, where the decoder reduces values into range. Both directions rely on the same
 * tables and constants, so their order and values are part of the format.
 */
#include "call_sequence.h"

#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "fake_library.h"

namespace kelvix::testing {
namespace {

// Doubles that games and their bugs produce, one byte each in the byte spelling.
constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
// A byte names an entry by its index modulo 48, so 49 gives -0.0. Reordering, inserting or
// removing entries changes what already encoded sequences mean.
const std::array<double, 48> remarkable = {
    0.0, -0.0, 0.5, -0.5, 0.9999999999999999, 1.0, -1.0, 1.5, 2.9, -2.9,
    3.0, 4.0, 4.7, 5.0, 6.0, 7.0, 8.0, 9.9, 15.0, 17.0,
    18.0, 21.0, 22.0, 34.0, 35.0, 99.0, 100.0, 110.0, 1000.0, 256.0,
    300.0, 2147483647.0, 2147483647.9, 2147483648.0, -2147483648.0, -2147483648.9, -2147483649.0, 4294967296.0,
    1e10, -1e10, 1e300, -1e300, infinity, -infinity, notANumber, -notANumber,
    std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max()};

// The first byte of a sequence: which SDK the process finds.
constexpr std::uint8_t absentSdk = 0;
// 0xFF modulo 32 is 31, beyond the choices that leave out a procedure, so decoding it gives the
// complete SDK.
constexpr std::uint8_t boundSdk = 0xFF;
constexpr unsigned sdkChoices = 32;  // 0 absent, 1 to 8 lacking one procedure, the rest complete

// The five bytes after it: the game's MXCSR (two bytes), x87 control word (two) and x87 flags (one),
// made valid: the MXCSR's reserved high half zero, the x87 control word's reserved bits as the
// processor keeps them, and only the flags of masked x87 exceptions.
constexpr std::uint16_t x87ControlBits = 0x0F3F;
constexpr std::uint16_t x87ControlFixed = 0x0040;
constexpr std::uint16_t x87ExceptionMasks = 0x003F;

// Flags survive only where the control word masks their exception, because a pending unmasked one
// would trap at a later x87 instruction. With control 0x037E, whose bit 0 is clear, flags 0x3F
// become 0x3E.
GameFloatingPoint validFloatingPoint(std::uint32_t mxcsr, std::uint32_t x87Control, std::uint32_t x87Flags) {
    GameFloatingPoint settings;
    settings.mxcsr = mxcsr & 0xFFFFu;
    settings.x87Control = static_cast<std::uint16_t>((x87Control & x87ControlBits) | x87ControlFixed);
    settings.x87Flags = static_cast<std::uint16_t>(x87Flags & settings.x87Control & x87ExceptionMasks);
    return settings;
}

// The first byte of a step.
constexpr std::uint8_t firstAnswerByte = 0xF0;    // 0xF0 Init, 0xF1 UnInit, 0xF2 the create procedures
constexpr std::uint8_t outOfMemoryByte = 0xF3;    // and every byte above it
constexpr std::int64_t outOfMemoryChoices = 4;    // the failing request: the first to the fourth

// The first byte of an argument: how the double is spelled, by its value modulo 4.
enum ArgumentSpelling : std::uint8_t { signedByte, unsignedByte, remarkableValue, rawBits };

// A cursor over bytes it does not own: the buffer must outlive the reader and the pointers it
// hands out. A read either gets its full count or fails and leaves the position where it was.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool take(std::size_t count, const std::uint8_t*& bytes) {
        // The position never passes the size, so this subtraction cannot wrap, whereas adding
        // count to the position could.
        if (size_ - position_ < count) return false;
        bytes = data_ + position_;
        position_ += count;
        return true;
    }
    bool takeByte(std::uint8_t& byte) {
        const std::uint8_t* bytes = nullptr;
        if (!take(1, bytes)) return false;
        byte = *bytes;
        return true;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

// False means the input ended within the argument; the spelling byte may already be consumed, so
// the caller has to give up on the step. The bytes 1, 0xC8 read as 200, but 0, 0xC8 as -56.
bool readArgument(ByteReader& reader, double& value) {
    std::uint8_t spelling = 0;
    const std::uint8_t* bytes = nullptr;
    if (!reader.takeByte(spelling)) return false;
    switch (spelling % 4) {
        case signedByte:
            if (!reader.take(1, bytes)) return false;
            value = static_cast<std::int8_t>(bytes[0]);
            return true;
        case unsignedByte:
            if (!reader.take(1, bytes)) return false;
            value = bytes[0];
            return true;
        case remarkableValue:
            if (!reader.take(1, bytes)) return false;
            value = remarkable[bytes[0] % remarkable.size()];
            return true;
        // Only rawBits is left after the modulo: eight bytes, lowest first whatever the host's
        // byte order, which can spell every double, including NaNs with a payload.
        default: {
            if (!reader.take(sizeof(std::uint64_t), bytes)) return false;
            std::uint64_t bits = 0;
            for (std::size_t i = 0; i < sizeof bits; ++i) bits |= std::uint64_t{bytes[i]} << (8 * i);
            value = std::bit_cast<double>(bits);
            return true;
        }
    }
}

// Four bytes, lowest first: 57 00 07 80 in hex is 0x80070057, which becomes the negative code
// -2147024809.
bool readCode(ByteReader& reader, std::int32_t& code) {
    const std::uint8_t* bytes = nullptr;
    if (!reader.take(4, bytes)) return false;
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i) bits |= std::uint32_t{bytes[i]} << (8 * i);
    code = static_cast<std::int32_t>(bits);
    return true;
}

// Tries the two-byte spellings before the nine-byte one: 200 becomes 1, 0xC8; 300 becomes 2, 30
// from the table; -129 is in neither range nor the table and needs its raw bits.
void writeArgument(std::vector<std::uint8_t>& bytes, double value) {
    // Negative zero is kept out because the integer casts below would lose its sign; it is found
    // in the table instead.
    const bool whole = std::isfinite(value) && std::trunc(value) == value && !(value == 0.0 && std::signbit(value));
    if (whole && value >= -128.0 && value <= 127.0) {
        bytes.insert(bytes.end(), {signedByte, static_cast<std::uint8_t>(static_cast<std::int8_t>(value))});
        return;
    }
    if (whole && value >= 0.0 && value <= 255.0) {
        bytes.insert(bytes.end(), {unsignedByte, static_cast<std::uint8_t>(value)});
        return;
    }
    // Compares bits, not values: with == a NaN would match nothing, and -0.0 would match the 0.0
    // that comes first.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    for (std::size_t i = 0; i < remarkable.size(); ++i) {
        if (std::bit_cast<std::uint64_t>(remarkable[i]) == bits) {
            bytes.insert(bytes.end(), {remarkableValue, static_cast<std::uint8_t>(i)});
            return;
        }
    }
    bytes.push_back(rawBits);
    for (std::size_t i = 0; i < sizeof bits; ++i) bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

// The pointer must point into the vector exportsUnderTest() returns, as the subtraction means
// nothing for a copy of an entry.
std::size_t exportIndex(const ExportUnderTest* target) {
    return static_cast<std::size_t>(target - exportsUnderTest().data());
}

// Indexed by the numeric value of SdkAnswer, and parsing casts the index back, so the order here
// must follow that enumeration.
const std::array<const char*, 3> answerNames = {"init", "uninit", "create"};

// Base 0 lets a word be decimal, hexadecimal or octal: 0x1F80 is 8064 and 010 is 8. The whole word
// must be consumed, so 12x is refused.
bool parseWholeNumber(const std::string& word, long long& number) {
    if (word.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an earlier error would
    // otherwise refuse a good number.
    errno = 0;
    number = std::strtoll(word.c_str(), &end, 0);
    return errno == 0 && end == word.c_str() + word.size();
}

// strtod also reads inf, nan and their negatives, the words spellNumber writes for values without
// digits.
bool parseDouble(const std::string& word, double& number) {
    if (word.empty()) return false;
    char* end = nullptr;
    number = std::strtod(word.c_str(), &end);  // out of range is welcome: 1e999 is an infinity
    return end == word.c_str() + word.size();
}

}  // namespace

// Input that ends early is no error: the result keeps what was complete by then, and a half-read
// step is dropped.
CallSequence decodeSequence(const std::uint8_t* data, std::size_t size) {
    CallSequence sequence;
    ByteReader reader(data, size);
    std::uint8_t byte = 0;
    if (!reader.takeByte(byte)) return sequence;
    // For example 35 gives choice 3, which leaves out the procedure at index 2. Choices above the
    // number of procedures leave the sdk as CallSequence sets it up.
    const unsigned choice = byte % sdkChoices;
    if (choice == absentSdk) sequence.sdk.state = SdkPresence::State::absent;
    else if (choice <= sdkProcedureNames.size()) sequence.sdk = {SdkPresence::State::incomplete, choice - 1u};
    const std::uint8_t* settings = nullptr;
    // With fewer than five bytes left, the floating-point settings keep their defaults and there
    // are no steps.
    if (!reader.take(5, settings)) return sequence;
    const auto word = [](const std::uint8_t* low) { return std::uint32_t{low[0]} | std::uint32_t{low[1]} << 8; };
    sequence.floatingPoint = validFloatingPoint(word(settings), word(settings + 2), settings[4]);

    const std::vector<ExportUnderTest>& exports = exportsUnderTest();
    while (reader.takeByte(byte)) {
        SequenceStep step;
        if (byte < firstAnswerByte) {
            // The modulo makes every byte below 0xF0 name some export. The step keeps a pointer
            // into the vector, not a copy, which is what exportIndex needs later.
            step.target = &exports[byte % exports.size()];
            bool complete = true;
            for (std::size_t i = 0; i < step.target->arity && complete; ++i)
                complete = readArgument(reader, step.arguments[i]);
            if (!complete) break;
        } else if (byte < outOfMemoryByte) {
            step.kind = SequenceStep::Kind::answer;
            // 0xF1 minus 0xF0 is 1, the second SdkAnswer; the branch above bounds the difference
            // to 0 to 2.
            step.answer = static_cast<SdkAnswer>(byte - firstAnswerByte);
            if (!readCode(reader, step.code)) break;
        } else {
            step.kind = SequenceStep::Kind::outOfMemory;
            std::uint8_t failing = 0;
            if (!reader.takeByte(failing)) break;
            // Counts from one: a byte of 6 gives 6 % 4 + 1, the third request.
            step.firstFailing = failing % outOfMemoryChoices + 1;
        }
        sequence.steps.push_back(step);
    }
    return sequence;
}

// Decoding the result gives the same steps, provided the settings are already valid and each
// step's target comes from exportsUnderTest().
std::vector<std::uint8_t> encodeSequence(const CallSequence& sequence) {
    std::vector<std::uint8_t> bytes;
    switch (sequence.sdk.state) {
        case SdkPresence::State::absent: bytes.push_back(absentSdk); break;
        // The 1 makes room for the absent choice at 0; decoding subtracts it again.
        case SdkPresence::State::incomplete: bytes.push_back(static_cast<std::uint8_t>(1 + sequence.sdk.missing)); break;
        case SdkPresence::State::bound: bytes.push_back(boundSdk); break;
    }
    const GameFloatingPoint& settings = sequence.floatingPoint;
    bytes.insert(bytes.end(), {static_cast<std::uint8_t>(settings.mxcsr), static_cast<std::uint8_t>(settings.mxcsr >> 8),
                               static_cast<std::uint8_t>(settings.x87Control),
                               static_cast<std::uint8_t>(settings.x87Control >> 8),
                               static_cast<std::uint8_t>(settings.x87Flags)});
    for (const SequenceStep& step : sequence.steps) {
        switch (step.kind) {
            case SequenceStep::Kind::call:
                // The index has to stay below 0xF0, or decoding would take the byte for an answer
                // or an out-of-memory step.
                bytes.push_back(static_cast<std::uint8_t>(exportIndex(step.target)));
                // No count is written: the decoder learns from the export's arity how many
                // arguments follow.
                for (std::size_t i = 0; i < step.target->arity; ++i) writeArgument(bytes, step.arguments[i]);
                break;
            case SequenceStep::Kind::answer: {
                bytes.push_back(static_cast<std::uint8_t>(firstAnswerByte + static_cast<int>(step.answer)));
                const auto bits = static_cast<std::uint32_t>(step.code);
                for (std::size_t i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
                break;
            }
            case SequenceStep::Kind::outOfMemory:
                // Stored from zero, so the third request is written as 2 and 2 % 4 + 1 restores
                // it.
                bytes.insert(bytes.end(), {outOfMemoryByte, static_cast<std::uint8_t>(step.firstFailing - 1)});
                break;
        }
    }
    return bytes;
}

// The text keeps a NaN's sign but not its payload, so such a value survives exactly only in the
// byte form.
std::string spellNumber(double value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // The shortest decimal that reads back as the same double.
    char text[40];
    // 17 significant digits are enough to restore any double, so the loop ends with an exact
    // spelling. 256 fails as 3e+02 and 2.6e+02 and stops at three digits.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    return text;
}

// Writes what parseSequence reads, with the settings ahead of the steps because the parser refuses
// them later.
std::string describeSequence(const CallSequence& sequence) {
    std::string text;
    switch (sequence.sdk.state) {
        case SdkPresence::State::absent: text = "sdk absent\n"; break;
        case SdkPresence::State::incomplete:
            text = std::string("sdk without ") + sdkProcedureNames[sequence.sdk.missing] + "\n";
            break;
        case SdkPresence::State::bound: text = "sdk bound\n"; break;
    }
    // Default settings get no line, and parsing text without one leaves those same defaults.
    if (const GameFloatingPoint& settings = sequence.floatingPoint; settings != GameFloatingPoint{}) {
        char line[80];
        std::snprintf(line, sizeof line, "floating-point mxcsr 0x%04X x87-control 0x%04X x87-flags 0x%02X\n",
                      static_cast<unsigned>(settings.mxcsr), static_cast<unsigned>(settings.x87Control),
                      static_cast<unsigned>(settings.x87Flags));
        text += line;
    }
    for (const SequenceStep& step : sequence.steps) {
        switch (step.kind) {
            case SequenceStep::Kind::call:
                text += step.target->name;
                for (std::size_t i = 0; i < step.target->arity; ++i) text += " " + spellNumber(step.arguments[i]);
                break;
            case SequenceStep::Kind::answer:
                text += std::string("answer ") + answerNames[static_cast<std::size_t>(step.answer)] + " " +
                        std::to_string(step.code);
                break;
            case SequenceStep::Kind::outOfMemory: text += "out-of-memory " + std::to_string(step.firstFailing); break;
        }
        text += "\n";
    }
    return text;
}

// Stops at the first bad line, returning nothing and naming the line in error; on success error is
// left untouched.
std::optional<CallSequence> parseSequence(const std::string& text, std::string& error) {
    CallSequence sequence;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // A # starts a comment anywhere in a line. Lines left empty are skipped but still counted,
        // so the numbers in messages match the text.
        if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream wordStream(line);
        std::vector<std::string> words;
        for (std::string word; wordStream >> word;) words.push_back(word);
        if (words.empty()) continue;
        const auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(number) + ": " + what;
            return std::nullopt;
        };

        SequenceStep step;
        long long whole = 0;
        if (words[0] == "sdk") {
            // The sdk holds for the whole sequence, not from one step on. A second sdk line ahead
            // of the steps simply replaces the first.
            if (!sequence.steps.empty()) return fail("the sdk comes before every step");
            if (words.size() == 2 && words[1] == "absent") sequence.sdk.state = SdkPresence::State::absent;
            else if (words.size() == 2 && words[1] == "bound") sequence.sdk.state = SdkPresence::State::bound;
            else if (words.size() == 3 && words[1] == "without") {
                std::size_t missing = 0;
                while (missing < sdkProcedureNames.size() && words[2] != sdkProcedureNames[missing]) ++missing;
                if (missing == sdkProcedureNames.size()) return fail("no SDK procedure is called " + words[2]);
                sequence.sdk = {SdkPresence::State::incomplete, missing};
            } else {
                return fail("sdk takes absent, bound or without PROCEDURE");
            }
            continue;
        }
        if (words[0] == "floating-point") {
            long long mxcsr = 0, control = 0, flags = 0;
            // The word count is tested first, and && stops there, so the indexes after it stay
            // within the words.
            const bool spelt = words.size() == 7 && words[1] == "mxcsr" && parseWholeNumber(words[2], mxcsr) &&
                               words[3] == "x87-control" && parseWholeNumber(words[4], control) &&
                               words[5] == "x87-flags" && parseWholeNumber(words[6], flags);
            if (!sequence.steps.empty()) return fail("the floating-point settings come before every step");
            // The ranges are checked before the casts below, which would otherwise cut a large or
            // negative number down to one that looks valid.
            if (!spelt || mxcsr < 0 || mxcsr > 0xFFFF || control < 0 || control > 0xFFFF || flags < 0 || flags > 0xFF)
                return fail("floating-point takes mxcsr WORD x87-control WORD x87-flags BYTE");
            const GameFloatingPoint settings = validFloatingPoint(static_cast<std::uint32_t>(mxcsr),
                                                                  static_cast<std::uint32_t>(control),
                                                                  static_cast<std::uint32_t>(flags));
            // Refuses settings that had to be adjusted instead of changing them silently: an
            // x87-control of 0 would become 0x0040, so it is an error.
            if (settings.mxcsr != mxcsr || settings.x87Control != control || settings.x87Flags != flags)
                return fail("those floating-point settings are not valid: the processor would not keep them");
            sequence.floatingPoint = settings;
            continue;
        }
        if (words[0] == "answer") {
            // If the name is absent, the size test keeps the search from reading words[1] and runs
            // it to the end, which the check below reports.
            std::size_t which = 0;
            while (which < answerNames.size() && (words.size() < 2 || words[1] != answerNames[which])) ++which;
            if (words.size() != 3 || which == answerNames.size() || !parseWholeNumber(words[2], whole) ||
                whole < INT32_MIN || whole > UINT32_MAX)
                return fail("answer takes init, uninit or create and a 32-bit code");
            step.kind = SequenceStep::Kind::answer;
            step.answer = static_cast<SdkAnswer>(which);
            // Signed and unsigned spellings give the same code: -2147024809 and 0x80070057 are
            // equal after the casts.
            step.code = static_cast<std::int32_t>(static_cast<std::uint32_t>(whole));
        } else if (words[0] == "out-of-memory") {
            if (words.size() != 2 || !parseWholeNumber(words[1], whole) || whole < 1 || whole > outOfMemoryChoices)
                return fail("out-of-memory takes the first failing request, 1 to " + std::to_string(outOfMemoryChoices));
            step.kind = SequenceStep::Kind::outOfMemory;
            step.firstFailing = whole;
        } else {
            // Any other first word has to be an export's name.
            step.target = findExportUnderTest(words[0]);
            if (step.target == nullptr) return fail("unknown export " + words[0]);
            // Checked before the arguments are read, so words[i + 1] exists for each i below the
            // arity.
            if (words.size() - 1 != step.target->arity)
                return fail(words[0] + " takes " + std::to_string(step.target->arity) + " arguments");
            for (std::size_t i = 0; i < step.target->arity; ++i)
                if (!parseDouble(words[i + 1], step.arguments[i])) return fail("'" + words[i + 1] + "' is not a number");
        }
        sequence.steps.push_back(step);
    }
    return sequence;
}

}  // namespace kelvix::testing

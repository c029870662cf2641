// A game's floating-point settings as the tests set and read them: the MXCSR, the x87 control
// word and the x87 exception flags, written straight to the registers.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace test {

struct FloatingPointSettings {
    const char* name;
    std::uint32_t mxcsr;
    std::uint16_t x87Control;
    std::uint16_t x87Flags;  // exception flags, stack fault and error summary of the status word

    bool sameAs(const FloatingPointSettings& other) const {
        return mxcsr == other.mxcsr && x87Control == other.x87Control && x87Flags == other.x87Flags;
    }
    std::string describe() const {
        char text[80];
        std::snprintf(text, sizeof text, "MXCSR %04X, x87 control %04X, x87 flags %02X", static_cast<unsigned>(mxcsr),
                      static_cast<unsigned>(x87Control), static_cast<unsigned>(x87Flags));
        return text;
    }
};

inline constexpr std::uint16_t x87FlagBits = 0x00FF;

// Every exception masked, round to nearest, double precision on the x87, no flag raised.
inline constexpr FloatingPointSettings defaultSettings{"default", 0x1F80, 0x027F, 0};

// Some settings games run in. Only masked flags are raised beforehand: an unmasked one would
// trap the game's own next x87 instruction.
inline constexpr FloatingPointSettings gameSettings[] = {
    defaultSettings,
    {"64-bit x87 precision", 0x1F80, 0x037F, 0},
    // invalid, divide-by-zero and overflow unmasked; rounding down; FTZ and DAZ; 24-bit x87;
    // the precision and denormal flags already raised
    {"debug build rounding down with FTZ, DAZ and 24-bit x87", 0xB9E2, 0x0472, 0x0020},
    {"every exception but precision unmasked, rounding toward zero", 0x7000, 0x0F60, 0},
    {"rounding up, the invalid and precision flags already raised", 0x5FA1, 0x0B7F, 0x0021},
};
inline constexpr const FloatingPointSettings& debugBuildSettings = gameSettings[2];

inline FloatingPointSettings currentSettings(const char* name) {
    std::uint32_t mxcsr = 0;
    std::uint16_t control = 0;
    std::uint16_t status = 0;
    asm volatile("stmxcsr %0" : "=m"(mxcsr) : : "memory");
    asm volatile("fnstcw %0" : "=m"(control) : : "memory");
    asm volatile("fnstsw %0" : "=m"(status) : : "memory");
    return {name, mxcsr, control, static_cast<std::uint16_t>(status & x87FlagBits)};
}

inline void applySettings(const FloatingPointSettings& settings) {
    // The x87 takes its flags only with a whole environment (28 bytes: control word, then status word).
    std::uint16_t environment[14] = {};
    asm volatile("fnstenv %0" : "=m"(environment) : : "memory");
    environment[0] = settings.x87Control;
    environment[2] = static_cast<std::uint16_t>((environment[2] & ~x87FlagBits) | settings.x87Flags);
    asm volatile("fldenv %0" : : "m"(environment) : "memory");
    asm volatile("ldmxcsr %0" : : "m"(settings.mxcsr) : "memory");
}

}  // namespace test

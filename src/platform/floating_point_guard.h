// The floating-point environment Kelvix computes in, whatever the game has set: every export makes
// one FloatingPointGuard first. Games unmask exceptions (a debug build traps the NaN where it is
// made), round toward minus infinity or flush denormals; Kelvix's arithmetic is written for every
// exception masked, rounding to nearest and gradual underflow, and takes NaN, infinities and
// divisions by zero from the game as ordinary values. The guard sets that environment for the
// export's body and gives the game back its MXCSR and x87 control word exactly as they were, with
// the exception flags it had and no others, on the SSE side and on the x87 side alike.
//
// When the game already computes as Kelvix does (the usual case) the guard costs a few reads of
// the control registers and one write of the MXCSR, which drops whatever flags the body raised.
#pragma once

#include <cstdint>

#if !defined(__i386__) && !defined(__x86_64__)
#error "FloatingPointGuard knows the x86 floating-point registers only"
#endif

namespace kelvix::platform {

class FloatingPointGuard {
public:
    // MXCSR: every exception masked, round to nearest, no flush-to-zero or denormals-are-zero.
    static constexpr std::uint32_t kelvixMxcsr = 0x1F80u;
    static constexpr std::uint32_t mxcsrFlags = 0x003Fu;
    // x87 control word: every exception masked, round to nearest, 53-bit precision.
    static constexpr std::uint16_t kelvixX87Control = 0x027Fu;
    // The x87 exception flags, the stack fault and the error summary of the status word.
    static constexpr std::uint16_t x87StatusFlags = 0x00FFu;

    // Sets Kelvix's environment. Pass the export's arguments: the compiler does not know that
    // arithmetic depends on the control registers, and could otherwise convert an argument before
    // the environment is set.
    template <class... Arguments>
    explicit FloatingPointGuard(Arguments&... arguments) noexcept {
        std::uint16_t status = 0;
        asm volatile("stmxcsr %0\n\tfnstcw %1\n\tfnstsw %2"
                     : "=m"(gameMxcsr), "=m"(gameX87Control), "=a"(status)
                     :
                     : "memory");
        x87Expected = static_cast<std::uint16_t>(status & x87StatusFlags);
        if ((mxcsrDifference(gameMxcsr) | x87Difference(gameX87Control)) != 0) enterKelvixSettings();
        (keepAfterSetUp(arguments), ...);
    }

    ~FloatingPointGuard() noexcept {
        // The game's own MXCSR, flags included: this also drops every flag the body raised.
        std::uint16_t status = 0;
        asm volatile("ldmxcsr %1\n\tfnstsw %0" : "=a"(status) : "m"(gameMxcsr) : "memory");
        if (((status & x87StatusFlags) ^ x87Expected) != 0) giveBackX87(status);
    }

    FloatingPointGuard(const FloatingPointGuard&) = delete;
    FloatingPointGuard& operator=(const FloatingPointGuard&) = delete;

    // True when an x87 control word needs no change. The x87 does no rounding arithmetic for Kelvix
    // (the runtime's fmod uses its exact remainder, and loads and stores doubles), so 53-bit and
    // 64-bit precision serve alike; 24 bits, another rounding or an unmasked exception do not.
    static constexpr bool x87ComputesAsKelvix(std::uint16_t control) noexcept { return x87Difference(control) == 0; }

private:
    static constexpr std::uint32_t x87MasksRoundingAndPrecisionHigh = 0x0E3Fu;
    // Set in x87Expected when the guard changed the x87 control word: outside the status flags, so
    // that one comparison on leaving finds either.
    static constexpr std::uint16_t x87ControlChanged = 0x0100u;

    // Non-zero when the word differs from Kelvix's in anything that matters.
    static constexpr std::uint32_t mxcsrDifference(std::uint32_t mxcsr) noexcept {
        return (mxcsr & ~mxcsrFlags) ^ kelvixMxcsr;
    }
    static constexpr std::uint32_t x87Difference(std::uint16_t control) noexcept {
        return (control & x87MasksRoundingAndPrecisionHigh) ^ (kelvixX87Control & x87MasksRoundingAndPrecisionHigh);
    }

    static void setMxcsr(std::uint32_t word) noexcept { asm volatile("ldmxcsr %0" : : "m"(word) : "memory"); }
    static void setX87Control(std::uint16_t word) noexcept { asm volatile("fldcw %0" : : "m"(word) : "memory"); }

    [[gnu::noinline, gnu::cold]] void enterKelvixSettings() noexcept {
        if (mxcsrDifference(gameMxcsr) != 0) setMxcsr(kelvixMxcsr);
        if (x87Difference(gameX87Control) != 0) {
            setX87Control(kelvixX87Control);
            x87Expected = static_cast<std::uint16_t>(x87Expected | x87ControlChanged);
        }
    }

    // Puts back the game's x87 control word and, when the body raised any, its exception flags.
    [[gnu::noinline, gnu::cold]] void giveBackX87(std::uint16_t status) const noexcept {
        const auto gameFlags = static_cast<std::uint16_t>(x87Expected & x87StatusFlags);
        if ((status & x87StatusFlags) != gameFlags) {
            restoreX87(gameX87Control, gameFlags);
        } else {
            setX87Control(gameX87Control);
        }
    }

    // An argument held in a register that only comes out of this point, after the set-up.
    static void keepAfterSetUp(double& value) noexcept { asm volatile("" : "+x"(value)); }

    // Puts back the game's control word and exception flags; the x87 can only be given its status
    // word through a whole environment. The stack and its tags stay as they are now.
    [[gnu::noinline, gnu::cold]] static void restoreX87(std::uint16_t control, std::uint16_t status) noexcept {
        // The 28-byte protected-mode layout: control word, then status word, 4 bytes apart.
        std::uint16_t environment[14] = {};
        asm volatile("fnstenv %0" : "=m"(environment) : : "memory");
        environment[0] = control;
        environment[2] = static_cast<std::uint16_t>((environment[2] & ~x87StatusFlags) | (status & x87StatusFlags));
        asm volatile("fldenv %0" : : "m"(environment) : "memory");
    }

    // Written by the constructor's first instruction.
    std::uint32_t gameMxcsr;
    std::uint16_t gameX87Control;
    // The game's x87 exception flags, and x87ControlChanged when the guard changed its control word.
    std::uint16_t x87Expected;
};

}  // namespace kelvix::platform

// The floating-point environment Kelvix computes in, whatever the game has set: every export makes
// one FloatingPointGuard first. Games unmask exceptions (a debug build traps the NaN where it is
// made), round toward minus infinity or flush denormals; Kelvix's arithmetic is written for every
// exception masked, rounding to nearest and gradual underflow, and takes NaN, infinities and
// divisions by zero from the game as ordinary values. The guard sets that environment for the
// export's body and gives the game back its MXCSR and x87 control word exactly as they were, with
// the exception flags it had and no others, on the SSE side and on the x87 side alike, whatever
// ran inside: the vendor's SDK may set its own (a library that sets 24-bit precision as it loads
// breaks a 32-bit game's physics and timers), and the game must never see it.
//
// When the game already computes as Kelvix does (the usual case) the guard costs a few reads of
// the control registers, one write of the MXCSR, which drops whatever flags the body raised, and
// one comparison of the x87 control and status words with the game's on leaving.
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
        gameX87Flags = static_cast<std::uint16_t>(status & x87StatusFlags);
        if ((mxcsrDifference(gameMxcsr) | x87Difference(gameX87Control)) != 0) enterKelvixSettings();
        (keepAfterSetUp(arguments), ...);
    }

    ~FloatingPointGuard() noexcept {
        // The game's own MXCSR, flags included: this also drops every flag the body raised, and
        // whatever the SDK set.
        std::uint16_t status = 0;
        std::uint16_t control = 0;
        asm volatile("ldmxcsr %2\n\tfnstsw %0\n\tfnstcw %1" : "=a"(status), "=m"(control) : "m"(gameMxcsr) : "memory");
        // Whoever changed the x87 control word (the guard itself, or anything the body called),
        // or raised an x87 flag, the game gets its own back.
        if ((control ^ gameX87Control) != 0 || ((status & x87StatusFlags) ^ gameX87Flags) != 0) giveBackX87(status);
    }

    FloatingPointGuard(const FloatingPointGuard&) = delete;
    FloatingPointGuard& operator=(const FloatingPointGuard&) = delete;

    // True when an x87 control word needs no change. The x87 does no rounding arithmetic for Kelvix
    // (the runtime's fmod uses its exact remainder, and loads and stores doubles), so 53-bit and
    // 64-bit precision serve alike; 24 bits, another rounding or an unmasked exception do not.
    static constexpr bool x87ComputesAsKelvix(std::uint16_t control) noexcept { return x87Difference(control) == 0; }

private:
    static constexpr std::uint32_t x87MasksRoundingAndPrecisionHigh = 0x0E3Fu;

    // Non-zero when the word differs from Kelvix's in anything that matters.
    static constexpr std::uint32_t mxcsrDifference(std::uint32_t mxcsr) noexcept {
        return (mxcsr & ~mxcsrFlags) ^ kelvixMxcsr;
    }
    static constexpr std::uint32_t x87Difference(std::uint16_t control) noexcept {
        return (control & x87MasksRoundingAndPrecisionHigh) ^ (kelvixX87Control & x87MasksRoundingAndPrecisionHigh);
    }

    static void setMxcsr(std::uint32_t word) noexcept { asm volatile("ldmxcsr %0" : : "m"(word) : "memory"); }
    static void setX87Control(std::uint16_t word) noexcept { asm volatile("fldcw %0" : : "m"(word) : "memory"); }

    [[gnu::noinline, gnu::cold]] void enterKelvixSettings() const noexcept {
        if (mxcsrDifference(gameMxcsr) != 0) setMxcsr(kelvixMxcsr);
        if (x87Difference(gameX87Control) != 0) setX87Control(kelvixX87Control);
    }

    // Puts back the game's x87 control word and, when they are not the game's, its exception flags.
    [[gnu::noinline, gnu::cold]] void giveBackX87(std::uint16_t status) const noexcept {
        if ((status & x87StatusFlags) != gameX87Flags) {
            restoreX87(gameX87Control, gameX87Flags);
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
    // The game's x87 exception flags, stack fault and error summary.
    std::uint16_t gameX87Flags;
};

}  // namespace kelvix::platform

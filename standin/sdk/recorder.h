// The virtual devices: a stand-in for the vendor's SDK that shows and logs every call it gets, keeps
// them with a copy of each frame for a test that asks, and answers with results a test chooses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "effect_types.h"
#include "virtual_devices.h"

namespace standin {

// What the stand-in keeps of the calls it gets; it answers the same in every mode.
enum class Recording {
    everyCall,   // every call and the effects made, for a test that reads calls(), and what logsAndViews keeps
    logsAndViews,  // what the call log, the frame log and the views need, and no list of the calls: the
                   // stand-in in a game's process, which may display for hours
    lastFrames,  // only each device's last frame and how many effects were shown, in storage of
                 // fixed size: the procedures allocate nothing, for counting Kelvix's allocations
    nothing,     // the procedures answer success at once and keep nothing, for measuring Kelvix alone
};

// The mode a library starts in, and reset() goes back to: each library built from the stand-in
// links the definition it wants (everyCall for the stand-in itself).
extern const Recording startingRecording;

// The mode now: startingRecording until setRecording or reset. Read first by every procedure, and
// in Recording::nothing nothing else is, so it is a plain variable that reading costs one load.
extern Recording currentRecording;
inline Recording recording() { return currentRecording; }
void setRecording(Recording mode);

// In lastFrames: how many effects SetEffect was handed since the last reset, and the frame DEVICE's
// last create that carried colours shows (empty until one came).
std::size_t effectsShown();
std::vector<std::uint32_t> lastFrame(const VirtualDevice& device);

// Called by the procedures in lastFrames: DATA of a create, read as KIND.
void keepFrame(const VirtualDevice& device, EffectData kind, const void* data);
void countShown();

// What the procedures answer. Read from the environment at the first call (KELVIX_STANDIN_INIT,
// KELVIX_STANDIN_UNINIT, KELVIX_STANDIN_CREATE), or set by a test.
struct Answers {
    std::int32_t init = 0;
    std::int32_t unInit = 0;
    std::int32_t create = 0;
};

struct Call {
    std::string procedure;           // "CreateKeyboardEffect", "SetEffect", ...
    std::int32_t effectType = 0;     // create procedures only
    std::vector<std::uint32_t> cells;  // create procedures: the frame the device shows for it, read by its
                                       // effect type; empty when the type carries no colours
    std::uint32_t id = 0;            // the effect identifier made or handed back; 0 when invalid
    std::int32_t result = 0;

    // One line of the call log: "CreateKeyboardEffect(2, 000000FF*132) = 0, id 1", and
    // "CreateMouseEffect(1, no colours) = 0, id 2" for a type that carries none.
    std::string describe() const;
};

Answers& answers();
const std::vector<Call>& calls();

// Forgets every call and frame, and sets the answers back to success and the mode to the starting
// one, ignoring the environment from then on.
void reset();

// The serial number of a newly made effect, from 1; reset() starts again.
std::uint32_t newEffectSerial();

// Called by the procedures: keeps CALL, and writes it to the call log if one is asked for.
void record(Call call);

}  // namespace standin

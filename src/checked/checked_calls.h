// The checked build's one way into every export: checks the call, keeps two threads out of one
// device at a time, runs the shipped export's own body, then checks what it answered. Nothing here
// changes what a call does or sends; a call that overlaps another on its device waits for it, at
// most 1 s. As the process ends the checks stand aside.
#pragma once

#include <cstddef>

namespace kelvix::checked {

// The shipped export's body, given the call's arguments in the table's order.
using ExportBody = double (*)(const double* arguments) noexcept;

// Runs the export at INDEX of the export table with its ARGUMENTS, checked.
double checkedCall(std::size_t index, const double* arguments, ExportBody body) noexcept;

// Kelvix unloading, by FreeLibrary or as the process ends: names an SDK still initialised, and
// counts each kind of mistake that recurred since the last RAZER_FREE. Takes no lock; as the
// process ends (platform/process_end.h), every export runs its body alone.
void reportUnloading() noexcept;

// Gives back what the checks hold. Only as Kelvix alone is unloaded: no call can follow.
void releaseChecks() noexcept;

}  // namespace kelvix::checked

// The service as it misbehaves, chosen by environment variables read at the first call, so that a
// game can be tried against an SDK that is slow, hangs, starts late or restarts:
//   KELVIX_STANDIN_CALL_MS=N       each create, SetEffect and DeleteEffect takes N ms
//   KELVIX_STANDIN_HANG_CREATE=N   the Nth create (from 1) never returns
//   KELVIX_STANDIN_INIT_MS=N       Init takes N ms
//   KELVIX_STANDIN_INIT_HANG=1     Init never returns
//   KELVIX_STANDIN_UNINIT_MS=N     UnInit takes N ms
//   KELVIX_STANDIN_LATE_MS=N       Init answers 1062 (the service is not running) for the first N ms
//                                  after the stand-in was loaded
//   KELVIX_STANDIN_RESTART_AFTER=N after N frames the service restarts: creates answer 1062 until
//                                  Init is called again
#pragma once

#include <cstdint>

namespace standin {

// What the vendor's SDK answers when its service is not running.
inline constexpr std::int32_t serviceNotActive = 1062;

// Called first by each procedure (none of them in Recording::nothing). Each waits or hangs as
// asked; the create and Init ones return serviceNotActive when the service is down, else 0.
std::int32_t beforeCreate();
void beforeSetOrDelete();
std::int32_t beforeInit();
void beforeUnInit();

}  // namespace standin

/*
 * Defines the single lock that every SdkTurn shares.
 */
#include "binding/sdk_turn.h"

namespace kelvix {

// constinit makes it ready before any dynamic initialiser runs.
constinit platform::BoundedLock sdkLock;

}  // namespace kelvix

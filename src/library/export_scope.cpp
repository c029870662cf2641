/*
 * Gives every export one shared set of locks, all starting unheld.
 */
#include "library/export_scope.h"

namespace kelvix {

constinit ExportLocks exportLocks;

}  // namespace kelvix

#include "exports/library.h"

namespace kelvix {

Library library;

}  // namespace kelvix

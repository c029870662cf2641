// kelvix.h as a C++ game includes it: each export of Kelvix's table is declared there, extern "C"
// and cdecl, with exactly the table's arguments, and its KELVIX_PFN_ type is a pointer to it. An
// export added to the table and not to the header fails here by name.
#include "kelvix.h"

#include <type_traits>

#include "interface/export_table.h"

#define KELVIX_CHECK_DECLARED(name, count, arguments)                                                     \
    static_assert(std::is_same_v<decltype(&name), double(KELVIX_CALL*)(KELVIX_EXPORT_PARAMETERS(count, arguments))>, \
                  #name " is not declared with the table's arguments");                                  \
    static_assert(std::is_same_v<KELVIX_PFN_##name, decltype(&name)>, "KELVIX_PFN_" #name " is not its type");
KELVIX_EXPORT_TABLE(KELVIX_CHECK_DECLARED)

#if __cplusplus >= 202002L
// The grid sizes and codes a game reads from the header are the ones Kelvix works with.
#include "binding/chroma_binding.h"
#include "interface/device_table.h"

static_assert(KELVIX_KEYBOARD_ROWS == kelvix::keyboardDevice.rows && KELVIX_KEYBOARD_COLUMNS == kelvix::keyboardDevice.columns);
static_assert(KELVIX_MOUSE_ROWS == kelvix::mouseDevice.rows && KELVIX_MOUSE_COLUMNS == kelvix::mouseDevice.columns);
static_assert(KELVIX_MOUSEPAD_CELLS == kelvix::mousepadDevice.cells());
static_assert(KELVIX_HEADSET_CELLS == kelvix::headsetDevice.cells());
static_assert(KELVIX_SDK_NOT_LOADED == kelvix::sdkNotBoundResult);
#endif

// The functions a game calls: cdecl, double arguments, a double result, names undecorated;
// declared from the table of exports, so that each body must have the table's arguments.
#pragma once

#include "exports/export_table.h"
#include "platform/platform.h"

#define KELVIX_EXPORT extern "C" double KELVIX_CDECL

#define KELVIX_DECLARE_EXPORT(name, count, arguments) KELVIX_EXPORT name(KELVIX_EXPORT_PARAMETERS(count, arguments));
KELVIX_EXPORT_TABLE(KELVIX_DECLARE_EXPORT)
#undef KELVIX_DECLARE_EXPORT

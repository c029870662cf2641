/* The one procedure of <stdio.h> that the examples use, for building them as Microsoft's toolchain
 * would on a machine without the Windows SDK: msvcrt.dll's printf. */
#pragma once
int __cdecl printf(const char* format, ...);

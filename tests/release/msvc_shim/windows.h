/* The one procedure of <windows.h> that game_loop.c uses, for building it as Microsoft's toolchain
 * would on a machine without the Windows SDK. */
#pragma once
__declspec(dllimport) void __stdcall Sleep(unsigned long milliseconds);

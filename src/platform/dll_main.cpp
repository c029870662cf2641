// The DLL's entry point. All set-up happens in static initialisation, before the loader calls this.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }

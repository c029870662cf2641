/* The entry point that the C runtime's start-up code would be: main, then the process ends with
 * its result. msvcrt.dll sets itself up when it is loaded, so printf works without more. */
int main(void);
__declspec(dllimport) void __stdcall ExitProcess(unsigned int code);

/* Tells the linker that the program uses floating point, as the runtime's own objects would. */
int _fltused;

void __cdecl mainCRTStartup(void) { ExitProcess((unsigned int)main()); }

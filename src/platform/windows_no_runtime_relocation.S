// The mingw-w64 runtime's DLL start-up calls _pei386_runtime_relocator, which patches with
// VirtualProtect and VirtualQuery the references to other DLLs' data that the linker left for
// run time ("runtime pseudo relocations"). Kelvix's DLLs are linked with
// --disable-runtime-pseudo-reloc: they have none, and the linker refuses to make one. This
// relocator, which has nothing to do, stands in for the runtime's, which would only bring those
// two procedures into the DLLs' imports.
    .text
#if defined(__i386__)
    .globl __pei386_runtime_relocator
__pei386_runtime_relocator:
#else
    .globl _pei386_runtime_relocator
_pei386_runtime_relocator:
#endif
    ret

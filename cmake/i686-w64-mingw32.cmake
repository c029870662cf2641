# Cross build of the 32-bit Windows DLL, the one that 32-bit games load.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(KELVIX_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

# SSE2 arithmetic everywhere: x87 excess precision would give other bits than the native build.
# A 32-bit game calls us with the stack aligned to 4 bytes only: clang assumes no more for this
# target (its stack alignment is 4 bytes), so every function that keeps SSE values on the stack
# realigns it itself.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "${KELVIX_MINGW_CXX_FLAGS} -msse2 -mfpmath=sse")

# Cross build of the 32-bit Windows DLL with mingw-w64 (posix thread model, which GoogleTest needs).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(KELVIX_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_C_COMPILER ${KELVIX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KELVIX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KELVIX_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KELVIX_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# SSE2 arithmetic everywhere: x87 excess precision would give other bits than the native build.
# A 32-bit game calls us with the stack aligned to 4 bytes only, so every function that keeps SSE
# values on the stack realigns it itself (the default for this target, stated so that it stays).
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse -mincoming-stack-boundary=2")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse -mincoming-stack-boundary=2")
# The runtime goes inside each binary, so kelvix.dll needs nothing beside it but system DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

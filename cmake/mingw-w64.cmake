# What both Windows cross builds share: mingw-w64 with the posix thread model (which GoogleTest
# needs), the runtime linked into every binary, and no link time in any file. The toolchain file of
# each processor sets KELVIX_MINGW_TRIPLE and CMAKE_SYSTEM_PROCESSOR, then includes this one.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${KELVIX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KELVIX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KELVIX_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KELVIX_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# The runtime goes inside each binary, so kelvix.dll needs nothing beside it but system DLLs.
# The linker would stamp each file with the time it was made: two builds of one commit must give the same bytes.
set(KELVIX_MINGW_LINK_FLAGS "-static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${KELVIX_MINGW_LINK_FLAGS}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${KELVIX_MINGW_LINK_FLAGS}")

# Header-only stb and GoogleTest's sources serve every build from the build machine's own packages:
# they are looked for under its prefix too, outside mingw's root.
set(KELVIX_HOST_PREFIX /usr)

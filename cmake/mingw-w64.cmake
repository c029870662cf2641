# What both Windows cross builds share: clang and lld for the mingw-w64 target, with the C++ library,
# the runtime and winpthreads of Debian's mingw-w64 g++ in its posix thread model (which GoogleTest
# needs), the runtime linked into every binary. clang, not g++, because it writes CodeView beside
# DWARF and lld makes a PDB of it: the debug information Microsoft's debuggers, crash tools and
# symbol servers read. The toolchain file of each processor sets KELVIX_MINGW_TRIPLE and
# CMAKE_SYSTEM_PROCESSOR, then includes this one.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER clang-14)
set(CMAKE_C_COMPILER_TARGET ${KELVIX_MINGW_TRIPLE})
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_CXX_COMPILER_TARGET ${KELVIX_MINGW_TRIPLE})
set(CMAKE_ASM_COMPILER clang-14)
set(CMAKE_ASM_COMPILER_TARGET ${KELVIX_MINGW_TRIPLE})
set(CMAKE_RC_COMPILER ${KELVIX_MINGW_TRIPLE}-windres)
# The binary tools that come with the cross compiler: the archiver, and objcopy and objdump for the
# debug files and the tests.
foreach(tool AR RANLIB OBJCOPY OBJDUMP)
  string(TOLOWER ${tool} name)
  find_program(CMAKE_${tool} ${KELVIX_MINGW_TRIPLE}-${name} REQUIRED)
endforeach()

set(CMAKE_FIND_ROOT_PATH /usr/${KELVIX_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# The folder of the posix g++'s own files: libstdc++'s headers, libstdc++, libgcc and crtbegin.o.
# clang 14 does not find it by itself (it cannot read Debian's version folder "12-posix").
if(NOT KELVIX_MINGW_GCC_DIR)
  execute_process(COMMAND ${KELVIX_MINGW_TRIPLE}-gcc-posix -print-libgcc-file-name
                  OUTPUT_VARIABLE libgcc OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  cmake_path(GET libgcc PARENT_PATH KELVIX_MINGW_GCC_DIR)
endif()
# mingw's root as the sysroot: its Windows headers, start files and libraries, and nothing of the
# build machine's own /usr/include, which clang would otherwise search for this target too; before
# them, libstdc++'s headers as the posix g++ searches them.
set(CMAKE_SYSROOT /usr/${KELVIX_MINGW_TRIPLE})
set(KELVIX_MINGW_CXX_FLAGS "-isystem ${KELVIX_MINGW_GCC_DIR}/include/c++ \
-isystem ${KELVIX_MINGW_GCC_DIR}/include/c++/${KELVIX_MINGW_TRIPLE} -isystem ${KELVIX_MINGW_GCC_DIR}/include/c++/backward")
set(CMAKE_CXX_FLAGS_INIT "${KELVIX_MINGW_CXX_FLAGS}")

# lld, with g++'s start and end files and libraries; the runtime goes inside each binary, so
# kelvix.dll needs nothing beside it but system DLLs. libstdc++ of the posix model calls winpthreads.
# lld by its path: Debian's lld-14 has no plain ld.lld, which clang would look for.
find_program(KELVIX_LLD NAMES ld.lld-14 ld.lld REQUIRED)
set(KELVIX_MINGW_LINK_FLAGS "-fuse-ld=lld --ld-path=${KELVIX_LLD} -B${KELVIX_MINGW_GCC_DIR} -L${KELVIX_MINGW_GCC_DIR} \
-static -static-libgcc -static-libstdc++")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${KELVIX_MINGW_LINK_FLAGS}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${KELVIX_MINGW_LINK_FLAGS}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${KELVIX_MINGW_LINK_FLAGS}")
set(CMAKE_CXX_STANDARD_LIBRARIES "-lwinpthread" CACHE STRING "Libraries linked into every C++ binary")
set(CMAKE_C_STANDARD_LIBRARIES "-lwinpthread" CACHE STRING "Libraries linked into every C binary")

# Header-only stb and GoogleTest's sources serve every build from the build machine's own packages:
# they are looked for under its prefix too, outside mingw's root.
set(KELVIX_HOST_PREFIX /usr)

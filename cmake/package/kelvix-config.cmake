# kelvix-config.cmake: find_package(kelvix CONFIG) in a game's CMake project, pointed at the
# unpacked release (kelvix_DIR=<release>/cmake, or <release> on CMAKE_PREFIX_PATH), gives
#
#   kelvix::kelvix   the imported kelvix.dll of the game's bitness: its header folder, its import
#                    library for the game's toolchain (kelvix.lib for Microsoft's and clang-cl,
#                    libkelvix.dll.a for mingw) and the DLL itself, for $<TARGET_RUNTIME_DLLS:game>
#                    or $<TARGET_FILE:kelvix::kelvix>
#
# and sets kelvix_PROCESSOR to x86 or x64. For any other processor (ARM64, say) it stops at configure
# time with a message that says so.
cmake_minimum_required(VERSION 3.21)

if(TARGET kelvix::kelvix)
  return()
endif()

get_filename_component(_kelvix_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

# Kelvix is built for x86 and x64 only. The pointer size below tells the two apart, never an ARM
# game from an x64 one, whose linker would refuse the x64 import library: the processor is checked
# first, by the name the toolchain gives it (Microsoft's compilers and clang-cl give their own, also
# where CMAKE_SYSTEM_PROCESSOR names the machine that builds), then by asking the game's compiler,
# which a toolchain may have given no name at all.
function(_kelvix_require_x86_or_x64)
  set(processor "${CMAKE_SYSTEM_PROCESSOR}")
  foreach(language C CXX)
    if(CMAKE_${language}_COMPILER_ARCHITECTURE_ID)
      set(processor "${CMAKE_${language}_COMPILER_ARCHITECTURE_ID}")
    endif()
  endforeach()
  string(TOLOWER "${processor}" name)
  set(x86_or_x64 TRUE)
  if(NOT name STREQUAL "" AND NOT name MATCHES "^(x86|i[3-6]86|x64|x86_64|amd64|em64t)$")
    set(x86_or_x64 FALSE)
  elseif(CMAKE_C_COMPILER_LOADED OR CMAKE_CXX_COMPILER_LOADED)
    if(CMAKE_C_COMPILER_LOADED)
      set(language C)
    else()
      set(language CXX)
    endif()
    include(CheckSourceCompiles)
    set(CMAKE_REQUIRED_QUIET TRUE)
    set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
    check_source_compiles(${language} [=[
#if !defined(__i386__) && !defined(__x86_64__) && !defined(_M_IX86) && !(defined(_M_X64) && !defined(_M_ARM64EC))
#error "not an x86 or x64 processor"
#endif
int kelvix_processor_check;
]=] kelvix_COMPILER_BUILDS_FOR_X86_OR_X64)
    set(x86_or_x64 ${kelvix_COMPILER_BUILDS_FOR_X86_OR_X64})
  endif()
  if(NOT x86_or_x64)
    if(name STREQUAL "")
      set(processor "another processor")
    endif()
    message(FATAL_ERROR "kelvix: the game is built for ${processor}, and kelvix.dll exists for x86 and x64 only: "
                        "build the game for x86 or x64 to use it")
  endif()
endfunction()
_kelvix_require_x86_or_x64()

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(kelvix_PROCESSOR x64)
elseif(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(kelvix_PROCESSOR x86)
else()
  set(kelvix_FOUND FALSE)
  set(kelvix_NOT_FOUND_MESSAGE "kelvix needs the project's C or C++ compiler enabled before find_package, to tell x86 from x64")
  return()
endif()

# Microsoft's linker (and lld-link) take the COFF import library, mingw's ld its own.
if(MSVC OR CMAKE_C_SIMULATE_ID STREQUAL "MSVC" OR CMAKE_CXX_SIMULATE_ID STREQUAL "MSVC")
  set(_kelvix_import_library "${_kelvix_root}/${kelvix_PROCESSOR}/kelvix.lib")
else()
  set(_kelvix_import_library "${_kelvix_root}/${kelvix_PROCESSOR}/libkelvix.dll.a")
endif()

add_library(kelvix::kelvix SHARED IMPORTED)
set_target_properties(kelvix::kelvix PROPERTIES
  IMPORTED_LOCATION "${_kelvix_root}/${kelvix_PROCESSOR}/kelvix.dll"
  IMPORTED_IMPLIB "${_kelvix_import_library}"
  INTERFACE_INCLUDE_DIRECTORIES "${_kelvix_root}/include")

unset(_kelvix_import_library)
unset(_kelvix_root)

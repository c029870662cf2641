# kelvix-config.cmake: find_package(kelvix CONFIG) in a game's CMake project, pointed at the
# unpacked release (kelvix_DIR=<release>/cmake, or <release> on CMAKE_PREFIX_PATH), gives
#
#   kelvix::kelvix   the imported kelvix.dll of the game's bitness: its header folder, its import
#                    library for the game's toolchain (kelvix.lib for Microsoft's and clang-cl,
#                    libkelvix.dll.a for mingw) and the DLL itself, for $<TARGET_RUNTIME_DLLS:game>
#                    or $<TARGET_FILE:kelvix::kelvix>
#
# and sets kelvix_PROCESSOR to x86 or x64.
cmake_minimum_required(VERSION 3.21)

if(TARGET kelvix::kelvix)
  return()
endif()

get_filename_component(_kelvix_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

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

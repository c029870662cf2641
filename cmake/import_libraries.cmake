# kelvix_import_libraries(TARGET): the import libraries a game links against, beside the DLL.
# libTARGET.dll.a, for mingw, is the linker's own, made from what the DLL exports; TARGET.lib, for
# Microsoft's linker (a COFF import library, as `lib /def` makes), comes from the .def file that the
# DLL is linked with, whichever it is.
# A build of the products alone (BUILD_TESTING off) needs only CMake and the cross compiler: without
# llvm-dlltool it makes no TARGET.lib. Every other build, the release's included, needs it.
if(BUILD_TESTING)
  find_program(KELVIX_LLVM_DLLTOOL NAMES llvm-dlltool llvm-dlltool-14 REQUIRED)
else()
  find_program(KELVIX_LLVM_DLLTOOL NAMES llvm-dlltool llvm-dlltool-14)
endif()

function(kelvix_import_libraries target)
  set_target_properties(${target} PROPERTIES ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  list(FILTER sources INCLUDE REGEX "\\.def$")
  list(LENGTH sources count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${target} is linked with ${count} .def files, not one")
  endif()
  cmake_path(ABSOLUTE_PATH sources BASE_DIRECTORY ${source_dir} OUTPUT_VARIABLE def_file)
  if(NOT KELVIX_LLVM_DLLTOOL)
    message(STATUS "No llvm-dlltool: ${target}.lib, the import library for Microsoft's linker, is not made")
    return()
  endif()

  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(machine i386:x86-64)
  else()
    set(machine i386)
  endif()
  set(library ${CMAKE_BINARY_DIR}/${target}.lib)
  add_custom_command(OUTPUT ${library}
    COMMAND ${KELVIX_LLVM_DLLTOOL} -m ${machine} -D $<TARGET_FILE_NAME:${target}> -d ${def_file} -l ${library}
    DEPENDS ${def_file}
    COMMENT "Import library ${target}.lib for Microsoft's linker"
    VERBATIM)
  add_custom_target(${target}_msvc_import_library ALL DEPENDS ${library})
endfunction()

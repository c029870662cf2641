# Release binaries carry no debug sections: most of them would be the static runtime's, and only add
# weight. kelvix_separate_debug_info(TARGET) keeps a target's instead, in two forms beside it, so that
# a crash address inside it can be turned into a function and a line:
# - TARGET_FILE_BASE_NAME.pdb, for Microsoft's debuggers, crash tools and symbol servers: lld makes
#   it from the CodeView its sources are compiled with (-gcodeview), and the DLL's debug directory
#   names it by its file name, its GUID and its age;
# - TARGET_FILE.debug, for gdb and addr2line: the DWARF (-gdwarf), moved out of the linked binary,
#   which keeps a .gnu_debuglink section naming that file.
#
# Paths in the debug information name the source tree /kelvix (/kelvix/src/exports/..., and
# /kelvix/build/win32/... for the build folders inside it): the files say nothing of where the tree
# was when they were made, so two builds of one commit give the same bytes. An absolute name, so that
# a debugger does not join a file's path to its compile folder's. The compiler and the linker each
# write their own command line into the CodeView, so both are given paths relative to the build
# folder (cmake/relative_paths.sh, as their launcher) and the build folder's name under /kelvix.
foreach(kind EXE SHARED)
  # A build folder configured when the toolchain stripped every release binary keeps that in its cache.
  if(CMAKE_${kind}_LINKER_FLAGS_RELEASE STREQUAL "-s")
    set_property(CACHE CMAKE_${kind}_LINKER_FLAGS_RELEASE PROPERTY VALUE "")
  endif()
endforeach()
file(RELATIVE_PATH KELVIX_BUILD_IN_TREE ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR})
file(RELATIVE_PATH KELVIX_TREE_FROM_BUILD ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR})
string(REGEX REPLACE "/$" "" KELVIX_TREE_FROM_BUILD "${KELVIX_TREE_FROM_BUILD}")
set(KELVIX_DEBUG_BUILD_FOLDER /kelvix/${KELVIX_BUILD_IN_TREE})
foreach(language C CXX)
  set(CMAKE_${language}_COMPILER_LAUNCHER sh ${PROJECT_SOURCE_DIR}/cmake/relative_paths.sh ${PROJECT_SOURCE_DIR}/ ${KELVIX_TREE_FROM_BUILD}/)
  set(CMAKE_${language}_LINKER_LAUNCHER ${CMAKE_${language}_COMPILER_LAUNCHER})
endforeach()
add_compile_options("-ffile-prefix-map=${KELVIX_TREE_FROM_BUILD}=/kelvix" "-ffile-compilation-dir=${KELVIX_DEBUG_BUILD_FOLDER}")
add_link_options("$<$<AND:$<CONFIG:Release>,$<NOT:$<BOOL:$<TARGET_PROPERTY:KELVIX_SEPARATE_DEBUG_INFO>>>>:-s>")

# objcopy stamps a PE file it writes with SOURCE_DATE_EPOCH, or else with the time: the build's own.
set(KELVIX_OBJCOPY ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${KELVIX_TIMESTAMP} ${CMAKE_OBJCOPY})

function(kelvix_separate_debug_info target)
  set_target_properties(${target} PROPERTIES KELVIX_SEPARATE_DEBUG_INFO ON)
  # lld names the PDB after the DLL; the debug directory names it without a folder, as Microsoft's
  # linker does, and the PDB's paths of objects and of the link's folder are under /kelvix.
  target_link_options(${target} PRIVATE "-Wl,--pdb=" "-Wl,--Xlink=-pdbaltpath:$<TARGET_FILE_BASE_NAME:${target}>.pdb"
    "-Wl,--Xlink=-pdbsourcepath:${KELVIX_DEBUG_BUILD_FOLDER}")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${KELVIX_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> $<TARGET_FILE:${target}>.debug
    COMMAND ${KELVIX_OBJCOPY} --strip-all --add-gnu-debuglink=$<TARGET_FILE:${target}>.debug $<TARGET_FILE:${target}>
    WORKING_DIRECTORY $<TARGET_FILE_DIR:${target}>
    VERBATIM)
endfunction()

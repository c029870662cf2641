# Release binaries carry no debug sections: most of them would be the static runtime's, and only add
# weight. kelvix_separate_debug_info(TARGET) keeps a target's (compiled with -g) instead, in TARGET_FILE.debug beside it,
# and strips the binary itself down to what it was, plus a .gnu_debuglink section naming that file,
# so that a crash address inside it can be turned into a function and a line.
#
# Paths in the debug information name the source tree /kelvix (/kelvix/src/exports/..., and
# /kelvix/build/win32/... for the build folders inside it): the files say nothing of where the tree
# was when they were made, so two builds of one commit give the same bytes. An absolute name, so that
# a debugger does not join a file's path to its compile folder's.
# A build folder configured when the toolchain stripped every release binary keeps that in its cache.
foreach(kind EXE SHARED)
  if(CMAKE_${kind}_LINKER_FLAGS_RELEASE STREQUAL "-s")
    set_property(CACHE CMAKE_${kind}_LINKER_FLAGS_RELEASE PROPERTY VALUE "")
  endif()
endforeach()
add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=/kelvix")
add_link_options("$<$<AND:$<CONFIG:Release>,$<NOT:$<BOOL:$<TARGET_PROPERTY:KELVIX_SEPARATE_DEBUG_INFO>>>>:-s>")

# objcopy stamps a PE file it writes with the time, unless SOURCE_DATE_EPOCH gives it one.
set(KELVIX_OBJCOPY ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0 ${CMAKE_OBJCOPY})

function(kelvix_separate_debug_info target)
  set_target_properties(${target} PROPERTIES KELVIX_SEPARATE_DEBUG_INFO ON)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${KELVIX_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> $<TARGET_FILE:${target}>.debug
    COMMAND ${KELVIX_OBJCOPY} --strip-all --add-gnu-debuglink=$<TARGET_FILE:${target}>.debug $<TARGET_FILE:${target}>
    WORKING_DIRECTORY $<TARGET_FILE_DIR:${target}>
    VERBATIM)
endfunction()

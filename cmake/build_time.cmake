# KELVIX_TIMESTAMP: the time every Windows binary of the build carries in its headers, as seconds
# since 1970: SOURCE_DATE_EPOCH when it is set, otherwise the time of the commit built, so that two
# builds of one commit give the same bytes and each version has a time of its own (symbol servers
# index a DLL by its time and size). A tree that is no git checkout, and no SOURCE_DATE_EPOCH,
# gives 0. Both are read when the build is configured; a new commit configures it again.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(KELVIX_TIMESTAMP $ENV{SOURCE_DATE_EPOCH})
else()
  find_program(KELVIX_GIT git)
  set(KELVIX_TIMESTAMP 0)
  if(KELVIX_GIT)
    execute_process(COMMAND ${KELVIX_GIT} -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
                    OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
    if(NOT failed AND commit_time MATCHES "^[0-9]+$")
      set(KELVIX_TIMESTAMP ${commit_time})
    endif()
    # What names the commit: HEAD, the branch it names, and the packed branches.
    execute_process(COMMAND ${KELVIX_GIT} -C ${PROJECT_SOURCE_DIR} symbolic-ref -q HEAD
                    OUTPUT_VARIABLE branch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    foreach(name HEAD ${branch} packed-refs)
      execute_process(COMMAND ${KELVIX_GIT} -C ${PROJECT_SOURCE_DIR} rev-parse --path-format=absolute --git-path ${name}
                      OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
      if(NOT failed AND EXISTS "${path}")
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${path}")
      endif()
    endforeach()
  endif()
endif()
if(NOT KELVIX_TIMESTAMP MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is \"${KELVIX_TIMESTAMP}\", not a number of seconds")
endif()
# The linker writes it into the file header and the debug directory.
add_link_options("-Wl,--Xlink=-timestamp:${KELVIX_TIMESTAMP}")

# kelvix_version_resource(TARGET FILE_NAME DESCRIPTION): gives a Windows binary a version resource
# (product name, version, description, copyright), so that Windows shows what the file is. The version is the
# project's; the description names the processor (KELVIX_PROCESSOR) so that the two DLLs can be told apart.
set(KELVIX_VERSION_RESOURCE_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/version_resource.rc.in)
# The copyright is the licence's own line, so that the two never say different things.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE KELVIX_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
if(NOT KELVIX_COPYRIGHT)
  message(FATAL_ERROR "LICENSE has no \"Copyright ...\" line for the version resources")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)

function(kelvix_version_resource target file_name description)
  set(KELVIX_RESOURCE_FILE_NAME ${file_name})
  set(KELVIX_RESOURCE_DESCRIPTION "${description} (${KELVIX_PROCESSOR})")
  set(KELVIX_RESOURCE_VERSION_NUMBERS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set(KELVIX_RESOURCE_FILE_TYPE VFT_APP)
  else()
    set(KELVIX_RESOURCE_FILE_TYPE VFT_DLL)
  endif()
  set(resource ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  configure_file(${KELVIX_VERSION_RESOURCE_TEMPLATE} ${resource} @ONLY)
  target_sources(${target} PRIVATE ${resource})
endfunction()

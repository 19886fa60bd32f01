# The program's version as a header for code and resource scripts (VivistraVersion.h), made
# from project(VERSION) in the top-level CMakeLists.txt.
set(VIVISTRA_GENERATED_INCLUDE ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/VivistraVersion.h.in
  ${VIVISTRA_GENERATED_INCLUDE}/VivistraVersion.h @ONLY)

add_library(vivistra_version INTERFACE)
target_include_directories(vivistra_version INTERFACE ${VIVISTRA_GENERATED_INCLUDE})

# vivistra_version_info(TARGET DESCRIPTION): gives a Windows program or library the version
# resource of cmake/VersionInfo.rc with this description and the target's file name.
function(vivistra_version_info target description)
  if(NOT WIN32)
    return()
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set(file_type VFT_APP)
  else()
    set(file_type VFT_DLL)
  endif()
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc)
  file(GENERATE OUTPUT ${script} CONTENT
"#define VIVISTRA_FILE_DESCRIPTION \"${description}\"
#define VIVISTRA_FILE_NAME \"$<TARGET_FILE_NAME:${target}>\"
#define VIVISTRA_FILE_TYPE ${file_type}
#include \"VersionInfo.rc\"
")
  target_sources(${target} PRIVATE ${script})
  # Resource scripts are not scanned for includes: name them, so a new version rebuilds them.
  set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS
    "${PROJECT_SOURCE_DIR}/cmake/VersionInfo.rc;${VIVISTRA_GENERATED_INCLUDE}/VivistraVersion.h")
  target_include_directories(${target} PRIVATE
    $<$<COMPILE_LANGUAGE:RC>:${PROJECT_SOURCE_DIR}/cmake;${VIVISTRA_GENERATED_INCLUDE}>)
endfunction()

# The package test's first step (run with cmake -P): packs the programs of BIN_DIR exactly as
# scripts/package packs a release build, then unpacks the zip into UNPACK_DIR as a user would.
include(${SOURCE_DIR}/cmake/MakeReleasePackage.cmake)
file(REMOVE_RECURSE ${UNPACK_DIR})
file(MAKE_DIRECTORY ${UNPACK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${zip} WORKING_DIRECTORY ${UNPACK_DIR}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot unpack ${zip}")
endif()

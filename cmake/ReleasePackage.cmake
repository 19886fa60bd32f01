# The release package of the Windows build: `cmake --build DIR --target release_package`
# writes VIVISTRA_DIST_DIR/vivistra-VERSION-win64.zip (scripts/package builds a tree without
# tests for it). VIVISTRA_PACKAGE_COMMAND is the same packaging with OUT_DIR left to the
# caller (the package test packs the test tree's programs with it).
set(VIVISTRA_DIST_DIR ${CMAKE_BINARY_DIR}/dist CACHE PATH "Where release_package writes the zip")
set(VIVISTRA_PACKAGE_NAME vivistra-${PROJECT_VERSION}-win64)
set(VIVISTRA_PACKAGE_COMMAND ${CMAKE_COMMAND} -DVERSION=${PROJECT_VERSION}
  -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DBIN_DIR=${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
add_custom_target(release_package
  COMMAND ${VIVISTRA_PACKAGE_COMMAND} -DOUT_DIR=${VIVISTRA_DIST_DIR}
          -P ${PROJECT_SOURCE_DIR}/cmake/MakeReleasePackage.cmake
  DEPENDS Vivistra common_res vivistra-scene vivistra-render
  COMMENT "Packing ${VIVISTRA_PACKAGE_NAME}.zip"
  VERBATIM)

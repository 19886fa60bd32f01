# Writes the release package, a zip for Windows users (run with cmake -P):
#   cmake -DVERSION=1.0.0 -DSOURCE_DIR=... -DBIN_DIR=... -DOUT_DIR=... -P MakeReleasePackage.cmake
# It holds the player, common_res.dll, the two tools, the example scenes with their files (not
# their previews), the scene schema, README-windows.txt and the third-party notices, all at
# the top of the zip: the user unzips it into a folder of their own. Writes
# OUT_DIR/vivistra-VERSION-win64.zip; anything missing stops it with a message naming it.
foreach(variable VERSION SOURCE_DIR BIN_DIR OUT_DIR)
  if(NOT DEFINED ${variable} OR "${${variable}}" STREQUAL "")
    message(FATAL_ERROR "MakeReleasePackage.cmake needs -D${variable}=...")
  endif()
endforeach()

set(name vivistra-${VERSION}-win64)
set(zip ${OUT_DIR}/${name}.zip)
set(staging ${OUT_DIR}/${name})

set(programs Vivistra.exe common_res.dll vivistra-scene.exe vivistra-render.exe)
set(schema ${SOURCE_DIR}/res/vivistra-scene.schema.json)
foreach(program IN LISTS programs)
  if(NOT EXISTS ${BIN_DIR}/${program})
    message(FATAL_ERROR "cannot package: ${BIN_DIR}/${program} has not been built")
  endif()
endforeach()
if(NOT EXISTS ${schema})
  message(FATAL_ERROR "cannot package: the scene schema ${schema} is missing "
                      "(vivistra-scene schema > res/vivistra-scene.schema.json makes it)")
endif()

file(REMOVE_RECURSE ${staging})
file(REMOVE ${zip})
file(MAKE_DIRECTORY ${staging})
foreach(program IN LISTS programs)
  file(COPY ${BIN_DIR}/${program} DESTINATION ${staging})
endforeach()
file(COPY ${schema} DESTINATION ${staging})
file(COPY ${SOURCE_DIR}/res/package/THIRD-PARTY-NOTICES.txt DESTINATION ${staging})
file(COPY ${SOURCE_DIR}/res/examples/ DESTINATION ${staging}/examples PATTERN previews EXCLUDE)

# Notepad on older Windows shows a text file with plain line feeds as one line.
file(READ ${SOURCE_DIR}/res/package/README-windows.txt readme)
string(REPLACE "@VERSION@" "${VERSION}" readme "${readme}")
string(REPLACE "\n" "\r\n" readme "${readme}")
file(WRITE ${staging}/README-windows.txt "${readme}")

file(GLOB contents RELATIVE ${staging} ${staging}/*)
list(SORT contents)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip -- ${contents}
  WORKING_DIRECTORY ${staging} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot write ${zip}")
endif()
file(REMOVE_RECURSE ${staging})
message(STATUS "wrote ${zip}")

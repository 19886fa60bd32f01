# Header-only libraries from Debian's packages. The Windows build must not see /usr/include
# as a whole (its C headers would shadow mingw-w64's), so each library's own folder is linked
# into a private include folder.
set(VIVISTRA_THIRD_PARTY_INCLUDE ${CMAKE_BINARY_DIR}/third_party/include)
file(MAKE_DIRECTORY ${VIVISTRA_THIRD_PARTY_INCLUDE})
if(NOT EXISTS ${VIVISTRA_THIRD_PARTY_INCLUDE}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${VIVISTRA_THIRD_PARTY_INCLUDE}/nlohmann SYMBOLIC)
endif()

add_library(vivistra_json INTERFACE)
target_include_directories(vivistra_json SYSTEM INTERFACE ${VIVISTRA_THIRD_PARTY_INCLUDE})

# stb_image decodes pictures; stb_image_write makes test fixtures. One of our files compiles
# the implementation.
if(NOT EXISTS ${VIVISTRA_THIRD_PARTY_INCLUDE}/stb)
  file(CREATE_LINK /usr/include/stb ${VIVISTRA_THIRD_PARTY_INCLUDE}/stb SYMBOLIC)
endif()

add_library(vivistra_stb INTERFACE)
target_include_directories(vivistra_stb SYSTEM INTERFACE ${VIVISTRA_THIRD_PARTY_INCLUDE})

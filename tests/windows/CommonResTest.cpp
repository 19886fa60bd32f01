// The shared resource library loads as a resource-only module and carries its resources.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// The library sits beside the programs of the build, as it does beside the player.
std::wstring LibraryPath() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring directory(path);
  return directory.substr(0, directory.find_last_of(L"\\/") + 1) + L"common_res.dll";
}

TEST(CommonRes, LoadsAsDataAndHasItsVersionResource) {
  HMODULE library = LoadLibraryExW(LibraryPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(nullptr, library) << "error " << GetLastError();
  EXPECT_NE(nullptr, FindResourceW(library, MAKEINTRESOURCEW(VS_VERSION_INFO), MAKEINTRESOURCEW(16)));
  FreeLibrary(library);
}

TEST(CommonRes, LoadsAsAnOrdinaryLibrary) {
  // The player loads it with LoadLibrary; a resource-only DLL must still be a valid image.
  HMODULE library = LoadLibraryW(LibraryPath().c_str());
  ASSERT_NE(nullptr, library) << "error " << GetLastError();
  FreeLibrary(library);
}

TEST(CommonRes, CarriesTheSpritesAndTheFireflyPackage) {
  HMODULE library = LoadLibraryExW(LibraryPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(nullptr, library) << "error " << GetLastError();
  for (WORD id = 120; id <= 132; ++id) {
    HRSRC resource = FindResourceW(library, MAKEINTRESOURCEW(id), L"DDS");
    ASSERT_NE(nullptr, resource) << id;
    const DWORD size = SizeofResource(library, resource);
    const auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(library, resource)));
    ASSERT_GT(size, 8u) << id;
    if (id < 132) {
      EXPECT_EQ(0, std::memcmp(bytes, "\x89PNG", 4)) << id;
    } else {
      std::int32_t frameTimes = 0;
      std::memcpy(&frameTimes, bytes, 4);
      EXPECT_EQ(3, frameTimes) << "the package opens with its frame times";
    }
  }
  FreeLibrary(library);
}

}  // namespace

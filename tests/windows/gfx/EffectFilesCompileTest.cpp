// Every effect file the image effects use compiles on the real device with all its techniques:
// the shared library's (by its resource script) and the example's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PixelDevice.h"
#include "gfx/Effect.h"
#include "gfx/EffectFile.h"
#include "resources/CommonResFiles.h"

namespace {

std::string Text(const std::filesystem::path& file) {
  const std::vector<std::byte> bytes = resources::testing::FileBytes(file);
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

TEST(EffectFiles, EveryEffectFileCompilesWithAllItsTechniques) {
  auto pixels = gfxtest::PixelDevice::Create(64, 64);
  ASSERT_NE(nullptr, pixels) << "no Direct3D 9 device";
  std::vector<std::filesystem::path> files;
  for (const auto& [id, path] : resources::testing::CommonResEffectTable()) files.push_back(path);
  ASSERT_EQ(15u, files.size()) << "63, 75 to 78, 88, 90 to 92, 97, 99, 102, 103, 150, 151";
  for (const char* name : {"rotation.fx", "waterfall.fx", "bend.fx"}) {
    files.push_back(std::filesystem::path(VIVISTRA_SOURCE_DIR) / "res" / "examples" / "effects" / name);
  }
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    const std::string source = Text(file);
    std::string error;
    const auto parsed = gfx::EffectFile::Parse(source, error);
    ASSERT_TRUE(parsed) << error;
    const auto effect = pixels->device().CreateEffect(source);
    ASSERT_NE(nullptr, effect) << "does not compile (VIVISTRA_DEBUG_LOG=1 shows why)";
    // Image effects have a local and a full-screen technique; the explosion, the heat haze and
    // the plant have only their own.
    const bool single = file.filename() == "explosion.fx" || file.filename() == "heat-haze.fx" ||
                        file.filename() == "plant.fx";
    EXPECT_GE(parsed->techniques().size(), single ? 1u : 2u);
    for (const auto& technique : parsed->techniques()) {
      EXPECT_TRUE(effect->SetTechnique(technique.name)) << technique.name;
      EXPECT_EQ(technique.passes.size(), effect->Begin()) << technique.name;
      effect->End();
    }
  }
}

}  // namespace

// A scene from res/ as the player plays it: compiled, loaded with the shared library on a
// recording device, and the slides' runtime objects built.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "../resources/CommonResFiles.h"
#include "gfx/recording/RecordingDevice.h"
#include "player/DS_SlideContainer.h"
#include "player/DS_SlideShow_Light.h"
#include "player/DocumentLoading.h"
#include "resources/DS_DocResManager.h"
#include "resources/RenderContext.h"
#include "resources/RenderDevice.h"
#include "tools/scene/SceneTranscoder.h"

class ExampleSceneFixture : public ::testing::Test {
 protected:
  explicit ExampleSceneFixture(std::uint32_t width = 800, std::uint32_t height = 600)
      : device(width, height) {
    resources::TheRenderContext() = resources::RenderContext();
    resources::SetRenderDevice(&device);
    resources::testing::AddCommonRes(*libraries);
  }
  ~ExampleSceneFixture() override {
    root.reset();
    DS_DocResManager::SetCurrent(nullptr);
    resources::SetRenderDevice(nullptr);
  }

  // A scene file under res/, e.g. "examples/particles.json".
  static std::filesystem::path ResFile(const std::filesystem::path& relative) {
    return std::filesystem::path(VIVISTRA_SOURCE_DIR) / "res" / relative;
  }

  // Compiles the scene, loads it with the library and builds the slides' runtime objects.
  void Load(const std::filesystem::path& scene) {
    std::ifstream in(scene);
    const auto document = scene::CompileScene(nlohmann::json::parse(in), scene.parent_path());
    root = LoadDocument(document, libraries);
    for (const auto& slide : root->slides) slide->BuildRuntime();
  }

  // The slide's runtime objects of one kind, in drawing order.
  template <class T>
  static std::vector<T*> ObjectsOf(const DS_SlideContainer& slide) {
    std::vector<T*> objects;
    for (const auto& object : slide.runtimeObjects) {
      if (auto* typed = dynamic_cast<T*>(object.get())) objects.push_back(typed);
    }
    return objects;
  }

  gfx::recording::RecordingDevice device;
  std::shared_ptr<resources::testing::MemoryLibraries> libraries =
      std::make_shared<resources::testing::MemoryLibraries>();
  std::unique_ptr<DS_SlideShow_Light> root;
};

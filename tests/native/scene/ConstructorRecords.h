// Constructor records as a scene writes them: compiled into a one-slide document, read back,
// and dumped then compiled again, for the tests of each family of stored records.
#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include "player/DS_SlideContainer.h"
#include "player/DS_SlideShow_Light.h"
#include "player/DocumentLoading.h"
#include "tools/scene/SceneTranscoder.h"

namespace records {

using nlohmann::json;

// A document of one slide holding these constructors.
inline std::vector<std::uint8_t> Compile(const json& constructors) {
  return scene::CompileScene(json{{"root", {{"slides", {{{"objectConstructors", constructors}}}}}}}, ".");
}

// The document's only constructor; null when the slide holds none or several.
inline std::shared_ptr<DS_ABObj_Constructor> ReadOne(const std::vector<std::uint8_t>& document) {
  DocumentParts parts = ReadDocumentParts(document);
  const auto& constructors = parts.root->slides.at(0)->objectConstructors;
  return constructors.size() == 1 ? constructors[0] : nullptr;
}

// The document dumped to a scene and that scene compiled again: equal bytes mean nothing
// stored was lost or changed on the way.
inline std::vector<std::uint8_t> DumpAndCompile(const std::vector<std::uint8_t>& document) {
  const scene::DumpedScene dumped = scene::DumpDocument(document, "records.files");
  return scene::CompileScene(json::parse(dumped.scene.dump(2)), ".");
}

template <class T>
const T& As(const std::shared_ptr<DS_ABObj_Constructor>& constructor) {
  const T* typed = dynamic_cast<const T*>(constructor.get());
  if (!typed) throw std::runtime_error("not the class asked for");
  return *typed;
}

}  // namespace records

// Reading the wallpaper document: the format header, the root slide show and the resource
// manager, which becomes the process-wide manager.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "player/DS_SlideShow_Light.h"
#include "resources/DS_DocResManager.h"
#include "resources/ResourceLibrary.h"

struct DocumentParts {
  std::unique_ptr<DS_SlideShow_Light> root;
  std::unique_ptr<DS_DocResManager> manager;
};

// DocumentError (with the byte offset) when the bytes are empty, end early or name an
// unknown class.
DocumentParts ReadDocumentParts(std::span<const std::uint8_t> bytes);

// Reads the document, starts its manager's run time on the render device with those
// libraries, installs it as the current manager and returns the root.
std::unique_ptr<DS_SlideShow_Light> LoadDocument(std::span<const std::uint8_t> bytes,
                                                 std::shared_ptr<resources::LibraryOpener> libraries);

// Reading the document's two records through their descriptions.
#include "player/DocumentLoading.h"

#include "document/DocumentLoader.h"
#include "document/StreamFieldReader.h"

namespace {

// The record's stored version is pushed before Describe, so that its description can branch on
// that version through the visitor.
void ReadBody(DS_IOF_Virtual& stream, const ClassHeader& header, DescribedItem& object) {
  StreamFieldReader reader(stream);
  reader.PushVersion(header.version);
  object.Describe(reader);
}

}  // namespace

// Both parts exist before reading starts: the first callback reads its record into the root, the
// second into the manager.
DocumentParts ReadDocumentParts(std::span<const std::uint8_t> bytes) {
  DocumentParts parts{std::make_unique<DS_SlideShow_Light>(), std::make_unique<DS_DocResManager>()};
  document::LoadDocumentBytes(
      bytes,
      [&](DS_IOF_Virtual& stream, const ClassHeader& header) { ReadBody(stream, header, *parts.root); },
      [&](DS_IOF_Virtual& stream, const ClassHeader& header) { ReadBody(stream, header, *parts.manager); });
  return parts;
}

std::unique_ptr<DS_SlideShow_Light> LoadDocument(std::span<const std::uint8_t> bytes,
                                                 std::shared_ptr<resources::LibraryOpener> libraries) {
  // If reading throws, the process-wide manager is never replaced; only a fully read manager is
  // started and then installed.
  DocumentParts parts = ReadDocumentParts(bytes);
  parts.manager->StartRuntime(std::move(libraries));
  DS_DocResManager::SetCurrent(std::move(parts.manager));
  return std::move(parts.root);
}

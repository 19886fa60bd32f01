// Both directions between documents and scene files, through the classes' descriptions.
#include "tools/scene/SceneTranscoder.h"

#include "document/ClassRegistrations.h"
#include "document/DS_IOF_R.h"
#include "document/DescribedItem.h"
#include "document/DocumentError.h"
#include "document/DocumentWriter.h"
#include "document/FieldTee.h"
#include "document/ResourceBuffer.h"
#include "document/StreamFieldReader.h"
#include "document/StreamFieldWriter.h"
#include "tools/scene/JsonSceneReader.h"
#include "tools/scene/SceneDocument.h"
#include "tools/scene/SceneError.h"

namespace scene {

DumpedScene DumpDocument(const std::vector<std::uint8_t>& bytes, const std::string& filesFolder) {
  document::RegisterDocumentClasses();
  if (bytes.empty()) throw DocumentError("the document is empty", 0);
  ResourceBuffer buffer(bytes.data(), bytes.size());
  DS_IOF_R<ResourceBuffer> stream(&buffer);
  // Empty texts stay empty here, so that compiling the scene writes back what was stored.
  StreamFieldReader reader(stream, StreamFieldReader::EmptyStrings::ReadAsEmpty);
  JsonSceneWriter writer(filesFolder);
  FieldTee tee(reader, writer);
  DocumentScaffold document;
  DescribeDocument(tee, document);
  if (buffer.Remaining() != 0) throw DocumentError("unexpected bytes after the document", buffer.Offset());
  return {writer.Scene(), std::move(writer.Files())};
}

namespace {

// Describes the whole scene through `fields`, which reads from `reader`, and returns every
// problem the reader met, the one that stopped it last.
std::vector<std::string> ReadScene(JsonSceneReader& reader, FieldVisitor& fields) {
  DocumentScaffold document;
  try {
    DescribeDocument(fields, document);
    reader.Finish();
  } catch (const SceneError& error) {
    std::vector<std::string> problems = reader.Problems();
    problems.push_back(error.what());
    return problems;
  }
  return reader.Problems();
}

}  // namespace

std::vector<std::uint8_t> CompileScene(const nlohmann::json& scene,
                                       const std::filesystem::path& sceneFolder) {
  document::RegisterDocumentClasses();
  JsonSceneReader reader(scene, sceneFolder);
  DocumentWriter bytes;
  StreamFieldWriter writer(bytes);
  FieldTee tee(reader, writer);
  const std::vector<std::string> problems = ReadScene(reader, tee);
  if (!problems.empty()) {
    std::string lines;
    for (const std::string& problem : problems) lines += (lines.empty() ? "" : "\n") + problem;
    throw SceneError(lines);
  }
  return bytes.bytes();
}

// The reader alone, without a document to write, may skip a record of an unknown class and
// go on with the rest.
std::vector<std::string> CheckScene(const nlohmann::json& scene, const std::filesystem::path& sceneFolder) {
  document::RegisterDocumentClasses();
  JsonSceneReader reader(scene, sceneFolder);
  return ReadScene(reader, reader);
}

}  // namespace scene

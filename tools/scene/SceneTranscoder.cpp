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
#include "player/DS_SlideShow_Light.h"
#include "resources/DS_DocResManager.h"
#include "tools/scene/JsonSceneReader.h"

namespace scene {
namespace {

// The whole document: the format header, the root record and the resource manager record.
struct DocumentScaffold {
  base::ds_string header = u"KVR v 4.0.0";
  DS_SlideShow_Light root;
  DS_DocResManager manager;
};

void DescribeDocument(FieldVisitor& fields, DocumentScaffold& document) {
  fields.String("header", document.header);
  fields.BeginGroup("root");
  document::DescribeRecord(fields, document.root);
  fields.EndGroup();
  fields.BeginGroup("resources");
  document::DescribeRecord(fields, document.manager);
  fields.EndGroup();
}

}  // namespace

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

std::vector<std::uint8_t> CompileScene(const nlohmann::json& scene,
                                       const std::filesystem::path& sceneFolder) {
  document::RegisterDocumentClasses();
  JsonSceneReader reader(scene, sceneFolder);
  DocumentWriter bytes;
  StreamFieldWriter writer(bytes);
  FieldTee tee(reader, writer);
  DocumentScaffold document;
  DescribeDocument(tee, document);
  reader.Finish();
  return bytes.bytes();
}

}  // namespace scene

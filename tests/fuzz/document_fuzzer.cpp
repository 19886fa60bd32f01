// Fuzzes the document reader: arbitrary bytes read as any mix of values, and as the player's
// whole document, end in DocumentError or succeed, never crash; and every value read survives a
// write and a second read unchanged. A document that reads also builds its slides' runtime
// objects on a recording device and moves and draws them for a few frames.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "document/ClassHeader.h"
#include "document/CompositeEncodings.h"
#include "document/DS_IOF_R.h"
#include "document/DocumentError.h"
#include "document/DocumentLoader.h"
#include "document/DocumentWriter.h"
#include "document/ResourceBuffer.h"
#include "gfx/recording/RecordingDevice.h"
#include "player/DocumentLoading.h"
#include "resources/RenderContext.h"
#include "resources/RenderDevice.h"

namespace {

// Writes a value with `write`, reads it back into a fresh value with `read`, and aborts when
// the two differ.
template <class T, class Write, class Read>
void CheckRoundTrip(const T& value, Write write, Read read) {
  DocumentWriter writer;
  write(writer, value);
  ResourceBuffer buffer(writer.bytes().data(), writer.bytes().size());
  DS_IOF_R<ResourceBuffer> reader(&buffer);
  T again{};
  read(reader, again);
  if (!(again == value) || buffer.Remaining() != 0) std::abort();
}

// One value of the kind the selector byte picks.
void ReadOne(DS_IOF_Virtual& stream, std::uint8_t selector) {
  switch (selector % 8) {
    case 0: {
      base::ds_string text;
      stream.ReadString(&text);
      CheckRoundTrip(
          text, [](DS_IOF_Virtual& s, const base::ds_string& v) { s.WriteString(&v); },
          [](DS_IOF_Virtual& s, base::ds_string& v) { s.ReadString(&v); });
      break;
    }
    case 1: {
      DocBuffer buffer;
      stream.ReadBuffer(&buffer);
      CheckRoundTrip(
          buffer, [](DS_IOF_Virtual& s, const DocBuffer& v) { s.WriteBuffer(&v); },
          [](DS_IOF_Virtual& s, DocBuffer& v) { s.ReadBuffer(&v); });
      break;
    }
    case 2: {
      DocFileData file;
      stream.ReadFileData(&file);
      CheckRoundTrip(
          file, [](DS_IOF_Virtual& s, const DocFileData& v) { s.WriteFileData(&v); },
          [](DS_IOF_Virtual& s, DocFileData& v) { s.ReadFileData(&v); });
      break;
    }
    case 3: {
      const ClassHeader header = document::ReadClassHeader(stream);
      CheckRoundTrip(header, document::WriteClassHeader,
                     [](DS_IOF_Virtual& s, ClassHeader& v) { v = document::ReadClassHeader(s); });
      break;
    }
    case 4: {
      const base::Guid guid = document::ReadGuid(stream);
      CheckRoundTrip(guid, document::WriteGuid,
                     [](DS_IOF_Virtual& s, base::Guid& v) { v = document::ReadGuid(s); });
      break;
    }
    case 5:
      document::ReadFloatVector(stream);
      break;
    case 6: {
      const std::vector<DocFileData> files = document::ReadFileDataVector(stream);
      CheckRoundTrip(
          files, document::WriteFileDataVector,
          [](DS_IOF_Virtual& s, std::vector<DocFileData>& v) { v = document::ReadFileDataVector(s); });
      break;
    }
    default: {
      DocPoint point;
      std::int64_t stamp = 0;
      stream.ReadPoint(&point);
      stream.ReadInt64(&stamp);
      break;
    }
  }
}

// No resource library opens: pictures come only from the document.
class NoLibraries final : public resources::LibraryOpener {
 public:
  resources::ResourceLibraryPtr Open(std::u16string_view) override { return nullptr; }
};

// Every slide builds its objects, becomes current, and moves and draws a few frames.
void PlayDocument(DocumentParts parts) {
  gfx::recording::RecordingDevice device;
  resources::SetRenderDevice(&device);
  resources::TheRenderContext() = resources::RenderContext();
  parts.manager->StartRuntime(std::make_shared<NoLibraries>());
  DS_DocResManager::SetCurrent(std::move(parts.manager));
  for (const auto& slide : parts.root->slides) {
    if (!slide) continue;
    slide->BuildRuntime();
    slide->Activate();
    for (float seconds : {0.0f, 0.04f, 0.3f, 0.25f}) {
      slide->FrameMove(seconds);
      if (device.BeginScene()) {
        slide->Render(0);
        device.EndScene();
      }
    }
    slide->Deactivate();
  }
  parts.root.reset();
  DS_DocResManager::SetCurrent(nullptr);
  resources::SetRenderDevice(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ResourceBuffer buffer(data, size);
  DS_IOF_R<ResourceBuffer> reader(&buffer);
  try {
    while (buffer.Remaining() > 0) {
      char selector = 0;
      reader.ReadChar(&selector);
      ReadOne(reader, static_cast<std::uint8_t>(selector));
    }
  } catch (const DocumentError&) {
  }

  // The same bytes as a whole document whose two records hold lists of embedded files.
  const auto readFiles = [](DS_IOF_Virtual& stream, const ClassHeader&) {
    document::ReadFileDataVector(stream);
  };
  try {
    document::LoadDocumentBytes(std::span(data, size), readFiles, readFiles);
  } catch (const DocumentError&) {
  }

  // The same bytes as the player's wallpaper: the slide show and the resource manager.
  DocumentParts parts;
  try {
    parts = ReadDocumentParts(std::span(data, size));
  } catch (const DocumentError&) {
    return 0;
  }
  PlayDocument(std::move(parts));
  return 0;
}

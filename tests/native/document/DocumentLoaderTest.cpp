// Reading a whole document: header, root record, manager record, and nothing past the end.
#include "document/DocumentLoader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "document/ClassHeader.h"
#include "document/DocumentError.h"
#include "document/DocumentWriter.h"

namespace document {
namespace {

// A document whose root body is one int (a slide count) and whose manager body is a string.
std::vector<std::uint8_t> SmallDocument() {
  // Builds the layout the loader walks: a header string, then the root's class header and body,
  // then the manager's class header and body.
  DocumentWriter writer;
  const base::ds_string header = u"KVR v 4.0.0";
  const std::int32_t slideCount = 0;
  const base::ds_string managerField = u"images";
  writer.WriteString(&header);
  WriteClassHeader(writer, {u"DS_SlideShow_Light", 1});
  writer.WriteInt(&slideCount);
  WriteClassHeader(writer, {u"DS_DocResManager", 3});
  writer.WriteString(&managerField);
  return writer.bytes();
}

struct Seen {
  std::vector<std::string> events;
};

// Passes two callbacks to LoadDocumentBytes, one for the root body and one for the manager body.
// Each callback reads exactly its own body and records the class name, version and value it saw.
// The tests compare the return value with the byte count, as the position the loader reached.
std::size_t Load(const std::vector<std::uint8_t>& bytes, Seen& seen) {
  return LoadDocumentBytes(
      bytes,
      [&](DS_IOF_Virtual& stream, const ClassHeader& header) {
        std::int32_t slideCount = -1;
        stream.ReadInt(&slideCount);
        seen.events.push_back("root " + base::Utf16ToUtf8(header.name) + " v" +
                              std::to_string(header.version) + " slides " + std::to_string(slideCount));
      },
      [&](DS_IOF_Virtual& stream, const ClassHeader& header) {
        base::ds_string field;
        stream.ReadString(&field);
        seen.events.push_back("manager " + base::Utf16ToUtf8(header.name) + " v" +
                              std::to_string(header.version) + " " + base::Utf16ToUtf8(field));
      });
}

// The loader must call the root callback before the manager callback and end on the last byte of
// the document.
TEST(DocumentLoader, ReadsHeaderRootAndManagerToTheLastByte) {
  const auto bytes = SmallDocument();
  Seen seen;
  EXPECT_EQ(bytes.size(), Load(bytes, seen));
  EXPECT_EQ(
      (std::vector<std::string>{"root DS_SlideShow_Light v1 slides 0", "manager DS_DocResManager v3 images"}),
      seen.events);
}

// Every prefix shorter than the whole document, including zero bytes, must throw DocumentError
// rather than load as a complete document.
TEST(DocumentLoader, EmptyOrCutOffDocumentIsAFormatError) {
  const auto whole = SmallDocument();
  for (std::size_t length = 0; length < whole.size(); ++length) {
    const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
    Seen seen;
    EXPECT_THROW(Load(cut, seen), DocumentError) << length << " bytes";
  }
}

}  // namespace
}  // namespace document

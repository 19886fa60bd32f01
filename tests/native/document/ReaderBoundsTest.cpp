// The reader knows where the data ends: a cut-off document or a bogus length fails with
// DocumentError, never a read past the end or an allocation for data that is not there.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ByteReader.h"
#include "document/ClassHeader.h"
#include "document/CompositeEncodings.h"
#include "document/DocumentError.h"
#include "document/DocumentWriter.h"

namespace document {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One of everything, in a fixed order, so any prefix cuts some value short.
Bytes SmallStream() {
  DocumentWriter writer;
  const base::ds_string name = u"Slide 0";
  // This 300-unit string takes the 16-bit length form, alongside the one-byte form used by "Slide
  // 0".
  const base::ds_string longName(300, u'x');
  const std::int64_t stamp = 6;
  const float real = 1.5f;
  const DocPoint point{3, 4};
  const std::int32_t integer = -1;
  const std::uint32_t uinteger = 2;
  const char character = 'c';
  const bool flag = true;
  DocBuffer buffer;
  buffer.bytes = {1, 2};
  DocFileData file;
  file.libraryName = u"lib";
  file.bytes = {3};
  file.name = u"f";
  writer.WriteString(&name);
  writer.WriteString(&longName);
  writer.WriteInt64(&stamp);
  writer.WriteFloat(&real);
  writer.WritePoint(&point);
  writer.WriteInt(&integer);
  writer.WriteUInt(&uinteger);
  writer.WriteChar(&character);
  writer.WriteBool(&flag);
  writer.WriteULong(&uinteger);
  writer.WriteBuffer(&buffer);
  writer.WriteFileData(&file);
  WriteClassHeader(writer, {u"DS_SlideContainer", 2});
  WriteFloatVector(writer, {0.25f, 0.5f});
  WriteFileDataVector(writer, {file});
  WriteGuid(writer, base::Guid{});
  return writer.bytes();
}

// Reads the values in exactly the order SmallStream writes them. A change to one of the two
// functions must be made in the other too, or every later read falls out of step.
void ReadSmallStream(DS_IOF_Virtual& stream) {
  base::ds_string text;
  std::int64_t int64 = 0;
  float real = 0;
  DocPoint point;
  std::int32_t integer = 0;
  std::uint32_t uinteger = 0;
  char character = 0;
  bool flag = false;
  DocBuffer buffer;
  DocFileData file;
  stream.ReadString(&text);
  stream.ReadString(&text);
  stream.ReadInt64(&int64);
  stream.ReadFloat(&real);
  stream.ReadPoint(&point);
  stream.ReadInt(&integer);
  stream.ReadUInt(&uinteger);
  stream.ReadChar(&character);
  stream.ReadBool(&flag);
  stream.ReadULong(&uinteger);
  stream.ReadBuffer(&buffer);
  stream.ReadFileData(&file);
  ReadClassHeader(stream);
  ReadFloatVector(stream);
  ReadFileDataVector(stream);
  ReadGuid(stream);
}

// First the whole stream must read through to its last byte. Then every prefix, from 0 bytes up to
// one byte short, must throw DocumentError with code 0x8200000B and an offset no later than the
// cut.
TEST(ReaderBounds, EveryTruncationFailsWithDocumentError) {
  const Bytes whole = SmallStream();
  {
    ByteReader reader(whole);
    ReadSmallStream(reader.stream());
    EXPECT_EQ(whole.size(), reader.offset());
  }
  for (std::size_t length = 0; length < whole.size(); ++length) {
    ByteReader reader(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)));
    try {
      ReadSmallStream(reader.stream());
      ADD_FAILURE() << "a stream cut to " << length << " bytes was read whole";
    } catch (const DocumentError& error) {
      EXPECT_LE(error.offset(), length);
      EXPECT_EQ(0x8200000Bu, error.code());
    }
  }
}

TEST(ReaderBounds, HugeLengthsAndCountsFailBeforeAllocating) {
  // Each stores a length or count of billions with only a few bytes behind it; reading must
  // fail at once rather than reserve gigabytes.
  struct Case {
    const char* name;
    Bytes bytes;
    void (*read)(DS_IOF_Virtual&);
  };
  // Each case stores a size far beyond the bytes that follow it. The cases are: a string using the
  // 32-bit form with FF FF FF FF; a string using the 16-bit form with 0xFFFE units; a buffer size
  // of FF FF FF FF; a file-data size of 0xFFFFFFFE after an id and an empty library name; and
  // float and file counts of INT_MAX followed by only four bytes.
  const Case cases[] = {
      {"32-bit string length",
       {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 0},
       [](DS_IOF_Virtual& s) {
         base::ds_string text;
         s.ReadString(&text);
       }},
      {"16-bit string length",
       {0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 'a', 0},
       [](DS_IOF_Virtual& s) {
         base::ds_string text;
         s.ReadString(&text);
       }},
      {"buffer size",
       {0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3},
       [](DS_IOF_Virtual& s) {
         DocBuffer buffer;
         s.ReadBuffer(&buffer);
       }},
      {"file data size",
       {0, 0, 0, 0, 0xFF, 0xFE, 0xFF, 0, 0xFE, 0xFF, 0xFF, 0xFF, 1},
       [](DS_IOF_Virtual& s) {
         DocFileData file;
         s.ReadFileData(&file);
       }},
      {"float count", {0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}, [](DS_IOF_Virtual& s) { ReadFloatVector(s); }},
      {"file count", {0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}, [](DS_IOF_Virtual& s) { ReadFileDataVector(s); }},
  };
  for (const Case& c : cases) {
    ByteReader reader(c.bytes);
    EXPECT_THROW(c.read(reader.stream()), DocumentError) << c.name;
  }
}

}  // namespace
}  // namespace document

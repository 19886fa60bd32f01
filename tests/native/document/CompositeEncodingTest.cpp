// Class headers, list counts, GUIDs and the lists of floats and embedded files.
#include "document/CompositeEncodings.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "ByteReader.h"
#include "document/ClassHeader.h"
#include "document/DocumentError.h"
#include "document/DocumentWriter.h"

namespace document {
namespace {

// Writes a class header, a GUID, a float list and a file list in that order, then reads them back
// in the same order. The last check proves the reader used exactly the bytes written, with nothing
// left over and nothing read past the end.
TEST(CompositeEncoding, RoundTripsThroughTheWriter) {
  const ClassHeader header{u"DSM_Camera", 2};
  DocFileData picture;
  picture.bytes = {0x89, 'P', 'N', 'G'};
  picture.name = u"sea.png";
  // This entry carries a resource id and a library name instead of bytes, so the list mixes an
  // entry with bytes and one without.
  DocFileData border;
  border.resourceId = 6;
  border.libraryName = u"common_res.dll";
  border.name = u"border.bmp";
  const std::vector<DocFileData> files = {picture, border};
  const std::vector<float> floats = {0.5f, -2.0f, 100.0f};
  const base::Guid guid = *base::ParseGuid(u"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");

  DocumentWriter writer;
  WriteClassHeader(writer, header);
  WriteGuid(writer, guid);
  WriteFloatVector(writer, floats);
  WriteFileDataVector(writer, files);

  ByteReader reader(writer.bytes());
  EXPECT_EQ(header, ReadClassHeader(reader.stream()));
  EXPECT_EQ(guid, ReadGuid(reader.stream()));
  EXPECT_EQ(floats, ReadFloatVector(reader.stream()));
  EXPECT_EQ(files, ReadFileDataVector(reader.stream()));
  EXPECT_EQ(writer.bytes().size(), reader.offset());
}

// The GUID is parsed from lower-case text but written as its braced upper-case text. The expected
// bytes are therefore built with WriteString on the upper-case form.
TEST(CompositeEncoding, GuidIsItsUpperCaseTextAndUnreadableTextIsTheZeroGuid) {
  const base::Guid guid = *base::ParseGuid(u"{0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9}");
  DocumentWriter writer;
  WriteGuid(writer, guid);
  const base::ds_string expectedText = u"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}";
  DocumentWriter expected;
  expected.WriteString(&expectedText);
  EXPECT_EQ(expected.bytes(), writer.bytes());

  // Three texts are tried: an empty one, one that is not a GUID, and one whose last group is one
  // digit short. Each reads as a default Guid. The int stored after it must still read as 7, which
  // shows the whole string was consumed.
  for (const base::ds_string text : {u"", u"not a guid", u"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F}"}) {
    DocumentWriter stored;
    stored.WriteString(&text);
    const std::int32_t next = 7;
    stored.WriteInt(&next);
    ByteReader reader(stored.bytes());
    EXPECT_EQ(base::Guid{}, ReadGuid(reader.stream()));
    std::int32_t read = 0;
    reader.stream().ReadInt(&read);
    EXPECT_EQ(7, read) << "the rest of the document stays in step";
  }
}

// For the counts 0, -1 and INT_MIN, each of the three readers returns no items and consumes only
// its 4-byte count. That leaves the sentinel as the next int in the stream.
TEST(CompositeEncoding, CountsOfZeroOrLessReadNoItems) {
  for (const std::int32_t count : {0, -1, INT_MIN}) {
    SCOPED_TRACE(count);
    DocumentWriter writer;
    const std::int32_t sentinel = 0x5EED;
    for (int list = 0; list < 3; ++list) writer.WriteInt(&count);
    writer.WriteInt(&sentinel);

    ByteReader reader(writer.bytes());
    // An item size of 1 is passed, so only the sign of the count decides the result here.
    EXPECT_EQ(0, ReadCount(reader.stream(), 1));
    EXPECT_TRUE(ReadFloatVector(reader.stream()).empty());
    EXPECT_TRUE(ReadFileDataVector(reader.stream()).empty());
    std::int32_t read = 0;
    reader.stream().ReadInt(&read);
    EXPECT_EQ(sentinel, read);
  }
}

TEST(CompositeEncoding, CountMustFitInWhatIsLeft) {
  // A count of 3 items of at least 4 bytes: 12 bytes left fit exactly, 11 do not.
  ByteReader exact({3, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  EXPECT_EQ(3, ReadCount(exact.stream(), 4));

  // With one byte missing, ReadCount throws DocumentError before reading any item. It reports
  // offset 4, the position just past the 4-byte count.
  ByteReader shortOne({3, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  try {
    ReadCount(shortOne.stream(), 4);
    FAIL() << "a count that cannot fit was accepted";
  } catch (const DocumentError& error) {
    EXPECT_EQ(4u, error.offset());
  }
}

// A count is written as a 4-byte little-endian signed int. A count of 2^31 throws length_error,
// while INT_MAX is written as FF FF FF 7F.
TEST(CompositeEncoding, WriterRefusesCountsBeyondThirtyOneBits) {
  DocumentWriter writer;
  EXPECT_THROW(WriteCount(writer, std::size_t{1} << 31), std::length_error);
  WriteCount(writer, INT_MAX);
  EXPECT_EQ((std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0x7F}), writer.bytes());
}

}  // namespace
}  // namespace document

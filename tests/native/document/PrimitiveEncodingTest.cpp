// The bytes of every primitive value, written by DocumentWriter and read back by the reader.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <vector>

#include "ByteReader.h"
#include "document/DocumentWriter.h"

namespace document {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Joins byte vectors in order. It builds the expected marker-plus-length prefix of a string.
Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Builds a text of `length` units, none of them zero.
base::ds_string Text(std::size_t length) {
  // Units start at 0x20 and wrap every 0xFF00, so the largest is 0xFF1F and none is zero. A zero
  // unit would end the text early when it is read back.
  base::ds_string text(length, u'\0');
  for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char16_t>(0x20 + i % 0xFF00);
  return text;
}

// The leading char puts every later value at an odd offset. The expected bytes show each value in
// little-endian order with no padding. For example, int64 -2 is FE followed by seven FF, 1.5f is
// 00 00 C0 3F, the point is two int32s (-1 then 2), the bool is the single byte 01, and ULong
// takes four bytes.
TEST(PrimitiveEncoding, NumbersAreLittleEndianAndUnaligned) {
  const std::int64_t int64 = -2;
  const float real = 1.5f;
  const DocPoint point{-1, 2};
  const std::int32_t integer = -2;
  const std::uint32_t uinteger = 0x01020304;
  const char character = 'A';
  const bool flag = true;
  const std::uint32_t ulong = 0xAABBCCDD;
  DocumentWriter writer;
  writer.WriteChar(&character);  // everything after it starts at an odd offset
  writer.WriteInt64(&int64);
  writer.WriteFloat(&real);
  writer.WritePoint(&point);
  writer.WriteInt(&integer);
  writer.WriteUInt(&uinteger);
  writer.WriteBool(&flag);
  writer.WriteULong(&ulong);
  const Bytes expected = {0x41, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xC0,
                          0x3F, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00, 0xFE, 0xFF, 0xFF,
                          0xFF, 0x04, 0x03, 0x02, 0x01, 0x01, 0xDD, 0xCC, 0xBB, 0xAA};
  ASSERT_EQ(expected, writer.bytes());

  ByteReader reader(expected);
  char characterRead = 0;
  std::int64_t int64Read = 0;
  float realRead = 0;
  DocPoint pointRead;
  std::int32_t integerRead = 0;
  std::uint32_t uintegerRead = 0;
  bool flagRead = false;
  std::uint32_t ulongRead = 0;
  reader.stream().ReadChar(&characterRead);
  reader.stream().ReadInt64(&int64Read);
  reader.stream().ReadFloat(&realRead);
  reader.stream().ReadPoint(&pointRead);
  reader.stream().ReadInt(&integerRead);
  reader.stream().ReadUInt(&uintegerRead);
  reader.stream().ReadBool(&flagRead);
  reader.stream().ReadULong(&ulongRead);
  EXPECT_EQ(character, characterRead);
  EXPECT_EQ(int64, int64Read);
  EXPECT_EQ(real, realRead);
  EXPECT_EQ(point, pointRead);
  EXPECT_EQ(integer, integerRead);
  EXPECT_EQ(uinteger, uintegerRead);
  EXPECT_EQ(flag, flagRead);
  EXPECT_EQ(ulong, ulongRead);
  EXPECT_EQ(expected.size(), reader.offset());
}

// The int64 and int32 limits and the floats -0, infinity and the smallest denormal must come back
// unchanged. Floats are compared as uint32 bit patterns because -0.0f == 0.0f would hide a lost
// sign.
TEST(PrimitiveEncoding, ExtremeValuesRoundTrip) {
  const std::int64_t int64s[] = {std::numeric_limits<std::int64_t>::min(),
                                 std::numeric_limits<std::int64_t>::max()};
  const std::int32_t ints[] = {std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()};
  const float floats[] = {-0.0f, std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::denorm_min()};
  DocumentWriter writer;
  for (const auto& value : int64s) writer.WriteInt64(&value);
  for (const auto& value : ints) writer.WriteInt(&value);
  for (const auto& value : floats) writer.WriteFloat(&value);

  ByteReader reader(writer.bytes());
  for (const auto& value : int64s) {
    std::int64_t read = 0;
    reader.stream().ReadInt64(&read);
    EXPECT_EQ(value, read);
  }
  for (const auto& value : ints) {
    std::int32_t read = 0;
    reader.stream().ReadInt(&read);
    EXPECT_EQ(value, read);
  }
  for (const auto& value : floats) {
    // Starting at 1, whose bit pattern matches none of the expected values, makes a read that
    // leaves the value untouched fail.
    float read = 1;
    reader.stream().ReadFloat(&read);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(value), std::bit_cast<std::uint32_t>(read));
  }
}

// ReadBool reads one byte and treats 0 as false and any other value, such as 0x02 or 0xFF, as
// true. Each target starts at the opposite value, so an untouched bool fails the check.
TEST(PrimitiveEncoding, AnyNonZeroByteIsTrue) {
  ByteReader reader({0x00, 0x01, 0x02, 0xFF});
  for (bool expected : {false, true, true, true}) {
    bool read = !expected;
    reader.stream().ReadBool(&read);
    EXPECT_EQ(expected, read);
  }
}

// After the marker FF FE FF comes the length field. Lengths 0 to 254 take one byte. Lengths 255 to
// 65534 take FF followed by a 16-bit length. Lengths from 65535 up take FF FF FF followed by a
// 32-bit length. Two bytes per unit follow, so 255 units give FF FF 00 and 3 + 3 + 510 bytes in
// all.
TEST(StringEncoding, LengthFormsAndRoundTrips) {
  struct Case {
    std::size_t units;
    Bytes lengthField;  // the bytes between the marker and the text
  };
  const Case cases[] = {
      {0, {0x00}},
      {1, {0x01}},
      {254, {0xFE}},
      {255, {0xFF, 0xFF, 0x00}},
      {65534, {0xFF, 0xFE, 0xFF}},
      {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
      {65536, {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.units);
    const base::ds_string text = Text(c.units);
    DocumentWriter writer;
    writer.WriteString(&text);
    const Bytes& bytes = writer.bytes();
    ASSERT_EQ(3 + c.lengthField.size() + 2 * c.units, bytes.size());
    EXPECT_EQ(Concat({{0xFF, 0xFE, 0xFF}, c.lengthField}),
              Bytes(bytes.begin(), bytes.begin() + 3 + c.lengthField.size()));

    ByteReader reader(bytes);
    base::ds_string read = u"previous";
    reader.stream().ReadString(&read);
    // A stored length of 0 leaves the target as it was, so "previous" survives; any other length
    // replaces it.
    EXPECT_EQ(c.units == 0 ? u"previous" : text, read);
    EXPECT_EQ(bytes.size(), reader.offset());
  }
}

// "Slide 0" has 7 units: the marker FF FE FF, the length byte 07, then each ASCII character
// followed by a zero high byte.
TEST(StringEncoding, SlideNameExample) {
  const Bytes stored = {0xFF, 0xFE, 0xFF, 0x07, 0x53, 0x00, 0x6C, 0x00, 0x69,
                        0x00, 0x64, 0x00, 0x65, 0x00, 0x20, 0x00, 0x30, 0x00};
  const base::ds_string name = u"Slide 0";
  DocumentWriter writer;
  writer.WriteString(&name);
  EXPECT_EQ(stored, writer.bytes());

  ByteReader reader(stored);
  base::ds_string read;
  reader.stream().ReadString(&read);
  EXPECT_EQ(name, read);
}

// The reader skips the three marker bytes without checking them, reads a length of 4, and consumes
// all four units. It keeps only the units before the first zero. The int 42 that follows proves
// the stream advanced by the full stored length.
TEST(StringEncoding, MarkerIsNotCheckedAndUnitsStopAtTheFirstZero) {
  // Any marker bytes; "ab", a zero unit, "c"; then an int that must still be found.
  ByteReader reader({0x00, 0x11, 0x22, 0x04, 'a', 0, 'b', 0, 0, 0, 'c', 0, 0x2A, 0, 0, 0});
  base::ds_string text;
  reader.stream().ReadString(&text);
  EXPECT_EQ(u"ab", text);
  std::int32_t next = 0;
  reader.stream().ReadInt(&next);
  EXPECT_EQ(42, next);
}

TEST(StringEncoding, EmptyKeepsTheDefaultButALeadingZeroClearsIt) {
  ByteReader reader({0xFF, 0xFE, 0xFF, 0x00, 0xFF, 0xFE, 0xFF, 0x01, 0x00, 0x00});
  base::ds_string font = u"Arial";
  // The first stored string has length 0, so the font keeps its earlier value.
  reader.stream().ReadString(&font);
  EXPECT_EQ(u"Arial", font);
  // A stored text whose first unit is zero is an empty text, not a missing one.
  reader.stream().ReadString(&font);
  EXPECT_EQ(u"", font);
}

// A buffer is stored as a 4-byte size, its bytes, then its name as a string. File data is a 4-byte
// resource id, the library name, a 4-byte size with the bytes, then the name. Each one-unit string
// here is FF FE FF, the length 01, then the unit's two bytes.
TEST(BufferEncoding, BufferAndFileDataBytes) {
  DocBuffer buffer;
  buffer.bytes = {1, 2, 3};
  buffer.name = u"b";
  DocFileData file;
  file.resourceId = 6;
  file.libraryName = u"c";
  file.bytes = {9};
  file.name = u"f";
  DocumentWriter writer;
  writer.WriteBuffer(&buffer);
  writer.WriteFileData(&file);
  const Bytes expected = {3,    0,    0,    0, 1,    2,    3,    0xFF, 0xFE, 0xFF, 1, 'b', 0,  // buffer
                          6,    0,    0,    0, 0xFF, 0xFE, 0xFF, 1,    'c',  0,    1, 0,   0,
                          0,    9,                        // file: id, library, bytes
                          0xFF, 0xFE, 0xFF, 1, 'f',  0};  // file name
  ASSERT_EQ(expected, writer.bytes());

  ByteReader reader(expected);
  DocBuffer bufferRead;
  DocFileData fileRead;
  reader.stream().ReadBuffer(&bufferRead);
  reader.stream().ReadFileData(&fileRead);
  EXPECT_EQ(buffer, bufferRead);
  EXPECT_EQ(file, fileRead);
  EXPECT_EQ(expected.size(), reader.offset());
}

TEST(BufferEncoding, SizeZeroOwnsNoBytesAndKeepsEarlierOnes) {
  struct Case {
    base::ds_string library;
    base::ds_string name;
  };
  for (const Case& c : {Case{u"", u""}, Case{u"common_res.dll", u"border.bmp"}, Case{Text(254), Text(3)}}) {
    DocFileData file;
    file.libraryName = c.library;
    file.name = c.name;
    DocumentWriter writer;
    writer.WriteFileData(&file);
    // With no bytes, file data is the id (4), the library string, the size (4) and the name
    // string. Each string here takes 3 marker bytes, 1 length byte and 2 per unit, because every
    // length up to 254 uses the one-byte form. Text(254) is the longest text that still does.
    ASSERT_EQ(4 + (4 + 2 * c.library.size()) + 4 + (4 + 2 * c.name.size()), writer.bytes().size());

    ByteReader reader(writer.bytes());
    DocFileData read;
    reader.stream().ReadFileData(&read);
    EXPECT_TRUE(read.bytes.empty());
    EXPECT_EQ(file, read);
    EXPECT_EQ(writer.bytes().size(), reader.offset());
  }

  // A stored size of 0 leaves what the record already held.
  ByteReader reader({0, 0, 0, 0, 0xFF, 0xFE, 0xFF, 0});
  DocBuffer held;
  held.bytes = {7, 8};
  held.name = u"kept";
  reader.stream().ReadBuffer(&held);
  EXPECT_EQ((Bytes{7, 8}), held.bytes);
  // The name stored with length 0 also keeps its earlier text, as strings do elsewhere.
  EXPECT_EQ(u"kept", held.name);
}

// DocumentWriter only writes: calling a read method on it throws logic_error.
TEST(DocumentWriter, CannotRead) {
  DocumentWriter writer;
  std::int32_t value = 0;
  EXPECT_THROW(writer.ReadInt(&value), std::logic_error);
}

}  // namespace
}  // namespace document

// Reading records by class name: exact names, one registry per kind, the latest registration
// wins, and the version reaches the class's body reader.
#include "document/ClassRegistry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ByteReader.h"
#include "document/DS_IOF_Item.h"
#include "document/DocumentError.h"
#include "document/DocumentWriter.h"

namespace document {
namespace {

// A small class family standing in for layers and constructors.
class TestItem : public DS_IOF_Item {
 public:
  // Empty because these tests only read records.
  void Write(DS_IOF_Virtual*) override {}
  // Stays -1 unless ReadBody runs, so a body reader that was never called shows up.
  std::int32_t version = -1;
  std::int32_t firstField = 0;
  std::int32_t laterField = 0;
};

class Fish : public TestItem {
 public:
  // The later field exists from version 2 on.
  void ReadBody(DS_IOF_Virtual* stream, std::int32_t storedVersion) {
    // The version comes from the class header, not from the body bytes.
    version = storedVersion;
    stream->ReadInt(&firstField);
    if (storedVersion > 1) stream->ReadInt(&laterField);
  }
};

// A second class, so dynamic_cast can tell which registration created the object.
class Bird : public Fish {};

// A record: class header, then the fields given.
std::vector<std::uint8_t> Record(const base::ds_string& name, std::int32_t version,
                                 const std::vector<std::int32_t>& fields) {
  // Writes the header, name then version, followed by the given ints. This is the layout
  // ReadRecord consumes.
  DocumentWriter writer;
  WriteClassHeader(writer, {name, version});
  for (const std::int32_t& field : fields) writer.WriteInt(&field);
  return writer.bytes();
}

TEST(ClassRegistry, VersionReachesTheBodyReader) {
  Registry<TestItem> registry;
  RegisterClass<Fish>(registry, u"Fish");
  struct Case {
    std::int32_t version;
    std::vector<std::int32_t> fields;
    std::int32_t expectedLater;
  };
  // Versions 0 and 1 carry one field, and 2 and 7 carry two. The reader must take exactly what the
  // version promises.
  for (const Case& c : {Case{0, {5}, 0}, Case{1, {5}, 0}, Case{2, {5, 9}, 9}, Case{7, {5, 9}, 9}}) {
    SCOPED_TRACE(c.version);
    const auto bytes = Record(u"Fish", c.version, c.fields);
    ByteReader reader(bytes);
    const std::unique_ptr<TestItem> item = ReadRecord(registry, reader.stream(), "test");
    ASSERT_NE(nullptr, dynamic_cast<Fish*>(item.get()));
    EXPECT_EQ(c.version, item->version);
    EXPECT_EQ(5, item->firstField);
    EXPECT_EQ(c.expectedLater, item->laterField);
    EXPECT_EQ(bytes.size(), reader.offset()) << "the body ends where the record ends";
  }
}

// Names match exactly. A case change, a prefix, a trailing space or an empty name all throw a
// DocumentError. It records the offset where the record starts and quotes the name.
TEST(ClassRegistry, UnknownOrCaseChangedNameStopsTheLoad) {
  Registry<TestItem> registry;
  RegisterClass<Fish>(registry, u"Fish");
  for (const base::ds_string name : {u"fish", u"FISH", u"Fis", u"Fish ", u""}) {
    DocumentWriter writer;
    const std::int32_t leading = 0;
    writer.WriteInt(&leading);  // the record starts at offset 4
    WriteClassHeader(writer, {name, 1});
    writer.WriteInt(&leading);
    ByteReader reader(writer.bytes());
    std::int32_t skipped = 0;
    // Reads past the leading int, so the record ReadRecord sees starts at offset 4.
    reader.stream().ReadInt(&skipped);
    try {
      ReadRecord(registry, reader.stream(), "test");
      ADD_FAILURE() << "an unregistered name was read";
    } catch (const DocumentError& error) {
      EXPECT_EQ(4u, error.offset());
      EXPECT_NE(std::string::npos, std::string(error.what()).find("\"" + base::Utf16ToUtf8(name) + "\""));
    }
  }
}

TEST(ClassRegistry, LaterRegistrationReplacesEarlier) {
  Registry<TestItem> registry;
  RegisterClass<Fish>(registry, u"Fish");
  // The second registration under the same name replaces the first, so the registry still holds
  // one entry.
  RegisterClass<Bird>(registry, u"Fish");
  ByteReader reader(Record(u"Fish", 1, {5}));
  const std::unique_ptr<TestItem> item = ReadRecord(registry, reader.stream(), "test");
  EXPECT_NE(nullptr, dynamic_cast<Bird*>(item.get()));
  EXPECT_EQ(1u, registry.size());
}

// A factory of the real layer base that is never asked to create anything here.
class UnusedLayerFactory final : public IOF_Virtual_ReaderII<DS_2D_Light> {
 public:
  // Aborts if ever called: this factory is only registered and looked up.
  std::unique_ptr<DS_2D_Light> Create(DS_IOF_Virtual*, std::int32_t) const override { std::abort(); }
  std::unique_ptr<DS_2D_Light> CreateDefault() const override { std::abort(); }
};

TEST(ClassRegistry, EachKindHasItsOwnRegistry) {
  // Static, because the registry keeps the factory's address, as at() returning &factory shows.
  // The factory must outlive the registration.
  static const UnusedLayerFactory factory;
  const base::ds_string name = u"TestOnlyLayer";
  Register(LayerRegistry(), name, factory);
  // Each LayerRegistry() call reaches the same registry, so the entry is still there after
  // Register.
  EXPECT_EQ(&factory, LayerRegistry().at(name));
  EXPECT_EQ(0u, SlideRegistry().count(name));
  EXPECT_EQ(0u, ConstructorRegistry().count(name));
  // The entry is removed because the registry outlives this test.
  LayerRegistry().erase(name);
}

}  // namespace
}  // namespace document

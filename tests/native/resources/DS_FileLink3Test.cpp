// File links: stored form through the document reader and writer, embedded-file construction,
// copies, picture undo and choice.
#include "resources/DS_FileLink3.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/ByteReader.h"
#include "document/DocumentWriter.h"
#include "document/StreamFieldReader.h"
#include "document/StreamFieldWriter.h"
#include "parameters/MediaBinder.h"
#include "resources/DS_HLSLEffectFile.h"
#include "resources/DS_ImageFileLink.h"
#include "resources/DS_MeshFile.h"
#include "resources/DiskFileKey.h"
#include "resources/LinkFields.h"

namespace resources {
namespace {

// Counts reloads. MediaBinder binds it so a link key change calls Reload.
struct Layer {
  void Reload() { ++reloads; }
  int reloads = 0;
};

// The expected bytes are each link's name followed by its stamp, with no field names.
TEST(DS_FileLink3, ReadReplacesNameAndStampWithoutTellingObservers) {
  // Each link as its name and then its stamp.
  DocumentWriter stored;
  // `own` is empty: a link to the program's own resource.
  const base::ds_string mesh = u"fish.x", own;
  const std::int64_t meshStamp = 1234567890123LL, ownStamp = 110;
  stored.WriteString(&mesh);
  stored.WriteInt64(&meshStamp);
  stored.WriteString(&own);
  stored.WriteInt64(&ownStamp);

  DocumentWriter written;
  StreamFieldWriter writer(written);
  DS_MeshFile meshLink(u"fish.x", 1234567890123LL);
  DS_HLSLEffectFile ownResource(u"", 110);
  DescribeLink(writer, "mesh", meshLink);
  DescribeLink(writer, "effect", ownResource);
  EXPECT_EQ(stored.bytes(), written.bytes());
  // "fish.x" is 6 units: 4 + 2 * 6 + 8 = 24 bytes. The empty name adds no units: 4 + 8 = 12.
  EXPECT_EQ((4u + 2 * 6 + 8) + (4u + 8), written.bytes().size());

  Layer layer;
  DS_ImageFileLink picture(u"common_res.dll", 5);
  MediaBinder binder;
  // Any key change that notifies observers would raise `layer.reloads`.
  binder.Bind(picture, &layer, &Layer::Reload);
  document::ByteReader reader(stored.bytes());
  StreamFieldReader fields(reader.stream());
  // Reading replaces the link's key outright: from common_res.dll 5 to fish.x with its stamp.
  DescribeLink(fields, "picture", picture);
  EXPECT_EQ((LinkKey{u"fish.x", 1234567890123LL}), picture.Key());
  // An empty stored name replaces the current one: the link then names the program's own resource.
  DescribeLink(fields, "picture", picture);
  EXPECT_EQ((LinkKey{u"", 110}), picture.Key());
  EXPECT_EQ(LinkKind::OwnModule, picture.Kind());
  // The resource id is the stamp's low 16 bits: 110.
  EXPECT_EQ(110, picture.ResourceId());

  // Both records were read exactly. Reading called no observer, and the undo snapshot still holds
  // the key from before reading.
  EXPECT_EQ(stored.bytes().size(), reader.offset());
  EXPECT_EQ(0, layer.reloads);
  EXPECT_EQ((LinkKey{u"common_res.dll", 5}), picture.Undo().History().Snapshot());
}

// The three bytes are only content; the name, id and library decide the key.
DocFileData EmbeddedFile(const char16_t* name, std::int32_t resourceId, const char16_t* library) {
  DocFileData file;
  file.name = name;
  file.resourceId = resourceId;
  file.libraryName = library;
  file.bytes = {1, 2, 3};
  return file;
}

// A file with no id and no library takes its own name and the next number. The library file takes
// library name and id and uses no number, so "sky.png" gets 1 after "sea.png" got 0.
TEST(DS_FileLink3, EmbeddedFilesWithoutIdTakeTheNextRunningNumber) {
  RunningNumber numbers;
  const DS_FileLink3 first(EmbeddedFile(u"sea.png", 0, u""), numbers);
  const DS_FileLink3 library(EmbeddedFile(u"border.bmp", 6, u"common_res.dll"), numbers);
  const DS_ImageFileLink second(EmbeddedFile(u"sky.png", 0, u""), numbers);
  EXPECT_EQ((LinkKey{u"sea.png", 0}), first.Key());
  EXPECT_EQ((LinkKey{u"common_res.dll", 6}), library.Key());
  EXPECT_EQ(LinkKind::Library, library.Kind());
  EXPECT_EQ((LinkKey{u"sky.png", 1}), second.Key());

  // The process-wide counter goes on from wherever earlier links left it.
  const DS_FileLink3 a(EmbeddedFile(u"a.png", 0, u""));
  const DS_FileLink3 b(EmbeddedFile(u"b.png", 0, u""));
  EXPECT_EQ(a.Stamp() + 1, b.Stamp());
}

TEST(DS_FileLink3, CopiesAndChangesAreKeyedByNameAndStamp) {
  Layer layer;
  DS_ImageFileLink original(u"sea.png", 3);
  MediaBinder binder;
  binder.Bind(original, &layer, &Layer::Reload);

  // The copy has the same key. Its one observer is its own undo history, so the original's binding
  // to `layer` is not copied.
  const DS_ImageFileLink copy(original);
  EXPECT_EQ(original.Key(), copy.Key());
  ASSERT_EQ(1u, copy.Observers().size());
  EXPECT_EQ(&copy.Undo(), copy.Observers()[0]);

  // Setting the same key notifies nobody. A different stamp with the same name counts as another
  // resource and reloads.
  original.SetKey({u"sea.png", 3}, nullptr);
  EXPECT_EQ(0, layer.reloads);
  // Only the stamp differs: another resource.
  original.SetKey({u"sea.png", 4}, nullptr);
  EXPECT_EQ(1, layer.reloads);
  EXPECT_EQ((LinkKey{u"sea.png", 4}), original.Undo().History().Snapshot());
}

TEST(DS_ImageFileLink, UndoRestoresEarlierPictures) {
  Layer layer;
  DS_ImageFileLink picture(u"common_res.dll", 5);
  MediaBinder binder;
  binder.Bind(picture, &layer, &Layer::Reload);

  // Two saves before two changes let undo step back twice. Each change, undo and redo reloads: 2 +
  // 2 + 1 = 5.
  picture.Undo().SaveState();
  picture.SetKey({u"sea.png", 100}, nullptr);
  picture.Undo().SaveState();
  picture.SetKey({u"sky.png", 200}, nullptr);
  ASSERT_EQ(2, layer.reloads);

  picture.Undo().Undo();
  EXPECT_EQ((LinkKey{u"sea.png", 100}), picture.Key());
  picture.Undo().Undo();
  EXPECT_EQ((LinkKey{u"common_res.dll", 5}), picture.Key());
  picture.Undo().Redo();
  EXPECT_EQ((LinkKey{u"sea.png", 100}), picture.Key());
  EXPECT_EQ(5, layer.reloads);
}

class ChooseValueTest : public ::testing::Test {
 protected:
  // A picture file whose modification time is 1,000,000,000 seconds after 1970.
  ChooseValueTest() : file(std::filesystem::path(testing::TempDir()) / "chosen-picture.png") {
    // A three-byte file whose time is set through clock_cast, so the expected stamp does not
    // depend on the file clock's epoch.
    std::ofstream(file) << "png";
    const auto time = std::chrono::sys_seconds(std::chrono::seconds(1'000'000'000));
    std::filesystem::last_write_time(file, std::chrono::clock_cast<std::chrono::file_clock>(time));
  }
  ~ChooseValueTest() override { std::filesystem::remove(file); }

  std::filesystem::path file;
};

TEST_F(ChooseValueTest, DiskFilesAreStampedWithTheirModificationTime) {
  // The key is the full path as UTF-16 and the modification time in whole seconds. A missing file
  // gives no key.
  const auto key = DiskFileKey(file);
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(file.u16string(), key->name);
  EXPECT_EQ(1'000'000'000, key->stamp);
  EXPECT_FALSE(DiskFileKey(file.parent_path() / "no-such-picture.png").has_value());
}

TEST_F(ChooseValueTest, AChosenPictureBecomesTheLinkAndCanBeUndone) {
  Layer layer;
  DS_ImageFileLink picture(u"common_res.dll", 5);
  MediaBinder binder;
  binder.Bind(picture, &layer, &Layer::Reload);

  // Nothing to ask, an empty answer, or a file that is not there: nothing happens.
  picture.ChooseValue(nullptr, nullptr);
  // An empty answer and a missing file both leave the key alone and reload nothing.
  for (const std::filesystem::path& answer : {std::filesystem::path(), file.parent_path() / "missing.png"}) {
    picture.SetPathChooser([answer] { return answer; });
    picture.ChooseValue(nullptr, nullptr);
  }
  EXPECT_EQ((LinkKey{u"common_res.dll", 5}), picture.Key());
  EXPECT_EQ(0, layer.reloads);

  // The chosen file's key is its path and modification time, and the change reloads once.
  picture.SetPathChooser([this] { return file; });
  picture.Undo().SaveState();
  picture.ChooseValue(nullptr, nullptr);
  const LinkKey chosen{file.u16string(), 1'000'000'000};
  EXPECT_EQ(chosen, picture.Key());
  EXPECT_EQ(1, layer.reloads);

  // The history saw the choice: a later change undoes back to the chosen picture, not past it.
  picture.Undo().SaveState();
  picture.SetKey({u"sky.png", 7}, nullptr);
  picture.Undo().Undo();
  EXPECT_EQ(chosen, picture.Key());
  picture.Undo().Undo();
  EXPECT_EQ((LinkKey{u"common_res.dll", 5}), picture.Key());
  picture.Undo().Redo();
  EXPECT_EQ(chosen, picture.Key());
}

}  // namespace
}  // namespace resources

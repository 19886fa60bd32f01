// Parameter values: notification, change detection, copies, destruction and stream forms.
#include "parameters/MediaParamT.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "RecordingControl.h"
#include "TestStream.h"
#include "base/Vector.h"
#include "parameters/MediaParamTB.h"

namespace parameters {
namespace {

using Log = std::vector<std::string>;

// Observer a is added twice, so the list holds four entries in order a, b, a, c. Each change tells
// every entry except those equal to the source, so duplicates are told once per entry.
TEST(MediaParam, TellsEveryEntryButTheSourceInOrder) {
  Log log;
  RecordingControl a(&log, "a"), b(&log, "b"), c(&log, "c");
  MediaParamTB<int> param(0);
  for (MediaControl* observer : {&a, &b, &a, &c}) param.AddObserver(observer);

  param.SetValue(1, &b);
  // With b as the source only b's entry is skipped, and both of a's entries are told, each
  // receiving b as the source.
  EXPECT_EQ((Log{"a", "a", "c"}), log);
  EXPECT_EQ(&b, a.lastSource);

  log.clear();
  param.SetValue(2, &a);
  EXPECT_EQ((Log{"b", "c"}), log);

  log.clear();
  // A null source matches no entry, so all four entries are told in list order.
  param.SetValue(3, nullptr);
  EXPECT_EQ((Log{"a", "b", "a", "c"}), log);

  log.clear();
  // One RemoveObserver call drops both of a's entries, as the next log of only b and c shows.
  param.RemoveObserver(&a);
  param.SetValue(4, nullptr);
  EXPECT_EQ((Log{"b", "c"}), log);
}

// MediaParamT registers its own undo history as its first observer at construction. Copying gives
// the copy a fresh history bound to the copy and none of the original's other observers.
TEST(MediaParam, EmbeddedUndoComesFirstAndCopiesKeepOnlyTheirOwn) {
  Log log;
  RecordingControl bound(&log, "bound");
  MediaParamT<int> original(7);
  original.AddObserver(&bound);
  // Two entries: the embedded history, registered ahead of the one added here.
  ASSERT_EQ(2u, original.Observers().size());
  EXPECT_EQ(&original.Undo(), original.Observers()[0]);
  // The history's snapshot starts at the constructor's value.
  EXPECT_EQ(7, original.Undo().History().Snapshot());

  MediaParamT<int> copy(original);
  EXPECT_EQ(7, copy.Value());
  // The bound observer is not carried over; the copy's single entry is its own history, owned by
  // the copy rather than by the original.
  ASSERT_EQ(1u, copy.Observers().size());
  EXPECT_EQ(&copy.Undo(), copy.Observers()[0]);
  EXPECT_EQ(&copy, copy.Undo().Owner());

  // Changing the copy reaches only the copy's history: the original's observer stays silent and
  // the original's snapshot keeps 7.
  copy.SetValue(8, nullptr);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(8, copy.Undo().History().Snapshot());
  EXPECT_EQ(7, original.Undo().History().Snapshot());
}

// Destroying a parameter calls Detach on each observer instead of OnParamChanged. The observers
// live on the stack here, so a parameter that deleted them would crash the run.
TEST(MediaParam, DestructionDetachesObserversWithoutDeletingThem) {
  Log log;
  RecordingControl first(&log, "first"), second(&log, "second");
  {
    auto param = std::make_unique<MediaParamT<float>>(1.0f);
    param->AddObserver(&first);
    param->AddObserver(&second);
  }
  EXPECT_TRUE(first.detached);
  EXPECT_TRUE(second.detached);
  EXPECT_TRUE(log.empty());
}

// Sets `equal` (nobody told, value kept) and then `different` (told once, value taken).
template <typename Param>
void ExpectChangeOnlyWhenDifferent(const char* name, const typename Param::ValueType& initial,
                                   const typename Param::ValueType& equal,
                                   const typename Param::ValueType& different) {
  SCOPED_TRACE(name);
  Log log;
  RecordingControl observer(&log, "observer");
  Param param(initial);
  param.AddObserver(&observer);

  // An equal value must neither notify nor replace the stored value.
  param.SetValue(equal, nullptr);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(param.Value() == initial);

  param.SetValue(different, nullptr);
  EXPECT_EQ(1u, log.size());
  EXPECT_TRUE(param.Value() == different);
}

TEST(MediaParam, SetValueComparesTheWholeValueExactly) {
  using base::Vector3;
  ExpectChangeOnlyWhenDifferent<MediaParamT<int>>("int", -5, -5, -6);
  // The top of the unsigned range is compared exactly; 0xFFFFFFFE differs by one.
  ExpectChangeOnlyWhenDifferent<MediaParamT<unsigned int>>("unsigned", 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFEu);
  // The next float above 1.0 differs by one ulp and must still count as a change.
  ExpectChangeOnlyWhenDifferent<MediaParamT<float>>("float one ulp", 1.0f, 1.0f, std::nextafter(1.0f, 2.0f));
  ExpectChangeOnlyWhenDifferent<MediaParamT<Vector3>>("vector x", {1, 2, 3}, {1, 2, 3}, {1.5f, 2, 3});
  ExpectChangeOnlyWhenDifferent<MediaParamT<Vector3>>("vector y", {1, 2, 3}, {1, 2, 3}, {1, 2.5f, 3});
  ExpectChangeOnlyWhenDifferent<MediaParamT<Vector3>>("vector z", {1, 2, 3}, {1, 2, 3}, {1, 2, 3.5f});
  // Text comparison is case-sensitive, and in the next line a trailing space also counts.
  ExpectChangeOnlyWhenDifferent<MediaParamT<base::ds_string>>("text case", u"Arial", u"Arial", u"arial");
  ExpectChangeOnlyWhenDifferent<MediaParamT<base::ds_string>>("text length", u"Arial", u"Arial", u"Arial ");
  // MediaParamTB takes the same path for a two-field point, where only y differs.
  ExpectChangeOnlyWhenDifferent<MediaParamTB<DocPoint>>("point y", {1, 2}, {1, 2}, {1, 3});
}

// Writes `stored` through a parameter, checks the primitives and byte count, and reads it back
// into a parameter that held `other`.
template <typename T>
void ExpectRoundTrip(const char* name, const T& stored, const T& other,
                     const std::vector<std::string>& writes, std::size_t size) {
  SCOPED_TRACE(name);
  TestStream stream;
  // The written parameter is const, so Write must work on a const parameter.
  const MediaParamTB<T> written(stored);
  written.Write(&stream);
  EXPECT_EQ(writes, stream.operations);
  EXPECT_EQ(size, stream.bytes.size());

  stream.Rewind();
  // The reader starts from a different value, so a read that assigned nothing would fail the value
  // check.
  MediaParamTB<T> read(other);
  read.ReadDirect(&stream);
  EXPECT_TRUE(read.Value() == stored);
  // Reaching the end shows the read consumed exactly the bytes the write produced.
  EXPECT_TRUE(stream.AtEnd());
}

TEST(MediaParam, EachTypeIsStoredWithItsPrimitive) {
  // Sizes: 4 bytes for each 32-bit value, 12 for three floats, and 8 for a point of two int32
  // fields. The text costs 3 marker bytes and 1 length byte for lengths under 255, then 2 bytes
  // per UTF-16 unit, so "Tahoma" takes 4 + 12.
  ExpectRoundTrip<int>("int", -123456, 1, {"WriteInt"}, 4);
  ExpectRoundTrip<unsigned int>("unsigned", 0xDEADBEEFu, 1, {"WriteUInt"}, 4);
  ExpectRoundTrip<float>("float", -0.25f, 1, {"WriteFloat"}, 4);
  ExpectRoundTrip<base::Vector3>("vector", {1, -2, 3.5f}, {}, {"WriteFloat", "WriteFloat", "WriteFloat"}, 12);
  ExpectRoundTrip<DocPoint>("point", {-7, 9}, {}, {"WritePoint"}, 8);
  ExpectRoundTrip<base::ds_string>("text", u"Tahoma", u"Arial", {"WriteString"}, 4 + 2 * 6);
}

TEST(MediaParam, VectorComponentsAreStoredInOrderXYZ) {
  TestStream stream;
  // Three raw floats are written straight to the stream, so the read shows that the components are
  // taken in x, y, z order.
  for (float component : {1.0f, 2.0f, 3.0f}) stream.WriteFloat(&component);
  stream.Rewind();
  MediaParamT<base::Vector3> param;
  param.ReadDirect(&stream);
  EXPECT_EQ((base::Vector3{1, 2, 3}), param.Value());
}

TEST(MediaParam, ReadingTellsObserversOnlyWhenAskedAndOnlyOfARealChange) {
  Log log;
  RecordingControl observer(&log, "observer");
  MediaParamT<base::ds_string> param(u"Arial");
  param.AddObserver(&observer);

  TestStream stream;
  const base::ds_string empty, arial = u"Arial", tahoma = u"Tahoma", verdana = u"Verdana";
  // The stream holds five strings, read one per call below in the order written.
  for (const auto* text : {&empty, &empty, &arial, &tahoma, &verdana}) stream.WriteString(text);
  stream.Rewind();

  // An empty stored string keeps the current text, whichever way it is read.
  param.ReadDirect(&stream);
  EXPECT_EQ(u"Arial", param.Value());
  // TestStream's TakeString returns on a zero length without assigning, so an empty string leaves
  // the value untouched on either read path.
  param.ReadNotify(&stream);
  EXPECT_EQ(u"Arial", param.Value());
  // "Arial" equals the current value, so ReadNotify tells no one.
  param.ReadNotify(&stream);
  EXPECT_TRUE(log.empty());

  // A real change read through ReadNotify tells observers with a null source and moves the history
  // snapshot.
  param.ReadNotify(&stream);
  EXPECT_EQ(u"Tahoma", param.Value());
  EXPECT_EQ((Log{"observer"}), log);
  EXPECT_EQ(nullptr, observer.lastSource);
  EXPECT_EQ(u"Tahoma", param.Undo().History().Snapshot());

  // ReadDirect assigns silently: there is no new log entry and the history snapshot keeps the
  // earlier text.
  param.ReadDirect(&stream);
  EXPECT_EQ(u"Verdana", param.Value());
  EXPECT_EQ(1u, log.size());
  EXPECT_EQ(u"Tahoma", param.Undo().History().Snapshot());
}

}  // namespace
}  // namespace parameters

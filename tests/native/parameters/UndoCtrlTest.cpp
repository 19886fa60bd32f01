// Undo history: stepping back and forth, the 20-step limit, dropped redo, who is told.
#include "parameters/UndoCtrlT.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingControl.h"
#include "parameters/MediaParamT.h"

namespace parameters {
namespace {

using Log = std::vector<std::string>;

// A parameter starting at 0 with one other observer, changed the way an editor does it:
// save the state, then set the new value.
class UndoCtrlTest : public ::testing::Test {
 protected:
  UndoCtrlTest() { param.AddObserver(&other); }

  void Change(int value) {
    param.Undo().SaveState();
    param.SetValue(value, nullptr);
  }

  Log log;
  RecordingControl other{&log, "other"};
  MediaParamT<int> param{0};
};

TEST_F(UndoCtrlTest, UndoAndRedoWalkTheStepsInOrder) {
  for (int value : {1, 2, 3}) Change(value);
  log.clear();

  struct Step {
    const char* action;
    int expected;
  };
  const Step steps[] = {{"undo", 2}, {"undo", 1}, {"redo", 2}, {"redo", 3}, {"redo", 3},
                        {"undo", 2}, {"undo", 1}, {"undo", 0}, {"undo", 0}, {"redo", 1}};
  int tells = 0;
  int previous = param.Value();
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << step.action << " to " << step.expected);
    if (std::string(step.action) == "undo") {
      param.Undo().Undo();
    } else {
      param.Undo().Redo();
    }
    EXPECT_EQ(step.expected, param.Value());
    if (step.expected != previous) ++tells;
    previous = step.expected;
    // Only the other observer is told, once per real change; the history is the source.
    EXPECT_EQ(static_cast<std::size_t>(tells), log.size());
    EXPECT_EQ(&param.Undo(), other.lastSource);
  }
}

TEST_F(UndoCtrlTest, KeepsTheNewestTwentySteps) {
  for (int value = 1; value <= 21; ++value) Change(value);
  EXPECT_EQ(20u, param.Undo().History().Entries().size());

  for (int i = 0; i < 20; ++i) param.Undo().Undo();
  // The step back to 0 was the 21st and oldest: it is gone.
  EXPECT_EQ(1, param.Value());
  param.Undo().Undo();
  EXPECT_EQ(1, param.Value());

  for (int i = 0; i < 25; ++i) param.Undo().Redo();
  EXPECT_EQ(21, param.Value());
}

TEST_F(UndoCtrlTest, ANewStepAfterUndoDropsTheRedoSteps) {
  for (int value : {1, 2, 3}) Change(value);
  param.Undo().Undo();
  param.Undo().Undo();
  ASSERT_EQ(1, param.Value());

  Change(7);
  param.Undo().Redo();
  EXPECT_EQ(7, param.Value());

  param.Undo().Undo();
  EXPECT_EQ(1, param.Value());
  param.Undo().Undo();
  EXPECT_EQ(0, param.Value());
}

TEST_F(UndoCtrlTest, RestoringTheCurrentValueAssignsNothingAndTellsNobody) {
  // Nothing saved yet: both directions do nothing.
  param.Undo().Undo();
  param.Undo().Redo();
  EXPECT_EQ(0, param.Value());

  // A saved state equal to the current value still moves the cursor, silently.
  param.Undo().SaveState();
  param.Undo().Undo();
  EXPECT_EQ(1u, param.Undo().History().Cursor());
  EXPECT_EQ(0, param.Value());
  EXPECT_TRUE(log.empty());
}

TEST(UndoCtrlT, RestoresWholeTexts) {
  MediaParamT<base::ds_string> text(u"Arial");
  text.Undo().SaveState();
  text.SetValue(u"Courier New", nullptr);
  text.Undo().Undo();
  EXPECT_EQ(u"Arial", text.Value());
  text.Undo().Redo();
  EXPECT_EQ(u"Courier New", text.Value());
}

}  // namespace
}  // namespace parameters

// Bindings: when the owner's operation runs, and what happens when either side goes first.
#include "parameters/MediaBinder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "parameters/DS_FunLightCtrl.h"
#include "parameters/MediaParamT.h"

namespace parameters {
namespace {

// Records each call the bindings make, so the tests can check how many calls there were and in
// what order.
struct Owner {
  void SetCount(unsigned int count) { counts.push_back(count); }
  void SetOffset(int offset) { offsets.push_back(offset); }
  void Reload() { ++reloads; }

  std::vector<unsigned int> counts;
  std::vector<int> offsets;
  int reloads = 0;
};

TEST(MediaBinder, BindingWithValueCallsTheOwnerAtOnceAndOnEveryChange) {
  Owner owner;
  MediaParamT<unsigned int> count(4);
  MediaParamT<int> offset(-3);
  MediaBinder binder;
  // A binding to a setter that takes the value calls it at once with the current value: 4 for
  // count and -3 for offset.
  binder.Bind(count, &owner, &Owner::SetCount);
  binder.Bind(offset, &owner, &Owner::SetOffset);
  EXPECT_EQ((std::vector<unsigned int>{4}), owner.counts);
  EXPECT_EQ((std::vector<int>{-3}), owner.offsets);

  // Bound after the embedded undo history.
  ASSERT_EQ(2u, count.Observers().size());
  // The parameter's own undo history is observer 0, and the binding comes after it.
  EXPECT_EQ(&count.Undo(), count.Observers()[0]);

  count.SetValue(9, nullptr);
  // Setting the same 9 again adds no call, so only real changes reach the owner.
  count.SetValue(9, nullptr);
  offset.SetValue(5, nullptr);
  EXPECT_EQ((std::vector<unsigned int>{4, 9}), owner.counts);
  EXPECT_EQ((std::vector<int>{-3, 5}), owner.offsets);
}

TEST(MediaBinder, BindingWithoutValueWaitsForTheFirstChange) {
  Owner owner;
  MediaParamT<float> param(1.0f);
  MediaBinder binder;
  binder.Bind(param, &owner, &Owner::Reload);
  EXPECT_EQ(0, owner.reloads);

  param.SetValue(2.0f, nullptr);
  EXPECT_EQ(1, owner.reloads);
  // A change made by the binding itself is not reported back to it.
  param.SetValue(3.0f, param.Observers()[1]);
  EXPECT_EQ(1, owner.reloads);
}

TEST(MediaBinder, DestroyingTheBinderUnbinds) {
  Owner owner;
  MediaParamT<unsigned int> count(1);
  {
    MediaBinder binder;
    binder.Bind(count, &owner, &Owner::SetCount);
    binder.Bind(count, &owner, &Owner::Reload);
    // The undo history plus the two bindings make three observers.
    EXPECT_EQ(3u, count.Observers().size());
  }
  ASSERT_EQ(1u, count.Observers().size());
  EXPECT_EQ(&count.Undo(), count.Observers()[0]);

  count.SetValue(2, nullptr);
  // After the binder is destroyed, a change reaches neither setter. counts keeps only the first 1,
  // and reloads stays at 0.
  EXPECT_EQ((std::vector<unsigned int>{1}), owner.counts);
  EXPECT_EQ(0, owner.reloads);
}

TEST(MediaBinder, BindingsOutlivingTheirParameterAreDetached) {
  Owner owner;
  DS_FunLightCtrl<unsigned int, Owner> control(&owner, &Owner::SetCount);
  MediaBinder binder;
  {
    MediaParamT<unsigned int> count(1);
    // The control and both bindings observe the parameter, which is destroyed at the end of this
    // block.
    control.Attach(&count);
    binder.Bind(count, &owner, &Owner::SetCount);
    binder.Bind(count, &owner, &Owner::Reload);
  }
  // The destroyed parameter must have detached the control, leaving Observed() null.
  EXPECT_EQ(nullptr, control.Observed());
  // The controls are destroyed after this point without touching the freed parameter; a
  // detached control ignores a stray call.
  control.OnParamChanged(nullptr);
  EXPECT_EQ((std::vector<unsigned int>{1}), owner.counts);
}

TEST(MediaBinder, ACopiedBinderStartsEmpty) {
  Owner owner;
  MediaParamT<unsigned int> count(1);
  MediaBinder binder;
  binder.Bind(count, &owner, &Owner::Reload);
  // The copy takes none of the original's bindings; the original keeps its single one.
  const MediaBinder copy(binder);
  EXPECT_EQ(1u, binder.Size());
  EXPECT_EQ(0u, copy.Size());
}

}  // namespace
}  // namespace parameters

// The undo history of one parameter: last seen value, up to 20 older values and a cursor.
#pragma once

#include <cstddef>
#include <deque>
#include <utility>

namespace parameters {

// Entries are newest first; those before the cursor are redo entries, the rest undo entries.
template <typename T>
class UndoHistory {
 public:
  static constexpr std::size_t kLimit = 20;

  const T& Snapshot() const { return snapshot_; }
  void SetSnapshot(const T& value) { snapshot_ = value; }

  const std::deque<T>& Entries() const { return entries_; }
  std::size_t Cursor() const { return cursor_; }

  // Drops the redo entries, pushes the snapshot as the newest entry and keeps the newest 20.
  void Save() {
    entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(cursor_));
    entries_.push_front(snapshot_);
    if (entries_.size() > kLimit) entries_.pop_back();
    cursor_ = 0;
  }

  // Swaps the snapshot with the entry at the cursor and moves towards the older end.
  // False when there is nothing older to go to.
  bool StepBack() {
    if (cursor_ >= entries_.size()) return false;
    std::swap(snapshot_, entries_[cursor_]);
    ++cursor_;
    return true;
  }

  // Moves towards the newer end and swaps the snapshot with the entry there.
  bool StepForward() {
    if (entries_.empty() || cursor_ == 0) return false;
    --cursor_;
    std::swap(snapshot_, entries_[cursor_]);
    return true;
  }

 private:
  T snapshot_{};
  std::deque<T> entries_;
  std::size_t cursor_ = 0;
};

}  // namespace parameters

// A parameter holding one value of type T with its own undo history as first observer.
#pragma once

#include "parameters/MediaParamTB.h"
#include "parameters/UndoCtrlT.h"

template <typename T>
class MediaParamT : public MediaParamTB<T> {
 public:
  MediaParamT() : MediaParamT(T{}) {}
  explicit MediaParamT(T value) : MediaParamTB<T>(std::move(value)), undo_(this) { AttachUndo(); }
  // Copies the value; the copy gets its own undo history and no other observers.
  MediaParamT(const MediaParamT& other) : MediaParamTB<T>(other), undo_(this) { AttachUndo(); }
  // The embedded undo control is a member: detach everything while it still exists.
  ~MediaParamT() override { this->DetachAll(); }

  UndoCtrlT<T>& Undo() { return undo_; }
  const UndoCtrlT<T>& Undo() const { return undo_; }

 private:
  void AttachUndo() {
    this->AddObserver(&undo_);
    undo_.OnParamChanged(nullptr);
  }

  UndoCtrlT<T> undo_;
};

// Undo history of a MediaParamT<T>, embedded in it as its first observer.
#pragma once

#include "parameters/UndoCtrl.h"
#include "parameters/UndoHistory.h"

template <typename T>
class MediaParamT;

template <typename T>
class UndoCtrlT : public UndoCtrl {
 public:
  explicit UndoCtrlT(MediaParamT<T>* owner) : owner_(owner) {}
  ~UndoCtrlT() override {
    if (owner_) owner_->RemoveObserver(this);
  }

  void Detach() override { owner_ = nullptr; }

  void OnParamChanged(MediaControl*) override {
    if (owner_) history_.SetSnapshot(owner_->Value());
  }

  void Undo() override {
    if (history_.StepBack()) Restore();
  }
  void Redo() override {
    if (history_.StepForward()) Restore();
  }
  void SaveState() override { history_.Save(); }

  const parameters::UndoHistory<T>& History() const { return history_; }
  MediaParamT<T>* Owner() const { return owner_; }

 private:
  // SetValue assigns only when the snapshot differs, and skips this control when telling.
  void Restore() {
    if (owner_) owner_->SetValue(history_.Snapshot(), this);
  }

  MediaParamT<T>* owner_;
  parameters::UndoHistory<T> history_;
};

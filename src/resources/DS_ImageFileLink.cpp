// Picture links: their undo history and the interactive choice of a picture.
#include "resources/DS_ImageFileLink.h"

#include <utility>

#include "resources/DiskFileKey.h"

DS_ImageFileLink::UndoImage::~UndoImage() {
  if (owner_) owner_->RemoveObserver(this);
}

void DS_ImageFileLink::UndoImage::OnParamChanged(MediaControl*) {
  if (owner_ && owner_->Key() != history_.Snapshot()) history_.SetSnapshot(owner_->Key());
}

void DS_ImageFileLink::UndoImage::Undo() {
  if (history_.StepBack()) Restore();
}

void DS_ImageFileLink::UndoImage::Redo() {
  if (history_.StepForward()) Restore();
}

void DS_ImageFileLink::UndoImage::SaveState() {
  history_.Save();
}

void DS_ImageFileLink::UndoImage::Restore() {
  // SetKey assigns only when the snapshot differs, and skips this control when telling.
  if (owner_) owner_->SetKey(history_.Snapshot(), this);
}

DS_ImageFileLink::DS_ImageFileLink() : undo_(this) {
  AttachUndo();
}

DS_ImageFileLink::DS_ImageFileLink(base::ds_string name, std::int64_t stamp)
    : DS_FileLink3(std::move(name), stamp), undo_(this) {
  AttachUndo();
}

DS_ImageFileLink::DS_ImageFileLink(LinkKey key) : DS_FileLink3(std::move(key)), undo_(this) {
  AttachUndo();
}

DS_ImageFileLink::DS_ImageFileLink(const DocFileData& file, resources::RunningNumber& numbers)
    : DS_FileLink3(file, numbers), undo_(this) {
  AttachUndo();
}

DS_ImageFileLink::DS_ImageFileLink(const DS_ImageFileLink& other) : DS_FileLink3(other), undo_(this) {
  AttachUndo();
}

DS_ImageFileLink::~DS_ImageFileLink() {
  // The undo history is a member: detach everything while it still exists.
  DetachAll();
}

void DS_ImageFileLink::ChooseValue(void*, MediaControl*) {
  if (!chooser_) return;
  const std::filesystem::path path = chooser_();
  if (path.empty()) return;
  const auto key = resources::DiskFileKey(path);
  if (!key) return;
  SetKeyQuietly(*key);
  // The history has to see the new picture, or the next saved step would record the old one
  // and undoing would skip the choice.
  undo_.OnParamChanged(nullptr);
  NotifyChanged(&undo_);
}

void DS_ImageFileLink::AttachUndo() {
  AddObserver(&undo_);
  undo_.OnParamChanged(nullptr);
}

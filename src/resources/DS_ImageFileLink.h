// A link meant to denote a picture, with its own undo history as first observer.
#pragma once

#include <filesystem>
#include <functional>

#include "parameters/UndoCtrl.h"
#include "parameters/UndoHistory.h"
#include "resources/DS_FileLink3.h"

class DS_ImageFileLink : public DS_FileLink3 {
 public:
  // Undo history of the link's (name, stamp).
  class UndoImage : public UndoCtrl {
   public:
    explicit UndoImage(DS_ImageFileLink* owner) : owner_(owner) {}
    ~UndoImage() override;

    void Detach() override { owner_ = nullptr; }
    void OnParamChanged(MediaControl* source) override;
    void Undo() override;
    void Redo() override;
    void SaveState() override;

    const parameters::UndoHistory<LinkKey>& History() const { return history_; }
    DS_ImageFileLink* Owner() const { return owner_; }

   private:
    void Restore();

    DS_ImageFileLink* owner_;
    parameters::UndoHistory<LinkKey> history_;
  };

  // Asked by ChooseValue for a picture file; an empty path means nothing was chosen.
  using PathChooser = std::function<std::filesystem::path()>;

  DS_ImageFileLink();
  DS_ImageFileLink(base::ds_string name, std::int64_t stamp);
  explicit DS_ImageFileLink(LinkKey key);
  explicit DS_ImageFileLink(const DocFileData& file,
                            resources::RunningNumber& numbers = resources::RunningNumber::ProcessWide());
  // Copies name and stamp; the copy gets its own undo history and no chooser.
  DS_ImageFileLink(const DS_ImageFileLink& other);
  ~DS_ImageFileLink() override;

  // Asks the chooser for a picture; a chosen file becomes the link (stamp = its modification
  // time) and the observers other than the undo history are told. Without a chooser, as in the
  // player, nothing happens.
  void ChooseValue(void* window, MediaControl* source) override;
  void SetPathChooser(PathChooser chooser) { chooser_ = std::move(chooser); }

  UndoImage& Undo() { return undo_; }
  const UndoImage& Undo() const { return undo_; }

 private:
  void AttachUndo();

  UndoImage undo_;
  PathChooser chooser_;
};

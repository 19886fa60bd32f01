// The undo-history interface of an observer embedded in a parameter.
#pragma once

#include "parameters/MediaControl.h"

class UndoCtrl : public MediaControl {
 public:
  // Restores the value saved before the current one, telling the parameter's other observers.
  virtual void Undo() = 0;
  // Goes forward again after Undo.
  virtual void Redo() = 0;
  // Records the value last seen as a step that Undo can return to.
  virtual void SaveState() = 0;
};

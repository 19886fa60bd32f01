// Base of every parameter: the list of observers and the change notification.
#pragma once

#include <vector>

class MediaControl;

class MediaParam {
 public:
  MediaParam() = default;
  // A copy starts without observers: bindings belong to the original's owner.
  MediaParam(const MediaParam&) {}
  MediaParam& operator=(const MediaParam&) = delete;
  // Detaches every observer still in the list; observers are not deleted.
  virtual ~MediaParam();

  // Asks for a new value interactively. The player has nobody to ask, so the base does nothing.
  virtual void ChooseValue(void* window, MediaControl* source);

  // Observers may appear more than once; each entry is told once per change.
  void AddObserver(MediaControl* observer);
  // Removes every entry equal to `observer`.
  void RemoveObserver(MediaControl* observer);
  // Tells every observer except `source`, in the order they were added. A null source tells all.
  void NotifyChanged(MediaControl* source);

  const std::vector<MediaControl*>& Observers() const { return observers_; }

 protected:
  // Detaches every observer in list order and empties the list. Classes that embed an observer
  // call it before their members go, so nothing is told about a half-destroyed parameter.
  void DetachAll();

 private:
  std::vector<MediaControl*> observers_;
};

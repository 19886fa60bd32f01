// An observer of one parameter, told of every change it did not make itself.
#pragma once

class MediaControl {
 public:
  MediaControl() = default;
  MediaControl(const MediaControl&) = delete;
  MediaControl& operator=(const MediaControl&) = delete;
  virtual ~MediaControl();

  // Forget the observed parameter; called by the parameter when it goes away.
  virtual void Detach() = 0;
  virtual bool Query() const;
  // `source` is the observer that made the change, or null.
  virtual void OnParamChanged(MediaControl* source) = 0;
};

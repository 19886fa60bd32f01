// An observer that knows its parameter and leaves the parameter's list when it goes first.
#pragma once

#include "parameters/MediaControl.h"

template <typename P>
class MediaControlT : public MediaControl {
 public:
  MediaControlT() = default;
  ~MediaControlT() override {
    if (param_) param_->RemoveObserver(this);
  }

  // Appends this control to the parameter's observers.
  void Attach(P* param) {
    param_ = param;
    param_->AddObserver(this);
  }
  void Detach() override { param_ = nullptr; }

  // Null once detached.
  P* Observed() const { return param_; }

 private:
  P* param_ = nullptr;
};

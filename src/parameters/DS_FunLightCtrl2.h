// A binding that calls an argument-less operation of the parameter's owner on every change.
#pragma once

#include "parameters/MediaControl.h"
#include "parameters/MediaParam.h"

// Observes one parameter at a time and calls the owner's operation when it changes. The owner must
// outlive the binding.
template <typename Owner>
class DS_FunLightCtrl2 : public MediaControl {
 public:
  using Operation = void (Owner::*)();

  DS_FunLightCtrl2(Owner* owner, Operation operation) : owner_(owner), operation_(operation) {}
  ~DS_FunLightCtrl2() override {
    // If it is still attached, the binding leaves the parameter's observer list, so the parameter
    // never calls a destroyed control.
    if (param_) param_->RemoveObserver(this);
  }

  void Attach(MediaParam* param) {
    param_ = param;
    param_->AddObserver(this);
  }
  // Detach clears only the pointer. After it, OnParamChanged calls nothing and the destructor
  // leaves the parameter's list alone.
  void Detach() override { param_ = nullptr; }
  MediaParam* Observed() const { return param_; }

  void OnParamChanged(MediaControl*) override {
    if (param_) (owner_->*operation_)();
  }

 private:
  Owner* owner_;
  Operation operation_;
  MediaParam* param_ = nullptr;
};

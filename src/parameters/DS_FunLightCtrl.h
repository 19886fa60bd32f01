// A binding that calls an operation of the parameter's owner with the new value on every change.
#pragma once

#include "parameters/MediaControlT.h"
#include "parameters/MediaParamTB.h"

template <typename T, typename Owner>
class DS_FunLightCtrl : public MediaControlT<MediaParamTB<T>> {
 public:
  using Operation = void (Owner::*)(T);

  DS_FunLightCtrl(Owner* owner, Operation operation) : owner_(owner), operation_(operation) {}

  void OnParamChanged(MediaControl*) override {
    if (MediaParamTB<T>* param = this->Observed()) (owner_->*operation_)(param->Value());
  }

 private:
  Owner* owner_;
  Operation operation_;
};

// The bindings an object holds on its own parameters, owned and removed together.
#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "parameters/DS_FunLightCtrl.h"
#include "parameters/DS_FunLightCtrl2.h"
#include "parameters/MediaControl.h"
#include "parameters/MediaParamTB.h"

// Declared after the parameters it binds, so it goes first and its controls leave the
// parameters' lists while those still exist.
class MediaBinder {
 public:
  MediaBinder() = default;
  // A copied owner binds its own parameters again: the copy starts with no bindings.
  MediaBinder(const MediaBinder&) {}
  MediaBinder& operator=(const MediaBinder&) = delete;
  // Deletes the controls in the order they were bound.
  ~MediaBinder();

  // Calls `operation` with the parameter's value now and after every change.
  template <typename T, typename Owner>
  void Bind(MediaParamTB<T>& param, std::type_identity_t<Owner>* owner, void (Owner::*operation)(T)) {
    auto control = std::make_unique<DS_FunLightCtrl<T, Owner>>(owner, operation);
    control->Attach(&param);
    control->OnParamChanged(nullptr);
    controls_.push_back(std::move(control));
  }

  // Calls `operation` after every change, not now.
  template <typename Owner>
  void Bind(MediaParam& param, std::type_identity_t<Owner>* owner, void (Owner::*operation)()) {
    auto control = std::make_unique<DS_FunLightCtrl2<Owner>>(owner, operation);
    control->Attach(&param);
    controls_.push_back(std::move(control));
  }

  std::size_t Size() const { return controls_.size(); }

 private:
  std::vector<std::unique_ptr<MediaControl>> controls_;
};

// A test observer that logs its name each time it is told and remembers being detached.
#pragma once

#include <string>
#include <vector>

#include "parameters/MediaControl.h"

namespace parameters {

class RecordingControl : public MediaControl {
 public:
  RecordingControl(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}

  void Detach() override { detached = true; }
  void OnParamChanged(MediaControl* source) override {
    log_->push_back(name_);
    lastSource = source;
  }

  bool detached = false;
  MediaControl* lastSource = nullptr;

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

}  // namespace parameters

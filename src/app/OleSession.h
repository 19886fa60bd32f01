// OLE on the calling thread for as long as the object lives: OleInitialize when made,
// OleUninitialize when destroyed, only when the initialisation succeeded.
#pragma once

#include <ole2.h>

namespace app {

class OleSession {
 public:
  OleSession() : initialized_(SUCCEEDED(OleInitialize(nullptr))) {}
  ~OleSession() {
    if (initialized_) OleUninitialize();
  }
  OleSession(const OleSession&) = delete;
  OleSession& operator=(const OleSession&) = delete;

  bool initialized() const { return initialized_; }

 private:
  bool initialized_;
};

}  // namespace app

// The base of every document class.
#pragma once

#include "document/DS_IOF_Virtual.h"

class DS_IOF_Item {
 public:
  virtual ~DS_IOF_Item() = default;

  // Writes the object's record: its class header with the class's current version, then its
  // body in exactly the order the class reads it.
  virtual void Write(DS_IOF_Virtual* stream) = 0;
};

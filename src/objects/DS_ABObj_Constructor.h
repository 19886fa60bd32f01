// The base of every object, effect and sound constructor stored in a slide: a described
// document class from which the slide builds its runtime objects.
#pragma once

#include <memory>

#include "document/DescribedItem.h"

class DS_ABObj;

class DS_ABObj_Constructor : public DescribedItem {
 public:
  // The runtime object around a clone of this constructor; this constructor itself is deleted
  // once the slide has built its objects. Null when the class has nothing to show.
  virtual std::shared_ptr<DS_ABObj> CreateObject() { return nullptr; }
};

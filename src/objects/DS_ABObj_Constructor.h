// The base of every object, effect and sound constructor stored in a slide: a described
// document class from which the slide builds its runtime objects. Its operations are in their
// fixed slot order.
#pragma once

#include <cstdint>
#include <memory>

#include "base/WideString.h"
#include "document/DescribedItem.h"

class DS_ABObj;

class DS_ABObj_Constructor : public DescribedItem {
 public:
  // The part this level stores inside every derived record.
  static constexpr document::BasePart kPart{u"DS_ABObj_Constructor", 1};

  // The runtime object around a clone of this constructor; this constructor itself is deleted
  // once the slide has built its objects. Null when the class has nothing to show.
  virtual std::shared_ptr<DS_ABObj> CreateObject() = 0;
  // Image effects give themselves a fresh identity here; nothing else does.
  virtual void NewIdentity() {}
  // Constructors with running counters start them again.
  virtual void Restart() {}
  virtual void Slot5(int) {}
  virtual void Slot6(int) {}
  virtual void Slot7(int) {}
  virtual int Slot8(int) { return 0; }
  // The runtime object forwards its own slot 9 here with itself.
  virtual int Slot9(DS_ABObj&) { return 0; }

  // This level's fields (the body of its part kPart): the name.
  void DescribeConstructorFields(FieldVisitor& fields);

  base::ds_string name;  // display name; kept for the editor, no effect on playback
};

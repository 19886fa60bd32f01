// The sound constructor base: its stored part and the runtime sound it makes.
#include "sound/DS_Sound_Ctrl.h"

#include "parameters/ParamFields.h"
#include "sound/DS_Sound.h"

using parameters::Assign;
using parameters::DescribeParam;

std::shared_ptr<DS_ABObj> DS_Sound_Ctrl::CreateObject() {
  std::unique_ptr<DS_Sound_Ctrl> clone = Clone();
  // The reference is taken before the move, so the clone is loaded after DS_Sound owns it, and
  // this constructor itself is never loaded.
  DS_Sound_Ctrl& loaded = *clone;
  auto sound = std::make_shared<DS_Sound>(std::move(clone));
  loaded.OnDeviceCreated();
  return sound;
}

void DS_Sound_Ctrl::DescribeSoundFields(FieldVisitor& fields) {
  // OwnFieldsFirst puts the five sound fields before the constructor part, and each is assigned
  // directly.
  document::DescribeWithBase(
      fields, document::BaseOrder::OwnFieldsFirst,
      [&] {
        DescribeParam(fields, "volume", volume, Assign::Direct);
        DescribeParam(fields, "pan", pan, Assign::Direct);
        parameters::DescribeULongParam(fields, "playMode", playMode, Assign::Direct);
        DescribeParam(fields, "minimumInterval", minimumInterval, Assign::Direct);
        DescribeParam(fields, "maximumInterval", maximumInterval, Assign::Direct);
      },
      DS_ABObj_Constructor::kPart, [&] { DescribeConstructorFields(fields); });
}

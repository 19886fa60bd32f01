// The 3D object base: its stored part and its runtime object.
#include "objects3d/DS_3D_Obj_Ctrl.h"

#include "objects3d/DS_3DObjArray.h"
#include "parameters/ParamFields.h"
#include "resources/LinkFields.h"

std::shared_ptr<DS_ABObj> DS_3D_Obj_Ctrl::CreateObject() {
  // The runtime object works on its own copy, with separate observers and a clock starting at 0.
  return std::make_shared<DS_3DObjArray>(Clone());
}

// A class that does not override this leaves its draw lists as SetUpDrawLists made them.
void DS_3D_Obj_Ctrl::FillDrawLists(FrameTrees&, DrawLists&) {}

void DS_3D_Obj_Ctrl::Describe3DFields(FieldVisitor& fields) {
  // This level's own fields come first, in the order stored; the view fields follow, nested under
  // DS_ViewObjCtrl::kPart.
  document::DescribeWithBase(
      fields, document::BaseOrder::OwnFieldsFirst,
      [&] {
        parameters::DescribeParam(fields, "count", count, parameters::Assign::Direct);
        parameters::DescribeParam(fields, "size", size, parameters::Assign::Direct);
        resources::DescribeLink(fields, "texture", texture);
        resources::DescribeLink(fields, "mesh", mesh);
      },
      DS_ViewObjCtrl::kPart, [&] { DescribeViewFields(fields); });
}

// Single effect sprites: the position and box as stored fields, and the runtime object.
#include "objects/DS_StatBaseFXCtrl.h"

#include "parameters/ParamFields.h"
#include "render/DS_FXObj.h"

using parameters::Assign;
using parameters::DescribeParam;

// The centre comes from the render context's picture size at construction; a zero size puts the
// position at the origin.
DS_StatBaseFXCtrl::DS_StatBaseFXCtrl() {
  const PictureSize picture = Picture();
  fxPosition.SetValueQuietly({picture.width * 0.5f, picture.height * 0.5f, 0});
}

std::shared_ptr<DS_ABObj> DS_StatBaseFXCtrl::CreateObject() {
  ConvertLegacyTextures();
  // Textures are converted before CloneFX is called, so the runtime object receives converted
  // textures.
  return std::make_shared<DS_FXObj>(CloneFX());
}

void DS_StatBaseFXCtrl::DescribeStatFields(FieldVisitor& fields) {
  document::DescribeWithBase(
      fields, document::BaseOrder::OwnFieldsFirst,
      [&] {
        DescribeParam(fields, "fxPosition", fxPosition, Assign::Direct);
        // A record older than version 2 has no box fields, so reading it leaves boxHeight and
        // boxWidth at their current values, 0 by default.
        if (fields.Version() >= 2) {
          DescribeParam(fields, "boxHeight", boxHeight, Assign::Direct);
          DescribeParam(fields, "boxWidth", boxWidth, Assign::Direct);
        }
      },
      DS_BaseFXCtrl::kPart, [&] { DescribeBaseFXFields(fields); });
}

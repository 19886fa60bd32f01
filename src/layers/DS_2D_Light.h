// A slide's layer: the picture placed on the screen and panned by the camera. This is its
// document form (picture link and camera); drawing comes with the layer's runtime.
#pragma once

#include "document/DescribedItem.h"
#include "layers/DSM_Camera.h"
#include "resources/DS_ImageFileLink.h"

class DS_2D_Light : public DescribedClass<DS_2D_Light> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_2D_Light";
  static constexpr std::int32_t kVersion = 3;

  void Describe(FieldVisitor& fields) override;

  DS_ImageFileLink pictureLink{u"common_res.dll", 5};
  DSM_Camera camera;
};

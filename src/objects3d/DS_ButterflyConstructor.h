// Butterflies: a flock of bodies with two flapping wings each that fly, glide, turn and wander
// inside the view rectangle. List 0 draws the bodies, list 1 the wings (the base mesh and
// texture). Size 100 is the model's own size.
#pragma once

#include <cstdint>
#include <string_view>

#include "objects3d/DS_3D_Obj_Ctrl.h"
#include "parameters/UINTSclaleTo.h"

class DS_ButterflyConstructor : public Object3DClass<DS_ButterflyConstructor> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_ButterflyConstructor";
  static constexpr std::int32_t kVersion = 2;

  DS_ButterflyConstructor();
  DS_ButterflyConstructor(const DS_ButterflyConstructor&) = default;

  void Describe(FieldVisitor& fields) override;
  void SetUpDrawLists(DrawLists& lists) override;
  void FillDrawLists(FrameTrees& roots, DrawLists& lists) override;
  // A body with its animator and two wing frames, left first.
  std::unique_ptr<DS_Frame> NewObjectFrame() override;

  DS_ImageFileLink bodyTexture{u"common_res.dll", 6};
  DS_MeshFile bodyMesh{u"common_res.dll", 68};
  // Stored and copied for the editor; playback does not read them.
  UINTSclaleTo<float> firstValue{50};
  UINTSclaleTo<float> secondValue{50};
  float wingScale = 1.0f;
};

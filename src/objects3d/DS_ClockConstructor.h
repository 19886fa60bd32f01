// An analogue clock: a dial with an hour and a minute hand that show the local time. The
// clock rectangle places it (its centre is the clock's centre, its edges follow the size);
// list 0 draws the dials with the base texture, list 1 the hands with the hands texture, both
// with the base mesh.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "objects3d/DS_3D_Obj_Ctrl.h"
#include "parameters/DS_FunLightCtrl2.h"
#include "parameters/MediaRectangle.h"

class DS_ClockConstructor : public Object3DClass<DS_ClockConstructor> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_ClockConstructor";
  static constexpr std::int32_t kVersion = 1;

  // Centred on the picture, with edges from the centre and the size.
  DS_ClockConstructor();
  // Copies the stored fields; the copy observes its own texture and knows no draw lists.
  DS_ClockConstructor(const DS_ClockConstructor& other);
  ~DS_ClockConstructor() override;

  void Describe(FieldVisitor& fields) override;
  // The clock rectangle's corners: left-bottom, left-top, right-bottom, right-top.
  void GetPlacementQuad(std::array<PlacementVertex, 4>& quad) const override;
  // Whether the point lies in the clock rectangle, edges included.
  bool HitTest(float x, float y) override;
  // Remembers the lists, so a new dial texture reaches them.
  void SetUpDrawLists(DrawLists& lists) override;
  // Empties both lists, then the dials to list 0 and their hands to list 1.
  void FillDrawLists(FrameTrees& roots, DrawLists& lists) override;
  // A dial with its animator and the hour and minute hands, in that order.
  std::unique_ptr<DS_Frame> NewObjectFrame() override;

  // The rectangle's edges from its centre and the size (half the size each way).
  void PlaceRectangle();

  MediaRectangle clockRect;
  DS_ImageFileLink handsTexture{u"common_res.dll", 72};

 private:
  void TextureChanged();

  DS_FunLightCtrl2<DS_ClockConstructor> textureObserver_;
  // The runtime object's, not owned; it goes with the clone's runtime object, and the clone
  // after it.
  DrawLists* drawLists_ = nullptr;
};

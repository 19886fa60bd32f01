// The camera of a layer: zoom, drift speed and the border picture around the picture, and the
// slow random drift over the picture that it writes into the render context each frame.
#pragma once

#include "document/DescribedItem.h"
#include "parameters/MediaParamT.h"
#include "parameters/MediaSpeedParam.h"
#include "parameters/UINTSclaleTo.h"
#include "resources/DS_ImageFileLink.h"

class DSM_Camera : public DescribedClass<DSM_Camera> {
 public:
  static constexpr std::u16string_view kClassName = u"DSM_Camera";
  static constexpr std::int32_t kVersion = 2;

  void Describe(FieldVisitor& fields) override;

  // Settings only: a camera copied into a layer starts with its own observers.
  void CopySettingsFrom(const DSM_Camera& other);

  // Advances the camera's clock to the player's time and writes the camera matrix for the
  // current point of the drift (the identity unless the drift is on and the slide showing).
  void FrameMove(float seconds);
  // The owning slide became current: the drift starts over from the picture's centre at the
  // next FrameMove. Returns whether it was already running.
  bool StartMotion();

  MediaParamT<int> motion{0};                  // non-zero: the view drifts
  UINTSclaleTo<float> zoom{120, 0.01f, 0.0f};  // value = 0.01 * stored
  MediaSpeedParam speed{50, 0.02f, 0.0f};      // value = 0.02 * stored
  MediaParamTB<int> running{0};                // 1 while the owning slide is showing; not stored
  DS_ImageFileLink borderLink{u"common_res.dll", 6};
  float motionState[6] = {};  // x start, x target, y start, y target, segment start, segment end
};

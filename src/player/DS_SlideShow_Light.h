// The document's root: the slides shown one after another and the background-audio files.
// This is its document form; the slide show's runtime (fades, slide changes) builds on it.
#pragma once

#include <memory>
#include <vector>

#include "document/DescribedItem.h"
#include "player/DS_Player.h"
#include "player/DS_SlideContainer.h"
#include "sound/DS_AudioFile.h"

class DS_SlideShow_Light : public DescribedClass<DS_SlideShow_Light>, public DS_Player::Root {
 public:
  static constexpr std::u16string_view kClassName = u"DS_SlideShow_Light";
  static constexpr std::int32_t kVersion = 1;

  void Describe(FieldVisitor& fields) override;

  // The slide show's frame work; the runtime fills these in.
  void FrameMove(float) override {}
  void Render(int) override {}
  void OnDeviceReset() override {}
  void OnDeviceLost() override {}
  void SetPicturePosition(int) override {}

  std::vector<std::shared_ptr<DS_SlideContainer>> slides;
  std::vector<std::shared_ptr<DS_AudioFile>> audioFiles;
};

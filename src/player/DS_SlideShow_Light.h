// The document's root: the slides shown one after another with a fade through black, and the
// background-audio files. The player calls it; nothing else does.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "document/DescribedItem.h"
#include "layers/DrawRecords.h"
#include "player/DS_Player.h"
#include "player/DS_SlideContainer.h"
#include "sound/DS_AudioFile.h"

class DS_SlideShow_Light : public DescribedClass<DS_SlideShow_Light>, public DS_Player::Root {
 public:
  static constexpr std::u16string_view kClassName = u"DS_SlideShow_Light";
  static constexpr std::int32_t kVersion = 1;

  void Describe(FieldVisitor& fields) override;

  // Builds every slide's runtime objects; frames show nothing before.
  void PrepareRuntime() override;
  void FrameMove(float seconds) override;
  void Render(int flags) override;
  void OnDeviceReset() override;
  void OnDeviceLost() override;
  void SetPicturePosition(int mode) override;
  void Resize(std::uint32_t width, std::uint32_t height) override;
  void SetTargetSize(std::uint32_t width, std::uint32_t height) override;

  // Null until the first frame move.
  const std::shared_ptr<DS_SlideContainer>& currentSlide() const { return current_; }
  // The fade overlay over the whole back buffer; null until the first frame move.
  const ColorQuad* transitionQuad() const { return transitionQuad_.get(); }

  std::vector<std::shared_ptr<DS_SlideContainer>> slides;
  std::vector<std::shared_ptr<DS_AudioFile>> audioFiles;

 private:
  void Start(float seconds);
  void Advance(float seconds);
  void PlaceTransitionQuad(float width, float height);

  bool prepared_ = false;
  std::shared_ptr<DS_SlideContainer> current_;
  float slideStart_ = 0;  // when the current slide's fade-in began
  std::size_t nextSlide_ = 1;
  std::unique_ptr<ColorQuad> transitionQuad_;
};

// A pattern (a still or animated picture) laid over the picture: tiled at a size, turned,
// flipped and shifted.
#pragma once

#include <cstdint>
#include <vector>

#include "effects/DS_FX_Constructor.h"
#include "resources/DS_FileLink3.h"

class DS_PatternBrush : public EffectClass<DS_PatternBrush> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_PatternBrush";
  static constexpr std::int32_t kVersion = 1;
  static constexpr document::BasePart kPart{kClassName, kVersion};

  DS_PatternBrush() : EffectClass(78, 50, 0.02f) {}

  void Describe(FieldVisitor& fields) override { DescribePatternFields(fields); }
  // The base's, then the pattern's frames, their durations and its size.
  void OnDeviceCreated(gfx::TexturePtr mask) override;
  // The clock, then the pattern's frame.
  void FrameMove(float seconds) override;
  void Render(DS_ABRender& layer) override;
  // A pattern of no size draws nothing, so it takes no part in the chain either.
  bool NeedsBackground() const override { return HasPattern() && DS_FX_Constructor::NeedsBackground(); }
  bool HasPattern() const { return patternWidth > 0 && patternHeight > 0 && !frames.empty(); }

  // This level's fields (the body of its part kPart), then the effect base's part.
  void DescribePatternFields(FieldVisitor& fields);

  DS_FileLink3 pattern;
  std::uint32_t flipVertical = 0;
  std::uint32_t flipHorizontal = 0;
  MediaParamT<std::uint32_t> angle{0};  // degrees
  UINTSclaleTo<float> patternSize{100, 0.01f};
  UINTSclaleTo<float> offsetX{0, -0.01f};
  UINTSclaleTo<float> offsetY{0, 0.01f};

  std::vector<gfx::TexturePtr> frames;
  std::vector<float> durations;  // seconds per frame
  std::int32_t patternWidth = 0;
  std::int32_t patternHeight = 0;
  std::size_t frameIndex = 0;
  float frameStart = 0;
};

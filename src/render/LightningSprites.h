// The lightning's sprites, laid out once per bolt tree and coloured every frame. The core
// ribbon and its tips go to block 0, the glow ribbon to block 1 and the end caps to block 2.
// Positions and texture coordinates depend only on the tree, so they are written into a
// template when the tree is made; a frame only copies them into the locked buffers with each
// sprite's colour at the frame's intensity.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "render/LightningBolt.h"
#include "render/PCT.h"

namespace lightning {

// The brightness of the bolt in one frame as a function of a point's fraction.
class BoltLight {
 public:
  struct Timing {
    double delay = 0, grow = 0, hold = 0, fade = 0;  // milliseconds
  };
  // At cycle clock `clock` (ms); `holdValue` is the flickering brightness of the hold phase.
  static BoltLight At(double clock, const Timing& timing, float holdValue);

  float operator()(float fraction) const {
    if (kind_ != Kind::Growing) return value_;
    // The front runs from the start point (fraction 1) to the tip; ahead of it the light ramps
    // up over a third of the length.
    return 1.0f - fraction < value_ ? 1.0f : (fraction - 0.666f + value_) * 3.0f;
  }

 private:
  enum class Kind { Steady, Growing };
  Kind kind_ = Kind::Steady;
  float value_ = 0;  // the steady brightness, or p while growing
};

// A vertex colour: the colour parameter's red, green and blue (stored red in the low byte) and
// the alpha byte of intensity x the parameter's alpha.
struct SpriteColour {
  std::uint32_t rgb = 0;  // 0x00RRGGBB
  std::uint8_t alpha = 255;
};
std::uint32_t VertexColour(const SpriteColour& colour, float intensity);

struct SpriteSettings {
  float coreWidth = 0;
  float glowWidth = 0;
  float aspect = 1;   // T: height / width of the core's picture
  SpriteColour core;  // colour 1
  SpriteColour glow;  // colour 2
};

class BoltSprites {
 public:
  static constexpr std::size_t kBlocks = 3;

  // Lays out every sprite of the tree. Block 0 holds two sprites per bolt besides the
  // segments; a bolt of two points has no end tip, and its spare sprite stays transparent.
  void Layout(const BoltTree& tree, const SpriteSettings& settings);
  std::uint32_t Count(std::size_t block) const { return static_cast<std::uint32_t>(tints_[block].size()); }
  // Writes at most `capacity` sprites of the block, coloured by `light`, to `out`.
  void Write(std::size_t block, DX_V::PCT* out, std::uint32_t capacity, const BoltLight& light) const;
  // The laid-out vertices of a block (colours not yet set).
  const std::vector<DX_V::PCT>& Template(std::size_t block) const { return vertices_[block]; }

 private:
  struct Tint {
    float fraction = 0;
    float alphaScale = 0;  // the colour's alpha byte / 255
    std::uint32_t rgb = 0;
    std::uint32_t fadesOut = 0;  // 1: the far two vertices are transparent (a tip)
  };
  struct Piece {
    std::array<base::Vector3, 4> v;
  };
  struct Segment {
    Piece core, glow;
    float advance = 0;
  };
  using TexCoords = std::array<float, 8>;  // u, v of V0 .. V3

  void WriteBolt(const Bolt& bolt, float u);
  Segment Pieces(const BoltPoint& p, const BoltPoint& q) const;
  void Emit(std::size_t block, const Piece& piece, const TexCoords& uv, const SpriteColour& colour,
            float fraction, bool fadesOut);

  const BoltTree* tree_ = nullptr;
  SpriteSettings settings_;
  std::array<std::vector<DX_V::PCT>, kBlocks> vertices_;
  std::array<std::vector<Tint>, kBlocks> tints_;
};

}  // namespace lightning

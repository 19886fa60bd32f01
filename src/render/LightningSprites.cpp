// Laying out the bolt's sprites (core ribbon welded between segments, tips, glow, caps) and
// colouring them for a frame.
#include "render/LightningSprites.h"

#include <algorithm>
#include <cmath>

namespace lightning {
namespace {

using base::Vector3;

// From p along d, thickness a at p and b at the far end; a zero-length d leaves every vertex
// at p.
std::array<Vector3, 4> Strip(const Vector3& p, const Vector3& d, float a, float b) {
  // The normal (-d.y, d.x) is made unit length. Example: p (0, 0), d (10, 0), a 2 and b 4 give (0,
  // 1), (0, -1), (10, 2) and (10, -2).
  const float length = base::Length(d);
  const Vector3 n = length > 0 ? Vector3{-d.y, d.x, 0.0f} * (1.0f / length) : Vector3{};
  return {p + n * (a / 2), p - n * (a / 2), p + d + n * (b / 2), p + d - n * (b / 2)};
}

// Scaled returns v stretched or shrunk to the given length; a zero vector stays zero.
Vector3 Scaled(const Vector3& v, float length) {
  const float current = base::Length(v);
  return current > 0 ? v * (length / current) : Vector3{};
}

// The corners come in the same order as Strip's: left-top, left-bottom, right-top, right-bottom.
std::array<Vector3, 4> Square(const Vector3& p, float side) {
  const float h = side / 2;
  return {Vector3{p.x - h, p.y + h, p.z}, Vector3{p.x - h, p.y - h, p.z}, Vector3{p.x + h, p.y + h, p.z},
          Vector3{p.x + h, p.y - h, p.z}};
}

// The far edge of the current piece and the near edge of the next are moved to their midpoints, so
// the ribbon has no gap or overlap at the joint.
void Weld(std::array<Vector3, 4>& current, std::array<Vector3, 4>& next) {
  const Vector3 top = (next[0] + current[2]) * 0.5f;
  const Vector3 bottom = (next[1] + current[3]) * 0.5f;
  next[0] = current[2] = top;
  next[1] = current[3] = bottom;
}

}  // namespace

// Outside delay to delay + grow + hold + fade the light stays at its default. Growing runs from 0
// to 1, holding takes holdValue, and fading falls as the square of the time left. Example: fade 2
// at one second past t3 gives 0.5 squared, which is 0.25.
BoltLight BoltLight::At(double clock, const Timing& timing, float holdValue) {
  const double t1 = timing.delay;
  const double t2 = t1 + timing.grow;
  const double t3 = t2 + timing.hold;
  const double t4 = t3 + timing.fade;
  BoltLight light;
  if (clock < t1 || clock > t4) return light;
  if (clock > t3) {
    const auto f = static_cast<float>(1.0 - (clock - t3) / timing.fade);
    light.value_ = f * f;
  } else if (clock > t2) {
    light.value_ = holdValue;
  } else {
    light.kind_ = Kind::Growing;
    // With no grow time the strike is whole at once (0 / 0 otherwise).
    light.value_ = timing.grow > 0 ? static_cast<float>((clock - t1) / timing.grow) : 1.0f;
  }
  return light;
}

std::uint32_t VertexColour(const SpriteColour& colour, float intensity) {
  const float alpha = std::clamp(intensity * static_cast<float>(colour.alpha) / 255.0f, 0.0f, 1.0f);
  // Example: intensity 0.5 with alpha 255 gives 127.5 + 0.5, which truncates to 128 in the top
  // byte, above the rgb bits.
  return static_cast<std::uint32_t>(255.0f * alpha + 0.5f) << 24 | colour.rgb;
}

// Layout clears all blocks and writes the main bolt, which writes its branches recursively. The
// tree pointer is held only while the layout runs.
void BoltSprites::Layout(const BoltTree& tree, const SpriteSettings& settings) {
  tree_ = &tree;
  settings_ = settings;
  for (std::size_t i = 0; i < kBlocks; ++i) {
    vertices_[i].clear();
    tints_[i].clear();
  }
  if (!tree.Empty()) WriteBolt(tree.Main(), 0.0f);
  // Block 0 has room for two tips per bolt; bolts of two points leave one unused.
  const std::uint32_t blockZero = tree.CapCount() + tree.SegmentCount();
  while (tints_[0].size() < blockZero) Emit(0, Piece{}, TexCoords{}, SpriteColour{0, 0}, 0.0f, false);
  tree_ = nullptr;
}

// Example: a segment 20 long with core width 4, end width 1 and aspect 0.5 advances 20 / 4 * 1 *
// 0.5 = 2.5.
BoltSprites::Segment BoltSprites::Pieces(const BoltPoint& p, const BoltPoint& q) const {
  const Vector3 d = q.position - p.position;
  Segment segment;
  segment.core.v = Strip(p.position, d, settings_.coreWidth * p.width, settings_.coreWidth * q.width);
  segment.glow.v = Strip(p.position, d, settings_.glowWidth * p.width, settings_.glowWidth * q.width);
  // No core width: the texture does not advance (it would divide by zero).
  segment.advance =
      settings_.coreWidth > 0 ? base::Length(d) / settings_.coreWidth * q.width * settings_.aspect : 0.0f;
  return segment;
}

// Emit stores four vertices with colour 0, and records the sprite's fraction, alpha scale, rgb and
// fade flag for Write to colour later.
void BoltSprites::Emit(std::size_t block, const Piece& piece, const TexCoords& uv, const SpriteColour& colour,
                       float fraction, bool fadesOut) {
  for (std::size_t i = 0; i < 4; ++i) {
    vertices_[block].push_back({piece.v[i].x, piece.v[i].y, piece.v[i].z, 0, uv[2 * i], uv[2 * i + 1]});
  }
  tints_[block].push_back({fraction, static_cast<float>(colour.alpha) / 255.0f, colour.rgb,
                           static_cast<std::uint32_t>(fadesOut)});
}

// WriteBolt puts two glow squares in block 2, the tips and core segments in block 0, and the glow
// segments in block 1. A bolt with fewer than two points writes nothing.
void BoltSprites::WriteBolt(const Bolt& bolt, float u) {
  const std::vector<BoltPoint>& p = bolt.points;
  const std::size_t n = p.size();
  if (n < 2) return;
  const float cw = settings_.coreWidth;
  const float t = settings_.aspect;
  const SpriteColour& core = settings_.core;
  const SpriteColour& glow = settings_.glow;
  constexpr TexCoords kSquare{0, 1, 0, 0, 1, 1, 1, 0};

  Emit(2, Piece{Square(p[0].position, settings_.glowWidth * p[0].width)}, kSquare, glow, p[0].fraction,
       false);
  Emit(2, Piece{Square(p[n - 1].position, settings_.glowWidth * p[n - 1].width)}, kSquare, glow,
       p[n - 1].fraction, false);
  // A branch from the first point is written before this bolt's own sprites.
  if (p[0].branch >= 0) WriteBolt(tree_->Bolts()[static_cast<std::size_t>(p[0].branch)], 0.0f);

  Segment current = Pieces(p[0], p[1]);
  {
    const float thickness = cw * p[0].width;
    // The start tip reaches half the core thickness back from the first point, away from the
    // second, with u running from u to u + 0.5t.
    const Vector3 d = Scaled(p[0].position - p[1].position, 0.5f * thickness);
    Emit(0, Piece{Strip(p[0].position, d, thickness, thickness)},
         {u, 0, u, 1, u + 0.5f * t, 0, u + 0.5f * t, 1}, core, p[0].fraction, true);
  }
  for (std::size_t k = 0; k + 1 < n; ++k) {
    // The branch at each segment's far point is written as that point is reached, ahead of the
    // segment itself.
    if (p[k + 1].branch >= 0) WriteBolt(tree_->Bolts()[static_cast<std::size_t>(p[k + 1].branch)], 0.0f);
    const float nextU = u + current.advance * t;
    const TexCoords uv{u, 1, u, 0, nextU, 1, nextU, 0};
    Segment next;
    if (k + 2 < n) {
      next = Pieces(p[k + 1], p[k + 2]);
      Weld(current.core.v, next.core.v);
      Weld(current.glow.v, next.glow.v);
      // When the next segment is the bolt's last, the end tip is emitted: it extends 0.7 of the
      // thickness past the last point and narrows to 0.7 of the thickness.
      if (k + 2 == n - 1) {
        const float thickness = cw * p[k + 2].width;
        const Vector3 d = Scaled(p[k + 2].position - p[k + 1].position, 0.7f * thickness);
        const float e = nextU + next.advance * t;
        Emit(0, Piece{Strip(p[k + 2].position, d, thickness, 0.7f * thickness)},
             {e, 1, e, 0, e + 0.7f * t, 1, e + 0.7f * t, 0}, core, p[k + 1].fraction, true);
      }
    }
    // A segment has one colour, that of its first point.
    Emit(0, current.core, uv, core, p[k].fraction, false);
    Emit(1, current.glow, uv, glow, p[k].fraction, false);
    // On the last pass, next is still default-constructed and is not read again.
    current = next;
    u = nextU;
  }
}

// Write copies at most capacity sprites and colours each one from light(fraction) times its alpha
// scale.
void BoltSprites::Write(std::size_t block, DX_V::PCT* out, std::uint32_t capacity,
                        const BoltLight& light) const {
  const std::vector<Tint>& tints = tints_[block];
  const DX_V::PCT* in = vertices_[block].data();
  const std::size_t count = std::min<std::size_t>(capacity, tints.size());
  for (std::size_t i = 0; i < count; ++i, in += 4, out += 4) {
    const Tint& tint = tints[i];
    const float alpha = std::clamp(light(tint.fraction) * tint.alphaScale, 0.0f, 1.0f);
    const std::uint32_t lit = static_cast<std::uint32_t>(255.0f * alpha + 0.5f) << 24 | tint.rgb;
    // Tip sprites give their far vertices tint.rgb in place of the lit colour, so the tip fades
    // out toward its end.
    const std::uint32_t tail = tint.fadesOut ? tint.rgb : lit;
    out[0] = {in[0].x, in[0].y, in[0].z, lit, in[0].u, in[0].v};
    out[1] = {in[1].x, in[1].y, in[1].z, lit, in[1].u, in[1].v};
    out[2] = {in[2].x, in[2].y, in[2].z, tail, in[2].u, in[2].v};
    out[3] = {in[3].x, in[3].y, in[3].z, tail, in[3].u, in[3].v};
  }
}

}  // namespace lightning

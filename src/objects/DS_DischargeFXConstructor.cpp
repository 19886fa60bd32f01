// Discharges: random paths, the morph between them, the flicker and the end caps.
#include "objects/DS_DischargeFXConstructor.h"

#include <cmath>

#include "objects/SpriteRandom.h"
#include "parameters/ParamFields.h"

using parameters::Assign;
using parameters::DescribeParam;

namespace {

// The vector scaled to unit length; `fallback` when it has none (NaN must not reach a vertex).
base::Vector3 UnitOr(const base::Vector3& v, const base::Vector3& fallback) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // `!(length > 0)` catches zero as well as NaN, and isfinite catches an infinite length.
  if (!(length > 0) || !std::isfinite(length)) return fallback;
  return {v.x / length, v.y / length, v.z / length};
}

base::Vector3 Lerp(const base::Vector3& a, const base::Vector3& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

}  // namespace

DS_DischargeFXConstructor::DS_DischargeFXConstructor() {
  const PictureSize picture = Picture();
  // On a 640 × 480 picture, the bolt defaults to running from (160, 240) to (480, 240).
  startPoint.SetValueQuietly({picture.width * 0.25f, picture.height * 0.5f, 0});
  endPoint.SetValueQuietly({picture.width * 0.75f, picture.height * 0.5f, 0});
  effectLink.SetKeyQuietly({u"common_res.dll", 97});
  spriteSize.SetValueQuietly(50);
  blendMode.SetValueQuietly(1);
  color.SetValueQuietly(0xFFFFCC);
  glowColor.SetValueQuietly(0xFF9900);
}

void DS_DischargeFXConstructor::Describe(FieldVisitor& fields) {
  // The own fields are handled first, then the glow part.
  document::DescribeWithBase(
      fields, document::BaseOrder::OwnFieldsFirst,
      [&] {
        DescribeParam(fields, "startPoint", startPoint, Assign::Direct);
        DescribeParam(fields, "endPoint", endPoint, Assign::Direct);
        DescribeParam(fields, "jitter", jitter, Assign::Notify);
        parameters::DescribeULongParam(fields, "dischargeKind", dischargeKind, Assign::Direct);
        DescribeParam(fields, "flickerInterval", flickerInterval, Assign::Notify);
        DescribeParam(fields, "pathSpeed", pathSpeed, Assign::Notify);
      },
      DS_GlowEffectCtrl::kPart, [&] { DescribeGlowFields(fields); });
}

void DS_DischargeFXConstructor::BuildPath(std::vector<PathPoint>& path) const {
  const std::size_t n = path.size();
  const base::Vector3 start = startPoint.Value();
  const base::Vector3 end = endPoint.Value();
  const base::Vector3 total{end.x - start.x, end.y - start.y, end.z - start.z};
  // A start-to-end vector without x and y has no sideways normal: the sprites get no width.
  const base::Vector3 normal = UnitOr({total.y, -total.x, 0}, {0, -1, 0});
  const float j = jitter.Derived();
  base::Vector3 current = start;
  // Each segment is the remaining distance divided by the segments left, and each aims at the end
  // again. With n = 4 and the ends 320 apart, the first segment is 80 long. The last segment takes
  // the remaining vector unchanged, so the chain ends at endPoint. A path of size 0 gets no
  // segments.
  for (std::size_t e = 0; e < n; ++e) {
    const base::Vector3 rest{end.x - current.x, end.y - current.y, end.z - current.z};
    const float remaining = std::sqrt(rest.x * rest.x + rest.y * rest.y + rest.z * rest.z);
    const float segment = remaining / static_cast<float>(n - e);
    base::Vector3 d = rest;
    if (e + 1 != n) {
      const float a = sprites::RandomIn(-j, j);
      const float b = sprites::RandomIn(-j, j);
      // The skew is proportional to the other component of the remaining vector. For rest (240,
      // 0), only y changes, by b × 240.
      d = {rest.x + a * rest.y, rest.y + b * rest.x, rest.z};
    }
    PathPoint& point = path[e];
    point.direction = UnitOr(d, {1, 0, 0});
    point.normal = normal;
    const base::Vector3 next{current.x + point.direction.x * segment, current.y + point.direction.y * segment,
                             current.z + point.direction.z * segment};
    point.midpoint = {(current.x + next.x) * 0.5f, (current.y + next.y) * 0.5f, (current.z + next.z) * 0.5f};
    point.length = segment;
    current = next;
  }
}

void DS_DischargeFXConstructor::InitParticle(SpriteParticle&) {
  // Each sprite gets one path point. UpdateParticle's index check covers paths of any other size.
  pathA.resize(particleCount.Value());
  pathB.resize(particleCount.Value());
  BuildPath(pathA);
  BuildPath(pathB);
}

bool DS_DischargeFXConstructor::Slot17(DS_ABRender*) {
  // Resetting particleIndex lets UpdateParticle walk the sprites in order from index 0 each frame.
  // After a switch, pathA holds the path the sprites were heading to. They reach pathB when t hits
  // 1, that is, 1/pathSpeed after the switch.
  particleIndex = 0;
  if (animationTime - timeBase > 0.1f) {
    timeBase = animationTime;
    pathA = pathB;  // same size: no allocation
    BuildPath(pathB);
  }
  return true;
}

void DS_DischargeFXConstructor::UpdateParticle(SpriteParticle& particle) {
  const std::size_t i = particleIndex++;
  if (i >= pathA.size() || i >= pathB.size()) return;
  // Not clamped: at a speed above 10 the sprites overshoot the new path until it is replaced.
  const float t = (animationTime - timeBase) * pathSpeed.Derived();
  const PathPoint& a = pathA[i];
  const PathPoint& b = pathB[i];
  particle.right = Lerp(a.direction, b.direction, t);
  particle.up = Lerp(a.normal, b.normal, t);
  // Half the interpolated segment length, so each sprite spans its own segment around its
  // midpoint.
  particle.halfWidth = (a.length + (b.length - a.length) * t) * 0.5f;
  particle.halfHeight = static_cast<float>(spriteSize.Value()) * 0.5f;
  particle.factors = {};
  particle.velocity = {};
  particle.position = Lerp(a.midpoint, b.midpoint, t);

  // The bolt picture holds two variants, one in each half of its height.
  if (flickerInterval.Derived() < lastTime - particle.timer) {
    particle.timer = lastTime;
    particle.vRange = sprites::Coin() ? base::Vector2{0.0f, 0.5f} : base::Vector2{0.5f, 1.0f};
    if (sprites::Coin()) particle.vRange = {particle.vRange.y, particle.vRange.x};
  }
  // The end sprites show the picture's end caps, the inner ones only its middle.
  particle.uRange = {i == 0 ? 0.0f : 0.195f, i + 1 == pathA.size() ? 1.0f : 0.805f};
  UpdateColour(particle);
}

void DS_DischargeFXConstructor::LoadEffect() {
  // The base fetches the effect first. The glow pictures are fetched after the texture link is
  // set.
  DS_FXParticleSystemCtrl::LoadEffect();
  texture.SetKeyQuietly({u"common_res.dll", dischargeKind.Value() != 0 ? kBoltPicture : kSecondBoltPicture});
  textureSource = 0;
  FetchGlowPictures();
}

// Mountains over a lake at dusk: sky, sun and clouds, ridges fading into haze, their mirror
// image on rippled water, and the dark shore in front.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "picturegen/Noise.h"
#include "picturegen/Scenes.h"

namespace picturegen {
namespace {

constexpr float kHorizon = 0.62f;
constexpr int kLayers = 5;

struct Layer {
  float base, amplitude, frequency;
  Rgb colour;
  float mist;  // how much of the haze fills its valleys
};

constexpr std::array<Layer, kLayers> kLayersFarToNear{{
    {0.05f, 0.25f, 2.2f, {0.58f, 0.45f, 0.60f}, 0.55f},
    {0.035f, 0.17f, 3.4f, {0.40f, 0.30f, 0.47f}, 0.45f},
    {0.025f, 0.12f, 5.0f, {0.25f, 0.19f, 0.34f}, 0.35f},
    {0.012f, 0.075f, 7.5f, {0.14f, 0.115f, 0.22f}, 0.25f},
    {0.004f, 0.04f, 11.0f, {0.07f, 0.065f, 0.12f}, 0.15f},
}};

const Rgb kHaze{0.96f, 0.66f, 0.56f};

class LakeScene {
 public:
  LakeScene(const Canvas& canvas, const LakeOptions& options)
      : width_(canvas.width()),
        height_(canvas.height()),
        aspect_(static_cast<float>(canvas.width()) / canvas.height()),
        sunX_(options.sunX),
        noise_(options.seed) {
    for (int i = 0; i < kLayers; ++i) {
      const Layer& layer = kLayersFarToNear[i];
      heights_[i].resize(width_);
      for (int x = 0; x < width_; ++x) {
        const float u = static_cast<float>(x) / width_;
        heights_[i][x] = layer.base + layer.amplitude * noise_.Ridged1(u * layer.frequency + 13.7f * i, 6);
      }
    }
    // The sun is setting: half of it already behind the ridge in front of it.
    const int sunColumn = std::clamp(static_cast<int>(sunX_ * width_), 0, width_ - 1);
    float tallest = 0;
    for (const auto& layerHeights : heights_) tallest = std::max(tallest, layerHeights[sunColumn]);
    sunY_ = kHorizon - tallest - 0.004f;
  }

  // Sky and mountains: everything beyond the water, which the lake mirrors.
  Rgb Beyond(int x, float v) const {
    x = std::clamp(x, 0, width_ - 1);
    const float u = static_cast<float>(x) / width_;
    for (int i = kLayers - 1; i >= 0; --i) {
      const float crest = kHorizon - heights_[i][x];
      if (v >= crest) return Mountain(i, u, v, crest);
    }
    return Sky(u, v);
  }

  Rgb Lake(int x, float v) const {
    const float u = static_cast<float>(x) / width_;
    const float depth = v - kHorizon;  // 0 at the far shore
    // Ripples grow towards the viewer and are stretched sideways, as on calm water.
    const float ripple =
        noise_.Fbm2(u * 90.0f / (1 + depth * 25), depth * 900.0f / (1 + depth * 12), 3) - 0.5f;
    const int sourceX = x + static_cast<int>(ripple * (4 + depth * 120));
    const float mirrored = kHorizon - depth * (1 + ripple * 0.06f);
    Rgb colour = Beyond(sourceX, std::max(mirrored, 0.0f)) * Rgb{0.78f, 0.80f, 0.90f};
    colour = colour * (1 - 0.35f * SmoothStep(0, 0.38f, depth));

    // The sun's path: a column of glitter that widens towards the viewer.
    const float spread = 0.012f + depth * 0.22f;
    const float dx = (u - sunX_) * aspect_;
    const float column = std::exp(-(dx * dx) / (spread * spread));
    const float sparkle = std::pow(noise_.Value2(u * 420.0f, depth * 2400.0f / (1 + depth * 8)), 6.0f);
    colour = colour + Rgb{1.0f, 0.78f, 0.52f} * (column * (0.18f + 2.4f * sparkle));
    // A thin bright seam where the water meets the far shore.
    colour = colour + kHaze * (0.22f * std::exp(-depth / 0.004f));
    return colour;
  }

 private:
  Rgb Sky(float u, float v) const {
    const float t = v / kHorizon;
    Rgb sky = Mix(Rgb{0.07f, 0.09f, 0.24f}, Rgb{0.36f, 0.27f, 0.50f}, SmoothStep(0.0f, 0.55f, t));
    sky = Mix(sky, Rgb{0.90f, 0.52f, 0.46f}, SmoothStep(0.45f, 0.88f, t));
    sky = Mix(sky, Rgb{1.0f, 0.78f, 0.52f}, SmoothStep(0.82f, 1.0f, t));

    // Long thin clouds, lit from below by the sun.
    const float streak = noise_.Fbm2(u * 2.2f * aspect_, v * 22.0f, 6);
    const float band = SmoothStep(0.08f, 0.25f, t) * (1 - SmoothStep(0.70f, 0.92f, t));
    const float density = SmoothStep(0.52f, 0.74f, streak) * band;
    const float lit = SmoothStep(0.2f, 0.85f, t);
    const float nearSun = std::exp(-std::fabs(u - sunX_) * 2.5f);
    const Rgb cloud =
        Mix(Rgb{0.30f, 0.22f, 0.38f}, Rgb{1.0f, 0.60f, 0.46f}, Clamp01(lit * (0.55f + 0.6f * nearSun)));
    sky = Mix(sky, cloud, density * 0.85f);

    // A few stars in the darkest sky.
    const float star = noise_.Value2(u * 900.0f, v * 900.0f * 0.5f);
    sky = sky + Rgb{0.9f, 0.9f, 1.0f} * (SmoothStep(0.985f, 1.0f, star) * 0.8f *
                                         (1 - SmoothStep(0.05f, 0.4f, t)) * (1 - density));

    // The sun just above the mountains, with its glow.
    const float sunY = sunY_;
    const float dx = (u - sunX_) * aspect_;
    const float dy = v - sunY;
    const float distance = std::sqrt(dx * dx + dy * dy);
    const float disc = 1 - SmoothStep(0.022f, 0.028f, distance);
    sky = sky + Rgb{1.0f, 0.62f, 0.36f} * (0.55f * std::exp(-distance / 0.07f));
    sky = sky + Rgb{1.0f, 0.55f, 0.45f} * (0.22f * std::exp(-distance / 0.30f));
    return Mix(sky, Rgb{1.0f, 0.95f, 0.82f}, disc);
  }

  Rgb Mountain(int layerIndex, float u, float v, float crest) const {
    const Layer& layer = kLayersFarToNear[layerIndex];
    const float height = kHorizon - crest;
    const float down = (v - crest) / std::max(height, 1e-4f);  // 0 on the crest, 1 at the water
    const float texture = noise_.Fbm2(u * 60.0f + layerIndex * 5.0f, v * 60.0f, 4) - 0.5f;
    Rgb colour = layer.colour * (1 + texture * 0.25f * (layerIndex + 1) / kLayers);

    // Snow on the far peaks, pink in the last light.
    if (layerIndex <= 1) {
      const float depth = 0.012f + 0.03f * noise_.Value2(u * 160.0f, 3.0f);
      const float snow = (1 - SmoothStep(0.0f, depth, v - crest)) * SmoothStep(0.16f, 0.24f, height);
      colour = Mix(colour, Rgb{0.92f, 0.72f, 0.76f}, snow * 0.55f);
    }
    // Crests facing the sun catch its light.
    const float rim = std::exp(-(v - crest) / 0.0025f) * std::exp(-std::fabs(u - sunX_) * 3.0f);
    colour = colour + Rgb{1.0f, 0.62f, 0.40f} * (rim * 0.55f * (1.0f - layerIndex * 0.15f));
    // Haze settles in the valleys between the ridges.
    const float mist = std::pow(Clamp01(down), 2.2f) * layer.mist;
    return Mix(colour, kHaze * 0.92f, mist);
  }

  int width_, height_;
  float aspect_;
  float sunX_;
  float sunY_ = 0;
  Noise noise_;
  std::array<std::vector<float>, kLayers> heights_;
};

// Half the width of a pine at a height r (0 at the foot, 1 at the tip): stacked tiers.
float PineHalfWidth(float r, float width) {
  if (r < 0 || r > 1) return -1;
  const float tiers = 7;
  const float tier = r * tiers - std::floor(r * tiers);
  return width * (1 - r) * (0.55f + 0.45f * (1 - tier)) + (r < 0.08f ? width * 0.08f : 0);
}

}  // namespace

void DrawLakeAtDusk(Canvas& canvas, const LakeOptions& options) {
  const LakeScene scene(canvas, options);
  const int width = canvas.width(), height = canvas.height();
  const float aspect = static_cast<float>(width) / height;
  const Noise shore(options.seed * 31 + 5);

  struct Pine {
    float u, foot, height, halfWidth;
  };
  std::vector<Pine> pines;
  for (int i = 0; i < 14; ++i) {
    const float u = 0.01f + i * 0.021f + 0.012f * shore.Value1(i * 3.1f);
    const float size = 0.20f + 0.25f * shore.Value1(i * 7.3f + 2) * (1 - u * 2.2f);
    pines.push_back({u, 0.0f, size, size * 0.11f});
  }
  pines.push_back({0.965f, 0.0f, 0.30f, 0.032f});
  pines.push_back({0.99f, 0.0f, 0.22f, 0.025f});

  // The shore rises from the water on the left and on the far right.
  auto bankTop = [&](float u) {
    const float left = 0.72f + 0.45f * SmoothStep(0.12f, 0.42f, u);
    const float right = 1.17f - 0.30f * SmoothStep(0.84f, 1.0f, u);
    return std::min(left, right) + 0.02f * (shore.Fbm1(u * 14.0f, 4) - 0.5f);
  };

  for (int y = 0; y < height; ++y) {
    const float v = static_cast<float>(y) / height;
    for (int x = 0; x < width; ++x) {
      const float u = static_cast<float>(x) / width;
      Rgb colour = v < kHorizon ? scene.Beyond(x, v) : scene.Lake(x, v);

      const float bank = bankTop(u);
      bool dark = v > bank;
      for (const Pine& pine : pines) {
        const float foot = bankTop(pine.u) + 0.01f;
        const float r = (foot - v) / pine.height;
        const float halfWidth = PineHalfWidth(r, pine.halfWidth);
        if (halfWidth > 0 && std::fabs(u - pine.u) * aspect < halfWidth) dark = true;
      }
      if (dark) {
        // Silhouettes keep a trace of the sky's warmth at their top.
        colour = Mix(Rgb{0.020f, 0.022f, 0.045f}, Rgb{0.09f, 0.05f, 0.09f}, Clamp01((1 - v) * 0.9f));
      }

      const float cx = u - 0.5f, cy = v - 0.5f;
      const float vignette = 1 - 0.32f * (cx * cx * 1.2f + cy * cy * 1.6f);
      canvas.at(x, y) = colour * vignette;
    }
  }
}

}  // namespace picturegen

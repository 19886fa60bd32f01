// Rolling hills at the golden hour: a clear sky with soft clouds, hills fading from deep
// green to blue haze, mist in the valleys and clumps of trees along the crests.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "picturegen/Noise.h"
#include "picturegen/Scenes.h"

namespace picturegen {
namespace {

// Sets both the hill table's length and the number of crest arrays.
constexpr int kLayers = 6;

struct Hill {
  float crest, amplitude, frequency;
  Rgb colour;
};

// `crest` is a fraction of the height measured from the top, so nearer hills, with larger values,
// sit lower on the picture.
constexpr std::array<Hill, kLayers> kHillsFarToNear{{
    {0.55f, 0.10f, 2.0f, {0.60f, 0.68f, 0.74f}},
    {0.60f, 0.07f, 2.6f, {0.50f, 0.60f, 0.58f}},
    {0.66f, 0.08f, 3.1f, {0.42f, 0.55f, 0.38f}},
    {0.73f, 0.09f, 3.7f, {0.34f, 0.48f, 0.22f}},
    {0.82f, 0.10f, 4.2f, {0.25f, 0.38f, 0.14f}},
    {0.93f, 0.10f, 3.0f, {0.15f, 0.26f, 0.08f}},
}};

const Rgb kMist{1.0f, 0.90f, 0.72f};
const Rgb kSunlight{1.0f, 0.80f, 0.50f};

}  // namespace

void DrawHillsAtGoldenHour(Canvas& canvas, std::uint32_t seed) {
  const int width = canvas.width(), height = canvas.height();
  const float aspect = static_cast<float>(width) / height;
  const Noise noise(seed);
  const float sunU = 0.24f, sunV = 0.36f;

  // Crest heights per layer and column are computed once, so the pixel loop only looks them up.
  // For example, layer 0 with `Fbm1` at 0.8 gives 0.55 − 0.10 · 0.5 = 0.50.
  std::array<std::vector<float>, kLayers> crests;
  for (int i = 0; i < kLayers; ++i) {
    crests[i].resize(width);
    for (int x = 0; x < width; ++x) {
      const float u = static_cast<float>(x) / width;
      const Hill& hill = kHillsFarToNear[i];
      // The i · 9.1 offset samples a different stretch of noise for each layer, so the ridges
      // don't line up.
      crests[i][x] = hill.crest - hill.amplitude * (noise.Fbm1(u * hill.frequency + i * 9.1f, 5) - 0.3f);
    }
  }

  // Trees stand in clumps near the crests of the middle hills.
  struct Tree {
    int layer;
    float u, radius;
  };
  std::vector<Tree> trees;
  for (int clump = 0; clump < 16; ++clump) {
    // Clumps cycle through layers 2, 3 and 4: with 16 clumps, layer 2 gets 6 and the others 5
    // each.
    const int layer = 2 + clump % 3;
    const float centre = noise.Value1(clump * 4.7f + 0.5f) * 1.1f - 0.05f;
    const int count = 2 + static_cast<int>(noise.Value1(clump * 1.9f + 3) * 4);
    for (int k = 0; k < count; ++k) {
      const float radius =
          (0.006f + 0.006f * noise.Value1(clump * 2.3f + k * 5.1f)) * (1 + (layer - 2) * 0.6f);
      const float jitter = noise.Value1(clump * 7.7f + k * 1.3f) - 0.5f;
      // Trees in a clump stand about 0.95 radius apart. Dividing by `aspect` turns that spacing,
      // measured in height units, into u.
      trees.push_back({layer, centre + (k - count * 0.5f + jitter * 0.6f) * radius * 0.95f / aspect, radius});
    }
  }

  for (int y = 0; y < height; ++y) {
    const float v = static_cast<float>(y) / height;
    for (int x = 0; x < width; ++x) {
      const float u = static_cast<float>(x) / width;
      // Horizontal distance is scaled by `aspect`, so the sun's glow stays round on wide canvases.
      const float dx = (u - sunU) * aspect, dy = v - sunV;
      const float sunDistance = std::sqrt(dx * dx + dy * dy);

      // Sky: blue above, gold at the horizon, a few soft clouds with bright edges.
      const float t = v / 0.62f;
      Rgb colour = Mix(Rgb{0.28f, 0.46f, 0.74f}, Rgb{0.70f, 0.78f, 0.84f}, SmoothStep(0.0f, 0.7f, t));
      colour = Mix(colour, Rgb{1.0f, 0.86f, 0.62f}, SmoothStep(0.55f, 1.0f, t));
      const float puff = noise.Fbm2(u * 3.0f * aspect, v * 9.0f, 6);
      const float cloud = SmoothStep(0.56f, 0.72f, puff) * (1 - SmoothStep(0.35f, 0.55f, v));
      const float edge = SmoothStep(0.56f, 0.62f, puff) - SmoothStep(0.62f, 0.72f, puff);
      const Rgb cloudColour =
          Mix(Rgb{0.86f, 0.84f, 0.88f}, Rgb{1.0f, 0.93f, 0.80f}, std::exp(-sunDistance * 2.0f));
      colour =
          Mix(colour, cloudColour, cloud * 0.9f) + kSunlight * (edge * 0.15f * std::exp(-sunDistance * 1.5f));
      colour = colour +
               kSunlight * (0.45f * std::exp(-sunDistance / 0.06f) + 0.25f * std::exp(-sunDistance / 0.35f));
      colour = colour + Rgb{1.0f, 0.98f, 0.92f} * (1 - SmoothStep(0.024f, 0.030f, sunDistance));

      // Layers are searched near to far, and the first that covers the pixel with ground or a tree
      // paints it and breaks. If none does, the sky colour stays.
      for (int i = kLayers - 1; i >= 0; --i) {
        const float crest = crests[i][x];
        const Tree* tree = nullptr;
        float treeX = 0;
        // Every tree is checked, so if canopies overlap, the last matching tree in the list wins.
        for (const Tree& candidate : trees) {
          if (candidate.layer != i) continue;
          // Tree centres can fall just outside the picture, so the foot column is clamped to a
          // valid index.
          const int foot = std::clamp(static_cast<int>(candidate.u * width), 0, width - 1);
          // The canopy centre sits 0.55 radius above the crest, so its lower part sinks into the
          // hill.
          const float cy = crests[i][foot] - candidate.radius * 0.55f;
          const float tx = (u - candidate.u) * aspect, ty = (v - cy) * 1.1f;
          // Fine noise varies the radius by about ±10%, roughening the canopy's outline.
          const float lump = candidate.radius * (1 + 0.2f * (noise.Value2(u * 700.0f, v * 700.0f) - 0.5f));
          if (tx * tx + ty * ty < lump * lump) {
            tree = &candidate;
            treeX = tx / candidate.radius;
          }
        }
        // A pixel above this crest and outside its trees belongs to a farther layer or the sky.
        if (v < crest && !tree) continue;
        const Hill& hill = kHillsFarToNear[i];
        // Fields of slightly different greens, sunlit near the crest and shaded below it.
        const float field = noise.Value2(u * 7.0f + i * 11.0f, v * 14.0f) - 0.5f;
        const float grass = noise.Fbm2(u * 160.0f, v * 260.0f + i * 3.0f, 3) - 0.5f;
        // `below` runs from 0 at the crest to 1 at 0.09 below it. Tree pixels above the crest
        // clamp to 0.
        const float below = Clamp01((v - crest) / 0.09f);
        const float light = 1.15f - 0.35f * SmoothStep(0.0f, 0.7f, below);
        Rgb ground = hill.colour * (light + field * 0.22f + grass * 0.12f * (i + 1) / kLayers);
        ground = ground + kSunlight * (0.10f * (1 - below) * (i + 1) / kLayers);
        if (tree) {
          // Canopies are lit on the side that faces the sun.
          const float sunSide = Clamp01(0.5f - treeX * 0.6f);
          ground = Mix(Rgb{0.07f, 0.12f, 0.05f}, Rgb{0.32f, 0.38f, 0.14f}, sunSide * 0.8f);
          // Farther trees are pulled toward their hill's colour; layer 2 mixes 0.25 · 3 / 6 =
          // 0.125 of it.
          ground = Mix(ground, hill.colour, 0.25f * (kLayers - 1 - i) / kLayers);
        }
        // Mist lies in each valley and thickens with distance.
        const float mist = std::pow(below, 1.6f) * std::max(0.55f - i * 0.08f, 0.0f);
        colour = Mix(ground, kMist, tree ? 0.0f : mist);
        // A distance haze lightens layer 0 by 30% and leaves the nearest layer untouched.
        colour = Mix(colour, Rgb{0.85f, 0.86f, 0.84f}, (kLayers - 1 - i) * 0.06f);
        break;
      }

      const float cx = u - 0.5f, cy = v - 0.5f;
      // The vignette darkens toward the edges: a corner, with cx = cy = 0.5, gets 1 − 0.25 · (0.3
      // + 0.4) = 0.825.
      canvas.at(x, y) = colour * (1 - 0.25f * (cx * cx * 1.2f + cy * cy * 1.6f));
    }
  }
}

}  // namespace picturegen

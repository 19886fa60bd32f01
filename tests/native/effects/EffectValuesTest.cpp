// What each effect gives its effect file at given settings and times, from the formulas of the
// effect family, zero cases included: every value finite.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include "EffectFixture.h"
#include "base/Noise.h"
#include "effects/DS_BackgroundCopy.h"
#include "effects/DS_BendFX.h"
#include "effects/DS_ExpandFX.h"
#include "effects/DS_FireFX.h"
#include "effects/DS_LightFX.h"
#include "effects/DS_MoveFX.h"
#include "effects/DS_PatternBrush.h"
#include "effects/DS_RadialWaveFX.h"
#include "effects/DS_RotationFX.h"
#include "effects/DS_UnderwaterFX.h"
#include "effects/DS_WaterFX.h"
#include "effects/DS_WaterfallFX.h"
#include "effects/DS_WavesFX.h"

namespace effect_tests {
namespace {

// Single-precision pi; Rad(90) gives about 1.5707964.
constexpr float kPi = 3.1415927f;
// The 1600 by 600 picture the expected values assume: 1600/600 ≈ 2.667. Scale and frequency values
// are built from it.
constexpr float kAspect = 1600.0f / 600.0f;

float Rad(float degrees) {
  return degrees * kPi / 180.0f;
}

// One effect, one player time and the constants its effect file must receive. Only the listed
// constant names are compared.
struct Case {
  const char* name;
  std::function<std::unique_ptr<DS_FX_Constructor>()> make;
  float seconds;  // clock of the player; the effect's time is its speed times this
  // Maps an effect-file constant name to its floats in order. A vector's length must match what
  // the effect sets.
  std::map<std::string, std::vector<float>> expected;
};

// Default-constructs a T, lets the case set fields on it, and returns it as the common base. Each
// call of make therefore builds a fresh effect.
template <class T>
std::unique_ptr<DS_FX_Constructor> Made(std::function<void(T&)> set) {
  auto effect = std::make_unique<T>();
  set(*effect);
  return effect;
}

std::vector<Case> Cases() {
  // 1/0.026 ≈ 38.46 is the frequency from the default wavelength 0.026.
  const float f = 1.0f / 0.026f;
  std::vector<Case> cases;
  // Angle 90 is drawn as 270, the angle plus 180. Direction is (-cos 270°, -sin 270°) = (0, 1) and
  // its normal is (1, 0); time reads 0.8 at 0.4 s.
  cases.push_back({"waves at 90 degrees, t 10",
                   [] { return Made<DS_WavesFX>([](auto& e) { e.angle.SetValue(90, nullptr); }); },
                   0.4f,
                   {{"direction", {-std::cos(Rad(270)), -std::sin(Rad(270))}},
                    {"direction_n", {-std::sin(Rad(270)), std::cos(Rad(270))}},
                    {"frequency", {f}},
                    {"amplitude", {0.0125f}},
                    {"time", {0.8f}},
                    {"Scale", {kAspect, 1}}}});
  // With any non-zero normal flag (5 here), both direction and its normal are (-1, 0), so 5 acts
  // as 1.
  cases.push_back({"waves with any non-zero normal flag",
                   [] { return Made<DS_WavesFX>([](auto& e) { e.normalFlag.SetValue(5, nullptr); }); },
                   0.1f,
                   {{"direction", {-1, 0}}, {"direction_n", {-1, 0}}}});
  // Mode 0 pulses: at 0.4 s, 0.4 × (sin 3.2 + 1)/2 ≈ 0.4 × 0.471 ≈ 0.188.
  cases.push_back({"light mode 0",
                   [] { return Made<DS_LightFX>([](auto&) {}); },
                   0.4f,
                   {{"multiplier", {0.4f * (std::sin(0.2f * 16) + 1) / 2}}}});
  // Mode 1 switches: the full 0.4 at 0.2 s here, and 0 at 0.4 s below.
  cases.push_back({"light mode 1 on",
                   [] { return Made<DS_LightFX>([](auto& e) { e.mode = 1; }); },
                   0.2f,
                   {{"multiplier", {0.4f}}}});
  cases.push_back({"light mode 1 off",
                   [] { return Made<DS_LightFX>([](auto& e) { e.mode = 1; }); },
                   0.4f,
                   {{"multiplier", {0.0f}}}});
  // Mode 2 maps fractal noise in -1..1 onto 0..0.4, the same way as mode 0 maps its sine.
  cases.push_back({"light mode 2 flickers",
                   [] { return Made<DS_LightFX>([](auto& e) { e.mode = 2; }); },
                   0.3f,
                   {{"multiplier", {0.4f * (base::FractalNoise(10 * 12.0f, 75, 0.5f, 2) + 1) / 2}}}});
  // Underwater scales only the x frequency by the aspect: 2.667/0.101 ≈ 26.4 against 1/0.101 ≈
  // 9.90.
  cases.push_back(
      {"underwater",
       [] { return Made<DS_UnderwaterFX>([](auto&) {}); },
       0.4f,
       {{"frequency", {kAspect / 0.101f, 1 / 0.101f}}, {"amplitude", {0.00625f}}, {"time", {0.8f}}}});
  {
    // Lens e = 0.002 gives k = 2/e − 1 = 999. The bump turns by u = 4.5 × 0.4 = 1.8 rad at radius
    // r = 0.02.
    const float e = 0.002f, k = 2 / e - 1, u = 4.5f * 0.4f, r = 0.02f;
    const float dx = std::cos(Rad(40)), dy = std::sin(Rad(40));
    // P2's middle value is (√999 + 999)/998 ≈ 1.0327. Vhalf is (1, 2, 0) normalised, white
    // 0xFFFFFF gives (1, 1, 1), and Scale divides by the 0.6 pattern scale: 2.667/0.6 ≈ 4.44.
    cases.push_back({"water defaults",
                     [] { return Made<DS_WaterFX>([](auto&) {}); },
                     0.4f,
                     {{"BampTrans", {r * std::cos(u), -r * std::sin(u), r * std::sin(u), r * std::cos(u)}},
                      {"P1", {e - 1, -1, e - 1}},
                      {"P2", {1, (std::sqrt(k) + k) / (k - 1), 1}},
                      {"Time", {0.8f}},
                      {"Direction1", {-dx * 0.5f / 0.011f, -dy * 0.5f / 0.011f}},
                      {"Direction2", {-dx * 0.5f * 0.005f, -dy * 0.5f * 0.005f}},
                      {"Shadows", {0}},
                      {"Vhalf", {1 / std::sqrt(5.0f), 2 / std::sqrt(5.0f), 0}},
                      {"Color", {1, 1, 1}},
                      {"Scale", {kAspect / 0.6f, 1 / 0.6f}}}});
  }
  // Lens 0 must not divide by zero. It gives the values e → 0 approaches: e − 1 → -1, and (√k +
  // k)/(k − 1) → 1 as k grows.
  cases.push_back({"water without a lens is the weak lens's limit",
                   [] { return Made<DS_WaterFX>([](auto& e) { e.lens.SetValue(0, nullptr); }); },
                   0.1f,
                   {{"P1", {-1, -1, -1}}, {"P2", {1, 1, 1}}}});
  {
    // Both stored values give the same e of 0.99: k = 2/0.99 − 1 ≈ 1.0202 and P2's middle value ≈
    // (1.0100 + 1.0202)/0.0202 ≈ 100.5.
    const float e = 0.99f, k = 2 / e - 1;
    for (std::uint32_t stored : {10000u, 30000u}) {
      // Both the maker and the setter capture stored by value, so each case keeps its own lens
      // value after the loop moves on.
      cases.push_back(
          {"water with a lens of 1 or more draws the strongest lens",
           [stored] { return Made<DS_WaterFX>([stored](auto& w) { w.lens.SetValue(stored, nullptr); }); },
           0.1f,
           {{"P1", {e - 1, -1, e - 1}}, {"P2", {1, (std::sqrt(k) + k) / (k - 1), 1}}}});
    }
  }
  {
    // At 0.4 s with default strength 0.01 and back strength 0: −(0.3894 × 0.005 + 0.005) ≈
    // −0.00695, inside −0.01..0.
    const float d = -(std::sin(0.4f) * 0.01f / 2 + 0.01f / 2);
    cases.push_back({"move swings between -strength and the back strength",
                     [] { return Made<DS_MoveFX>([](auto&) {}); },
                     0.4f,
                     {{"Direction", {d, 0}}}});
  }
  {
    // The triangle wave's phase is time/2π: q = 0.4/6.283 ≈ 0.0637, so amount ≈ −0.125 + 1.5 ×
    // (−0.1863) ≈ −0.4045. A negative amount goes, as its absolute value, to the second component.
    const float q = 0.4f / 6.2831855f;
    const float amount = -0.125f + 0.375f * (q - 0.25f) * 4;
    cases.push_back({"expand's triangle wave below 0 contracts",
                     [] { return Made<DS_ExpandFX>([](auto& e) { e.contract.SetValue(100, nullptr); }); },
                     0.4f,
                     {{"amplitude", {0, std::fabs(amount)}}, {"center", {0.5f, 0.5f}}}});
    // At 4 s, q2 ≈ 0.6366 is past half, so the phase folds to 1 − 0.6366 ≈ 0.3634. The amplitude
    // is 0.125 + 0.5 × 0.1134 ≈ 0.1817.
    const float q2 = 4.0f / 6.2831855f;
    const float folded = 1 - (q2 - std::floor(q2));
    cases.push_back({"expand's triangle wave folds past half a period",
                     [] { return Made<DS_ExpandFX>([](auto&) {}); },
                     4.0f,
                     {{"amplitude", {0.125f + 0.125f * (folded - 0.25f) * 4, 0}}}});
    // Mode 1 uses a sine instead: 0.125 + 0.125 × sin 0.4 ≈ 0.1737.
    cases.push_back({"expand mode 1 is a sine",
                     [] { return Made<DS_ExpandFX>([](auto& e) { e.mode = 1; }); },
                     0.4f,
                     {{"amplitude", {0.125f + 0.125f * std::sin(0.4f), 0}}}});
  }
  // The scale factor's 75s cancel, leaving 600/1600 = 0.375. Inward waves run time backwards: −1.6
  // at 0.4 s.
  cases.push_back({"radial waves inwards",
                   [] { return Made<DS_RadialWaveFX>([](auto&) {}); },
                   0.4f,
                   {{"bg_scale_factor", {1, 75 * 600.0f / (75 * 1600.0f)}},
                    {"center", {0.5f, 0.5f}},
                    {"frequency", {1 / 0.006f}},
                    {"amplitude", {0.0125f}},
                    {"time", {-1.6f}}}});
  // Any non-zero outward flag (7 here) makes time positive: 1.6.
  cases.push_back({"radial waves outwards",
                   [] { return Made<DS_RadialWaveFX>([](auto& e) { e.outward = 7; }); },
                   0.4f,
                   {{"time", {1.6f}}}});
  // Returns a maker capturing ratio and reverse by value. Each rotation case gets a fresh effect
  // with speed 200 and the rotation.fx example file.
  auto rotation = [](std::uint32_t ratio, std::uint32_t reverse) {
    return [=] {
      return Made<DS_RotationFX>([=](auto& e) {
        e.effectFile.SetKeyQuietly(ExampleEffect("rotation.fx"));
        e.speed.SetValue(200, nullptr);
        e.ellipseRatio.SetValue(ratio, nullptr);
        e.reverse = reverse;
      });
    };
  };
  // Ratio 0 gives a plain rotation by 0.4 rad at 0.4 s, about the centre shifted by −0.5.
  cases.push_back({"rotation with ratio 0 is a plain turn",
                   rotation(0, 0),
                   0.4f,
                   {{"coord_transf", {std::cos(0.4f), std::sin(0.4f), -std::sin(0.4f), std::cos(0.4f)}},
                    {"offset", {-0.5f, -0.5f}}}});
  // Ratio 500 scales by 0.5: one off-diagonal entry is multiplied by it and the other divided.
  // Reverse negates the angle to −0.4.
  cases.push_back({"rotation reversed on an ellipse",
                   rotation(500, 1),
                   0.4f,
                   {{"coord_transf",
                     {std::cos(-0.4f), 0.5f * std::sin(-0.4f), -std::sin(-0.4f) / 0.5f, std::cos(-0.4f)}}}});
  // Angle = sin 0.4 × 0.15 + 0.05 ≈ 0.108. Scale carries the aspect and its inverse.
  cases.push_back({"bend",
                   [] {
                     return Made<DS_BendFX>([](auto& e) {
                       e.effectFile.SetKeyQuietly(ExampleEffect("bend.fx"));
                       e.speed.SetValue(50, nullptr);
                       e.bendForward.SetValue(100, nullptr);
                       e.bendBack.SetValue(50, nullptr);
                       e.bend.SetValue(10, nullptr);
                     });
                   },
                   0.4f,
                   {{"Angle", {std::sin(0.4f) * 0.15f + 0.05f}},
                    {"Bend", {0.2f}},
                    {"Scale", {kAspect, 1, 1 / kAspect, 1}},
                    {"Center", {0.5f, 0.5f}}}});
  // Flip 3 counts as set and negates x: −1600/64 = −25 and 600/64 = 9.375. Offsets 10 and 20
  // arrive as −0.1 and 0.2.
  cases.push_back(
      {"pattern flipped across, stored pattern size 0 counting as 1",
       [] {
         return Made<DS_PatternBrush>([](auto& e) {
           e.pattern.SetKeyQuietly(LinkKey{u"common_res.dll", 122});
           e.flipHorizontal = 3;
           e.patternSize.SetValue(0, nullptr);
           e.offsetX.SetValue(10, nullptr);
           e.offsetY.SetValue(20, nullptr);
         });
       },
       0.1f,
       {{"scale", {1, 1}}, {"offset", {-0.1f, 0.2f}}, {"coord_transf", {-1600 / 64.0f, 0, 0, 600 / 64.0f}}}});
  // At 90° the matrix is about (0, 25, 9.375, 0). The vertical flip negates the last entry.
  cases.push_back({"pattern turned and flipped upright",
                   [] {
                     return Made<DS_PatternBrush>([](auto& e) {
                       e.pattern.SetKeyQuietly(LinkKey{u"common_res.dll", 122});
                       e.flipVertical = 1;
                       e.angle.SetValue(90, nullptr);
                     });
                   },
                   0.1f,
                   {{"coord_transf",
                     {25 * std::cos(Rad(90)), 25 * std::sin(Rad(90)), 9.375f * std::sin(Rad(90)),
                      -9.375f * std::cos(Rad(90))}}}});
  // A centre of (400, 150) on 1600 by 600 is (0.25, 0.25); the shifted copy's x offset is 1.25.
  cases.push_back({"background copy mirrored across",
                   [] {
                     return Made<DS_BackgroundCopy>([](auto& e) {
                       e.rectangle.centerX.SetValue(400, nullptr);
                       e.rectangle.centerY.SetValue(150, nullptr);
                       e.shiftX = 1;
                     });
                   },
                   0.1f,
                   {{"offset", {1.25f, 0.25f}}}});
  // Pattern scale 0 is read as 1, so Scale stays (aspect, 1) rather than dividing by zero.
  cases.push_back(
      {"pattern scale 0 counts as 1",
       [] { return Made<DS_BackgroundCopy>([](auto& e) { e.patternScale.SetValue(0, nullptr); }); },
       0.1f,
       {{"Scale", {kAspect, 1}}}});
  // At 0.4 s each second component is its rate times the time, e.g. 1.3 × 0.4 = 0.52.
  cases.push_back({"fire",
                   [] { return Made<DS_FireFX>([](auto&) {}); },
                   0.4f,
                   {{"c11", {0, 1.3f * 0.4f}},
                    {"c12", {0, 2.1f * 0.4f}},
                    {"c13", {0, 2.3f * 0.4f}},
                    {"ColorK1", {1, 0, 0}},
                    {"ColorK2", {0, 1, 0}},
                    {"Brightness", {0.3f}},
                    {"Density", {0}},
                    {"bg_scale_factor", {1, 2}}}});
  // base_color takes the low byte first: 0x336699 gives (0x99, 0x66, 0x33)/255 = (0.6, 0.4, 0.2).
  // Translucency is 0.5 × (1 − |1.6 − 1|) = 0.2.
  cases.push_back({"waterfall",
                   [] {
                     return Made<DS_WaterfallFX>([](auto& e) {
                       e.effectFile.SetKeyQuietly(ExampleEffect("waterfall.fx"));
                       e.speed.SetValue(50, nullptr);
                       e.strength.SetValue(100, nullptr);
                       e.layerCount = 2;
                       e.fade.SetValue(50, nullptr);
                       e.noiseAmplitude.SetValue(10, nullptr);
                       e.threshold.SetValue(400, nullptr);
                       e.baseColor = 0x336699;
                     });
                   },
                   0.3f,
                   {{"noise_shift", {-0.03f, 0}},
                    {"bump_scale", {kAspect, 1}},
                    {"noise_amplitude", {0.001f}},
                    {"treshold", {0.6f}},
                    {"base_color", {0x99 / 255.0f, 0x66 / 255.0f, 0x33 / 255.0f}},
                    {"shift", {-0.4f * 0.8f, 0}},
                    {"transluency", {0.5f * (1 - std::fabs(1.6f - 1))}}}});
  return cases;
}

class EffectValues : public EffectsOnDevice {};

TEST_F(EffectValues, EachEffectGetsTheValuesOfItsFormulas) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // Empties the scene and the device log, so the values read below come only from this case's
    // frame.
    objects.clear();
    device.log().Clear();
    std::unique_ptr<DS_FX_Constructor> constructor = c.make();
    Make(*constructor);
    AdvanceTo(c.seconds);
    RenderFrame();
    // A frame with the effect issues at least two draws, per the failure message.
    ASSERT_GT(device.log().Count<gfx::recording::Draw>(), 1u) << "the picture and the effect";
    for (const auto& [name, expected] : c.expected) {
      const std::vector<float> got = Last(name);
      // Lengths must agree before the values are compared by index.
      ASSERT_EQ(expected.size(), got.size()) << name;
      for (std::size_t i = 0; i < got.size(); ++i) {
        // The tolerance is relative above 1: 1e-4 for 0.4, but about 0.01 for P2's value of about
        // 100.5.
        EXPECT_NEAR(expected[i], got[i], 1e-4f * std::max(1.0f, std::fabs(expected[i])))
            << name << "[" << i << "]";
      }
    }
    // Every value sent in any effect call must be finite, including the zero cases such as lens 0
    // and pattern size or scale 0.
    for (const EffectCall* call : Calls()) {
      for (float value : call->values) EXPECT_TRUE(std::isfinite(value)) << call->name;
    }
  }
}

}  // namespace
}  // namespace effect_tests

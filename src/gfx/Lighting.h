// Fixed-function lighting: the material of what is drawn and the lights that shine on it.
#pragma once

#include "base/Vector.h"

namespace gfx {

struct ColorValue {
  float r = 0, g = 0, b = 0, a = 0;

  friend bool operator==(const ColorValue&, const ColorValue&) = default;
};

struct Material {
  ColorValue diffuse;
  ColorValue ambient;
  ColorValue specular;
  ColorValue emissive;
  float power = 0;

  friend bool operator==(const Material&, const Material&) = default;
};

enum class LightType { Point, Spot, Directional, Count };

struct Light {
  LightType type = LightType::Directional;
  ColorValue diffuse;
  ColorValue specular;
  ColorValue ambient;
  base::Vector3 position;
  base::Vector3 direction;
  float range = 0;
  float falloff = 0;
  float attenuation0 = 0, attenuation1 = 0, attenuation2 = 0;
  float theta = 0, phi = 0;

  friend bool operator==(const Light&, const Light&) = default;
};

}  // namespace gfx

// Two-, three- and four-component float vectors with the arithmetic the program needs.
// Plain structs laid out like the Direct3D vectors, so vertex data can hold them directly.
#pragma once

#include <cmath>

namespace base {

struct Vector2 {
  float x = 0, y = 0;

  friend bool operator==(const Vector2&, const Vector2&) = default;
};

struct Vector3 {
  float x = 0, y = 0, z = 0;

  friend bool operator==(const Vector3&, const Vector3&) = default;
  friend Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vector3 operator*(const Vector3& v, float s) { return {v.x * s, v.y * s, v.z * s}; }
  friend Vector3 operator*(float s, const Vector3& v) { return v * s; }
};

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;

  friend bool operator==(const Vector4&, const Vector4&) = default;
};

inline float Dot(const Vector3& a, const Vector3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline Vector3 Cross(const Vector3& a, const Vector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline float Length(const Vector3& v) {
  return std::sqrt(Dot(v, v));
}

// A zero vector stays zero rather than turning into NaNs.
inline Vector3 Normalize(const Vector3& v) {
  const float length = Length(v);
  return length > 0 ? v * (1.0f / length) : Vector3{};
}

}  // namespace base

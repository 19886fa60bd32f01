// Writing X files, and the meshes of the clock, the butterfly and the example's leaf.
#include "picturegen/XFile.h"

#include <cmath>
#include <cstdio>

namespace picturegen {
namespace {

// Single precision pi, enough for the angles of the meshes here.
constexpr float kPi = 3.14159265f;

// Fixed notation with five decimals, so 0.5 is written as 0.50000 and the file never holds
// exponent forms for the model sizes used here.
std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof(text), "%.5f", static_cast<double>(value));
  return text;
}

// A surface of revolution about the z axis: radius(t) for z from zTail (t = 0) to zHead
// (t = 1), `rings` steps along and `segments` around, closed at both ends.
XMesh Revolve(float zTail, float zHead, int rings, int segments, float (*radius)(float)) {
  // Each ring holds segments + 1 vertices: the last, at angle 2 pi, repeats the first position but
  // has u = 1 instead of 0, so the texture runs round without wrapping back across a triangle.
  XMesh mesh;
  std::vector<std::vector<int>> ring(static_cast<std::size_t>(rings) + 1);
  for (int i = 0; i <= rings; ++i) {
    // With rings 40 and zTail -40 to zHead 40, i = 10 gives t = 0.25 and z = -20.
    const float t = static_cast<float>(i) / rings;
    const float z = zTail + t * (zHead - zTail);
    const float r = radius(t);
    for (int j = 0; j <= segments; ++j) {
      const float a = 2 * kPi * j / segments;
      const float nx = std::cos(a), ny = std::sin(a);
      // The slope of the profile tilts the normal along z.
      const float dt = 1.0f / rings;
      // The radius's change per unit z, as a central difference over two steps of t divided by the
      // z those steps span; at t = 0 or 1 the sample past the end is clamped to the end.
      const float slope =
          (radius(std::fmin(t + dt, 1.0f)) - radius(std::fmax(t - dt, 0.0f))) / (2 * dt * (zHead - zTail));
      // The normal is (cos, sin, -slope) made unit length: with slope 1, length is sqrt 2 and nz =
      // -0.71, so a profile widening toward +z leans its normal back toward -z.
      const float length = std::sqrt(1 + slope * slope);
      // u runs once around the axis; v = 1 - t puts the head end at v = 0 and the tail at v = 1.
      ring[static_cast<std::size_t>(i)].push_back(
          mesh.Add({r * nx, r * ny, z, nx / length, ny / length, -slope / length,
                    static_cast<float>(j) / segments, 1 - t}));
    }
  }
  for (int i = 0; i < rings; ++i) {
    for (int j = 0; j < segments; ++j) {
      const auto& a = ring[static_cast<std::size_t>(i)];
      const auto& b = ring[static_cast<std::size_t>(i) + 1];
      // The outward direction for both triangles of a quad is the radial direction at the quad's
      // mid angle, so Triangle can order them outward.
      const float mid = 2 * kPi * (j + 0.5f) / segments;
      const float ox = std::cos(mid), oy = std::sin(mid);
      mesh.Triangle(a[static_cast<std::size_t>(j)], b[static_cast<std::size_t>(j)],
                    b[static_cast<std::size_t>(j) + 1], ox, oy, 0);
      mesh.Triangle(a[static_cast<std::size_t>(j)], b[static_cast<std::size_t>(j) + 1],
                    a[static_cast<std::size_t>(j) + 1], ox, oy, 0);
    }
  }
  return mesh;
}

// The largest of three bumps, plus 0.3. At t = 0.31 the abdomen gives 5.5 and the rest almost
// nothing, so 5.8. At t = 0.72 the thorax gives 7, so 7.3. Both ends come to about 0.3.
float BodyRadius(float t) {
  // Tail (t = 0) tapering abdomen, a narrow waist, the thorax, then a round head.
  const float abdomen = 5.5f * std::sqrt(std::fmax(0.0f, std::sin(kPi * std::fmin(t / 0.62f, 1.0f))));
  const float thorax = 7.0f * std::exp(-std::pow((t - 0.72f) / 0.09f, 2.0f));
  const float head = 6.0f * std::sqrt(std::fmax(0.0f, 1 - std::pow((t - 0.92f) / 0.08f, 2.0f)));
  return std::fmax(std::fmax(abdomen, thorax), head) + 0.3f;
}

}  // namespace

// Winding follows the face normal from the cross product (q - p) x (r - p): kept when it points
// along the outward direction, with b and c swapped otherwise. A zero dot product, as from a
// degenerate triangle, keeps the given order.
void XMesh::Triangle(int a, int b, int c, float ox, float oy, float oz) {
  const XVertex& p = vertices[static_cast<std::size_t>(a)];
  const XVertex& q = vertices[static_cast<std::size_t>(b)];
  const XVertex& r = vertices[static_cast<std::size_t>(c)];
  const float ux = q.x - p.x, uy = q.y - p.y, uz = q.z - p.z;
  const float vx = r.x - p.x, vy = r.y - p.y, vz = r.z - p.z;
  const float nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
  // Left-handed: a clockwise triangle's cross product points at the viewer.
  if (nx * ox + ny * oy + nz * oz >= 0) {
    indices.insert(indices.end(), {a, b, c});
  } else {
    indices.insert(indices.end(), {a, c, b});
  }
}

std::string XMesh::Text() const {
  // Every list ends its last entry with an extra ";" and separates the others with ",".
  std::string text = "xof 0303txt 0032\n\nMesh {\n " + std::to_string(vertices.size()) + ";\n";
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const XVertex& v = vertices[i];
    text += " " + Number(v.x) + ";" + Number(v.y) + ";" + Number(v.z) + ";" +
            (i + 1 < vertices.size() ? ",\n" : ";\n");
  }
  // MeshNormals repeats the face list because each vertex has its own normal, so normal indices
  // equal vertex indices.
  const auto faces = [&] {
    std::string list = " " + std::to_string(indices.size() / 3) + ";\n";
    for (std::size_t i = 0; i < indices.size(); i += 3) {
      list += " 3;" + std::to_string(indices[i]) + "," + std::to_string(indices[i + 1]) + "," +
              std::to_string(indices[i + 2]) + ";" + (i + 3 < indices.size() ? ",\n" : ";\n");
    }
    return list;
  };
  text += faces();
  text += "\n MeshNormals {\n " + std::to_string(vertices.size()) + ";\n";
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const XVertex& v = vertices[i];
    text += " " + Number(v.nx) + ";" + Number(v.ny) + ";" + Number(v.nz) + ";" +
            (i + 1 < vertices.size() ? ",\n" : ";\n");
  }
  // The second face list closes MeshNormals; texture coordinates follow, one pair per vertex in
  // the same order.
  text += faces() + " }\n\n MeshTextureCoords {\n " + std::to_string(vertices.size()) + ";\n";
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const XVertex& v = vertices[i];
    text += " " + Number(v.u) + ";" + Number(v.v) + ";" + (i + 1 < vertices.size() ? ",\n" : ";\n");
  }
  return text + " }\n}\n";
}

XMesh ClockDiscMesh() {
  constexpr int kSegments = 64;
  constexpr float kRadius = 50, kHalfThickness = 1;
  XMesh mesh;
  // u and v come from the position: x = 50 gives u = 1, z = 50 gives v = 0, z = -50 gives v = 1.
  const auto vertex = [](float x, float y, float z, float nx, float ny, float nz) {
    return XVertex{x, y, z, nx, ny, nz, 0.5f + x / 100, 0.5f - z / 100};
  };
  for (const float side : {1.0f, -1.0f}) {  // the two faces
    const int centre = mesh.Add(vertex(0, side * kHalfThickness, 0, 0, side, 0));
    const int first = static_cast<int>(mesh.vertices.size());
    for (int j = 0; j < kSegments; ++j) {
      const float a = 2 * kPi * j / kSegments;
      // The angle starts on +z and turns toward +x: j = 16 gives a = pi / 2 and the point (50,
      // side, 0).
      mesh.Add(vertex(kRadius * std::sin(a), side * kHalfThickness, kRadius * std::cos(a), 0, side, 0));
    }
    // The modulo closes the fan: j = 63 joins the last rim vertex back to the first.
    for (int j = 0; j < kSegments; ++j)
      mesh.Triangle(centre, first + j, first + (j + 1) % kSegments, 0, side, 0);
  }
  // The rim band has its own vertices with radial normals, so the edge shades sharply against the
  // flat faces. For each j the top vertex is rim + 2j and the bottom rim + 2j + 1.
  const int rim = static_cast<int>(mesh.vertices.size());
  for (int j = 0; j < kSegments; ++j) {
    const float a = 2 * kPi * j / kSegments;
    const float x = std::sin(a), z = std::cos(a);
    mesh.Add(vertex(kRadius * x, kHalfThickness, kRadius * z, x, 0, z));
    mesh.Add(vertex(kRadius * x, -kHalfThickness, kRadius * z, x, 0, z));
  }
  for (int j = 0; j < kSegments; ++j) {
    const int a = rim + 2 * j, b = rim + 2 * ((j + 1) % kSegments);
    const float mid = 2 * kPi * (j + 0.5f) / kSegments;
    mesh.Triangle(a, a + 1, b + 1, std::sin(mid), 0, std::cos(mid));
    mesh.Triangle(a, b + 1, b, std::sin(mid), 0, std::cos(mid));
  }
  return mesh;
}

XMesh ButterflyBodyMesh() {
  // 41 rings of 17 vertices, 697 in all, and 40 x 16 x 2 = 1280 triangles.
  return Revolve(-40, 40, 40, 16, BodyRadius);
}

// Two bell curves plus 7: theta 1.12 gives about 65, theta 0 about 7.9, and the notch at theta
// 1.62 about 32.
float WingRadius(float theta) {
  // The forewing reaches forward and out, the hindwing back; a notch between them.
  const float fore = 58 * std::exp(-std::pow((theta - 1.12f) / 0.55f, 2.0f));
  const float hind = 48 * std::exp(-std::pow((theta - 2.12f) / 0.5f, 2.0f));
  return std::fmax(fore, hind) + 7;
}

// For each face, a fan from the hinge at the origin out to 49 edge points, from theta 0 on +z to
// pi on -z; sin theta is never negative, so the wing lies on the +x side.
XMesh ButterflyWingMesh() {
  constexpr int kSteps = 48;
  constexpr float kHalfThickness = 0.5f;
  XMesh mesh;
  for (const float side : {-1.0f, 1.0f}) {  // the upper (model -y) and the lower face
    // The hinge's (0, 0.5) is what the edge's u and v formula gives at x = z = 0.
    const int hinge = mesh.Add({0, side * kHalfThickness, 0, 0, side, 0, 0, 0.5f});
    const int first = static_cast<int>(mesh.vertices.size());
    for (int i = 0; i <= kSteps; ++i) {
      const float theta = kPi * i / kSteps;
      const float r = WingRadius(theta);
      const float x = r * std::sin(theta), z = r * std::cos(theta);
      mesh.Add({x, side * kHalfThickness, z, 0, side, 0, x / 60, 0.5f - z / 72});
    }
    for (int i = 0; i < kSteps; ++i) mesh.Triangle(hinge, first + i, first + i + 1, 0, side, 0);
  }
  return mesh;
}

XMesh LeafMesh() {
  constexpr int kSteps = 8;
  XMesh mesh;
  // A bowl around the square's centre (1, 1): 0 there, 0.3 at the corners.
  const auto cup = [](float x, float y) { return 0.15f * ((x - 1) * (x - 1) + (y - 1) * (y - 1)); };
  for (const float side : {-1.0f, 1.0f}) {
    const int first = static_cast<int>(mesh.vertices.size());
    for (int i = 0; i <= kSteps; ++i) {
      for (int j = 0; j <= kSteps; ++j) {
        const float x = 2.0f * j / kSteps, y = 2.0f * i / kSteps;
        // The two faces lie 0.02 apart along z, and their normals are plain plus or minus z, not
        // the slope of the cup.
        mesh.Add({x, y, cup(x, y) + side * 0.01f, 0, 0, side, x / 2, 1 - y / 2});
      }
    }
    for (int i = 0; i < kSteps; ++i) {
      for (int j = 0; j < kSteps; ++j) {
        // a is at row i, column j of a 9 x 9 grid; b is the vertex below it in row i + 1.
        const int a = first + i * (kSteps + 1) + j, b = a + kSteps + 1;
        mesh.Triangle(a, b, b + 1, 0, 0, side);
        mesh.Triangle(a, b + 1, a + 1, 0, 0, side);
      }
    }
  }
  return mesh;
}

}  // namespace picturegen

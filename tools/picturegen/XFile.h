// A mesh of our own written as a text X file: positions, triangles, per-vertex normals and
// texture coordinates, as the program's X-file reader takes them.
#pragma once

#include <string>
#include <vector>

namespace picturegen {

struct XVertex {
  float x = 0, y = 0, z = 0;
  float nx = 0, ny = 0, nz = 0;
  float u = 0, v = 0;
};

class XMesh {
 public:
  int Add(const XVertex& vertex) {
    vertices.push_back(vertex);
    return static_cast<int>(vertices.size()) - 1;
  }
  // A triangle whose front (clockwise as Direct3D sees it) faces along `outward`.
  void Triangle(int a, int b, int c, float ox, float oy, float oz);
  // The file's text.
  std::string Text() const;

  std::vector<XVertex> vertices;
  std::vector<int> indices;
};

// Disc of radius 50 in the xz-plane, 2 units thick, u = 0.5 + x / 100, v = 0.5 - z / 100.
XMesh ClockDiscMesh();
// Body along +z (head at +z), 80 units long, round in x and y.
XMesh ButterflyBodyMesh();
// One wing flat in the xz-plane on the +x side, hinged on the z axis: 60 across, 68 along;
// u = x / 60, v = 0.5 - z / 72.
XMesh ButterflyWingMesh();
// A leaf of 2 x 2 units in the xy-plane, slightly cupped, u and v over the square.
XMesh LeafMesh();

// The wing's outline: distance from the hinge's middle at angle `theta` (0 toward the head,
// +z; pi/2 across, +x; pi toward the tail), in model units.
float WingRadius(float theta);

}  // namespace picturegen

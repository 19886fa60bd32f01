// The lightning's bolt tree: the main bolt from its start to its end point, subdivided with
// random sideways offsets and smoothed, and branches grown from its points (and from theirs)
// following a branch plan. Every random number comes from the program's C-runtime generator
// in a fixed order, so a seed gives the same tree everywhere.
#pragma once

#include <cstdint>
#include <vector>

#include "base/Vector.h"

namespace lightning {

struct BoltPoint {
  base::Vector3 position;
  float width = 0;           // width factor
  float fraction = 0;        // 0 at the bolt's last point, its limit at the first
  std::int32_t branch = -1;  // the bolt grown from this point, -1 for none
};

struct Bolt {
  std::vector<BoltPoint> points;
};

// What shapes a tree: the lightning's stored values in their derived forms.
struct BoltShape {
  std::int32_t detail = 0;  // subdivisions of the main bolt
  float roughness = 0;      // sideways offset relative to the segment length
  float branchLength = 0;   // fraction of the remaining distance to the bolt's end
  float branchAngle = 0;    // radians
  float taper = 1;          // width factor at a bolt's start
  std::uint32_t branches1 = 0, branches2 = 0, branches3 = 0;
};

// Guards against unbounded work: the planned detail and branch counts are capped, and branches
// stop before any sprite block would need more sprites than 16-bit indices address.
inline constexpr std::int32_t kMaxDetail = 12;
inline constexpr std::uint32_t kMaxPlannedBranches = 1000;
inline constexpr std::uint32_t kMaxBlockSprites = 16384;

class BoltTree {
 public:
  // Draws a new tree from `start` to `end` with the process's random generator.
  void Generate(const base::Vector3& start, const base::Vector3& end, const BoltShape& shape);

  // The bolts; the main bolt is Main(), branches are reached through their points.
  const std::vector<Bolt>& Bolts() const { return bolts_; }
  const Bolt& Main() const { return bolts_[main_]; }
  bool Empty() const { return bolts_.empty(); }
  // Sums over all bolts: points - 1 each (segments), and 2 each (caps).
  std::uint32_t SegmentCount() const { return segments_; }
  std::uint32_t CapCount() const { return 2 * static_cast<std::uint32_t>(bolts_.size()); }

 private:
  struct PlanRecord {
    std::vector<PlanRecord> children;
    std::uint32_t attach = 0;
  };

  static std::vector<PlanRecord> MakePlan(const BoltShape& shape);
  // Returns the new bolt's index.
  std::int32_t GenerateBolt(const base::Vector3& a, const base::Vector3& b, std::int32_t subdivisions,
                            float width, std::vector<PlanRecord>& plan, float limit);
  void Subdivide(std::vector<base::Vector3>& points, std::int32_t times);
  static void Smooth(std::vector<base::Vector3>& points);

  std::vector<Bolt> bolts_;
  std::int32_t main_ = 0;
  std::uint32_t segments_ = 0;
  std::uint32_t plannedSprites_ = 0;  // block 0's need so far: points + 1 per bolt
  BoltShape shape_;
  std::vector<base::Vector3> scratch_;
};

}  // namespace lightning

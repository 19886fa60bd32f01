// Growing the bolt tree: branch plan, midpoint subdivision, corner cutting, widths, fractions
// and branches, in the order the random numbers are drawn.
#include "render/LightningBolt.h"

#include <algorithm>
#include <cmath>

#include "base/CrtRandom.h"

namespace lightning {
namespace {

bool CoinIsOdd() {
  return (base::Rand() & 1) != 0;
}

float RandomIn(float a, float b) {
  return a + base::RandUnit() * (b - a);
}

// Points of a bolt after `subdivisions` passes and the smoothing: 2^(s + 1), or 2 without any.
std::uint32_t PointsAfter(std::int32_t subdivisions) {
  // Example: s = 3 gives 2 << 3 = 16. Subdividing turns 2 points into 9, and smoothing turns 9
  // points into 2 * 8 = 16. A count above kMaxDetail is capped before the shift.
  return subdivisions <= 0 ? 2u : (2u << std::min(subdivisions, kMaxDetail));
}

}  // namespace

// MakePlan builds a three-level plan. It first places each of the b3 third-level records under a
// random second-level record, then places each second-level record under a random first-level
// record. It draws b3 + b2 random numbers, and none at all when b1 is 0.
std::vector<BoltTree::PlanRecord> BoltTree::MakePlan(const BoltShape& shape) {
  const std::uint32_t b1 = std::min(shape.branches1, kMaxPlannedBranches);
  const std::uint32_t b2 = std::min(shape.branches2, kMaxPlannedBranches);
  const std::uint32_t b3 = std::min(shape.branches3, kMaxPlannedBranches);
  std::vector<PlanRecord> plan;
  if (b1 == 0) return plan;
  std::vector<PlanRecord> second;
  // Without second-level records, the third level is dropped and its random draws are skipped.
  if (b2 > 0) {
    second.resize(b2);
    for (std::uint32_t i = 0; i < b3; ++i) {
      second[static_cast<std::uint32_t>(base::Rand()) % b2].children.emplace_back();
    }
  }
  plan.resize(b1);
  for (PlanRecord& record : second) {
    plan[static_cast<std::uint32_t>(base::Rand()) % b1].children.push_back(std::move(record));
  }
  return plan;
}

// Every counter is reset, and the plan is drawn before the bolts so that its random numbers come
// first.
void BoltTree::Generate(const base::Vector3& start, const base::Vector3& end, const BoltShape& shape) {
  bolts_.clear();
  segments_ = 0;
  plannedSprites_ = 0;
  shape_ = shape;
  std::vector<PlanRecord> plan = MakePlan(shape);
  // The main bolt starts with width factor 1 and fraction limit 1.
  main_ = GenerateBolt(start, end, std::min(shape.detail, kMaxDetail), 1.0f, plan, 1.0f);
}

// Each pass turns m points into 2m - 1 by inserting a displaced midpoint into every segment. Each
// segment draws two random numbers, the offset and then the coin.
void BoltTree::Subdivide(std::vector<base::Vector3>& points, std::int32_t times) {
  for (std::int32_t pass = 0; pass < times; ++pass) {
    std::vector<base::Vector3>& out = scratch_;
    out.clear();
    out.push_back(points.front());
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      const base::Vector3& p = points[i];
      const base::Vector3& q = points[i + 1];
      // The unnormalised normal: the offset scales with the segment's length.
      const base::Vector3 n{q.y - p.y, -(q.x - p.x), 0.0f};
      // Example: p (0, 0), q (10, 0) gives n (0, -10); m = 0.2 and s = 1 put the midpoint at (5,
      // -2).
      const float m = RandomIn(0.0f, shape_.roughness);
      const float s = CoinIsOdd() ? -1.0f : 1.0f;
      out.push_back((p + q) * 0.5f + n * (s * m));
      out.push_back(q);
    }
    // After the swap, the old points become the scratch buffer for the next pass, so scratch_ is
    // reused without reallocating.
    points.swap(out);
  }
}

// Smooth needs at least two points, and a run of j + 1 points becomes 2j points. Example with A,
// B, C: A, then A + 0.67(B - A), C + 0.67(B - C), B + 0.67(C - B).
void BoltTree::Smooth(std::vector<base::Vector3>& points) {
  // Corners cut at a third: S0, then S1', I2, S2', ..., Ij, Sj', computed from the points
  // before smoothing.
  const std::size_t j = points.size() - 1;
  std::vector<base::Vector3> out;
  out.reserve(2 * j);
  out.push_back(points[0]);
  for (std::size_t k = 1; k <= j; ++k) {
    out.push_back(points[k - 1] + (points[k] - points[k - 1]) * 0.67f);
    if (k + 1 <= j) out.push_back(points[k + 1] + (points[k] - points[k + 1]) * 0.67f);
  }
  points.swap(out);
}

std::int32_t BoltTree::GenerateBolt(const base::Vector3& a, const base::Vector3& b, std::int32_t subdivisions,
                                    float width, std::vector<PlanRecord>& plan, float limit) {
  std::vector<base::Vector3> positions{a, b};
  Subdivide(positions, std::min(subdivisions, kMaxDetail));
  Smooth(positions);
  const auto n = static_cast<std::uint32_t>(positions.size());
  // Block 0 needs n + 1 sprites for each bolt. The budget is counted before the branches, so a
  // child's need is added on top of its parent's.
  plannedSprites_ += n + 1;

  // Each plan record picks a random attach point. Two records can pick the same point, and then
  // find_if takes only the first, so the other grows no branch.
  for (PlanRecord& record : plan) record.attach = static_cast<std::uint32_t>(base::Rand()) % n;

  Bolt bolt;
  bolt.points.resize(n);
  const float taper = shape_.taper;
  // Widths are set from the last point back toward the first, rising by width * (1 - taper) / n at
  // each step, capped at 1. Example: width 1, taper 0.5 and n = 4 give 0.5, 0.625, 0.75 and 0.875
  // for k = 3 down to 0.
  float v = width * taper;
  const base::Vector3 back = base::Normalize(a - b);
  const base::Vector3 across{back.y, -back.x, 0.0f};
  for (std::uint32_t k = n; k-- > 0;) {
    BoltPoint& point = bolt.points[k];
    point.position = positions[k];
    point.width = v;
    // The fraction falls from limit at k = 0 to 0 at k = n - 1; n is at least 2 here, so the
    // divisor is never 0.
    point.fraction = limit * static_cast<float>(n - 1 - k) / static_cast<float>(n - 1);
    const auto record =
        std::find_if(plan.begin(), plan.end(), [k](const PlanRecord& r) { return r.attach == k; });
    const std::int32_t childSubdivisions = subdivisions - 1;
    // A branch grows only if its points plus one still fit within the block-0 limit. The coin and
    // the length are drawn only when a branch is made, which keeps the order of random numbers
    // tied to the tree's shape.
    if (record != plan.end() && plannedSprites_ + PointsAfter(childSubdivisions) + 1 <= kMaxBlockSprites) {
      const base::Vector3 e = b - point.position;
      const float length = base::Length(e);
      const float s = CoinIsOdd() ? -1.0f : 1.0f;
      const float angle = shape_.branchAngle;
      const base::Vector3 direction = e * std::cos(angle) + across * (s * length * std::sin(angle));
      // The branch end lies along the turned direction, at branchLength times a random factor
      // between 0.5 and 1.
      const base::Vector3 end = point.position + direction * (shape_.branchLength * RandomIn(0.5f, 1.0f));
      const base::Vector3 from = point.position;
      const float fraction = point.fraction;
      // The child starts at this point, with the point's width and fraction, and one subdivision
      // fewer.
      const std::int32_t child = GenerateBolt(from, end, childSubdivisions, v, record->children, fraction);
      bolt.points[k].branch = child;
    }
    v = std::min(1.0f, v + width * (1.0f - taper) / static_cast<float>(n));
  }
  segments_ += n - 1;
  bolts_.push_back(std::move(bolt));
  // Children are pushed before their parent, so a parent's index is always greater than its
  // branches' indices, and the main bolt is the last entry.
  return static_cast<std::int32_t>(bolts_.size() - 1);
}

}  // namespace lightning

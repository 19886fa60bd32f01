// A butterfly's flight: heading, bank, tilt and flap make the body's matrix; its position
// follows heading, speed and climb; random decisions change mode, climb, speed and heading.
#include "objects3d/AC_Butterfly.h"

#include <cmath>

#include "base/CrtRandom.h"
#include "objects3d/DS_ButterflyConstructor.h"
#include "render/DS_Frame.h"

namespace {

// Multiplying by this turns degrees into radians; every angle here is kept in degrees and
// converted only when a rotation matrix is built.
constexpr float kDegrees = 2 * 3.1415927f / 360;

// Each call takes one draw from the shared generator, so the order of calls fixes the flight.
// Example: r = 0.5 gives Random(-190, 0) = -95.
float Random(float low, float high) {
  return low + base::RandUnit() * (high - low);
}

// The size is a percentage: 50 gives a uniform scale of 0.5, and 100 leaves the mesh as modelled.
base::Matrix Scaling(std::uint32_t size) {
  const float s = static_cast<float>(size) / 100;
  return base::MatrixScaling(s, s, s);
}

}  // namespace

// The raw wing pointers stay valid after TakeWings, because moving the unique_ptrs does not move
// the wings. The observer is attached after the first size matrix is built, so later edits rebuild
// it.
AC_Butterfly::AC_Butterfly(DS_ButterflyConstructor& owner)
    : constructor(owner),
      wings_{std::make_unique<AC_ButterflyWing>(), std::make_unique<AC_ButterflyWing>()},
      sizeObserver_(this, &AC_Butterfly::SizeChanged) {
  leftWing = wings_[0].get();
  rightWing = wings_[1].get();
  position = constructor.RandomPointInView();
  // With current equal to target, the heading holds still until a decision or an edge sets a
  // target. Because SetTarget with a rate of 0 keeps the old magnitude, later calls reuse the rate
  // of 350.
  heading.current = heading.target = 360 * base::RandUnit();
  heading.rate = 350;
  pitchMatrix = base::MatrixRotationX(10 * kDegrees);
  mirrorMatrix = base::MatrixScaling(-1, 1, 1);
  sizeMatrix = Scaling(constructor.size.Value());
  sizeObserver_.Attach(&constructor.size);
}

void AC_Butterfly::SizeChanged(std::uint32_t size) {
  sizeMatrix = Scaling(size);
}

void AC_Butterfly::Animate(DS_Frame& frame) {
  const float dt = constructor.step;
  base::Matrix c = frame.local;
  c = base::MatrixRotationY(heading.current * kDegrees) * c;
  // Example: current 10 and target 180 give a turn of -170, so the bank target becomes 25. Inside
  // ±5, the bank keeps its previous target.
  const float turn = heading.current - heading.target;
  if (turn < -5) {
    bank.SetTarget(25, 0);
  } else if (turn > 5) {
    bank.SetTarget(-25, 0);
  }
  // The slower, the steeper.
  if (speed.current < 100) c = base::MatrixRotationX((1 - speed.current / 100) * 15 * kDegrees) * c;
  c = pitchMatrix * c;
  c = base::MatrixRotationZ(bank.current * kDegrees) * c;
  // The exact comparison works because ChaseValue::Advance snaps current onto target when it
  // overshoots.
  if (bank.current == bank.target) bank.SetTarget(0, 0);  // level out once the roll is reached

  Flap(dt);
  // Example: wingAngle 45 lifts the body by -3 in y, and -45 moves it by +3.
  c = base::MatrixTranslation(0, wingAngle * -3 / 45, 0) * c;  // the body moves against the beat
  const base::Matrix wing = base::MatrixRotationZ(wingAngle * kDegrees);
  leftWing->wingMatrix = wing;
  rightWing->wingMatrix = wing * mirrorMatrix;
  // The flags follow the angle's sign: a positive angle sets only the left flag, a negative angle
  // only the right, and 0 sets neither.
  leftWing->cullFlag = wingAngle > 0;
  rightWing->cullFlag = wingAngle < 0;

  base::Vector3 velocity =
      base::TransformCoord({speed.current, 0, 0}, base::MatrixRotationY(heading.current * kDegrees));
  velocity.y = climb.current;
  position = position + dt * velocity;
  // The heading's z component of the velocity is dropped here, so the butterfly stays in the
  // picture plane.
  position.z = 0;
  c = c * base::MatrixTranslation(position.x, position.y, position.z);

  // The values advance after they are used, so this frame's changes show from the next frame on.
  climb.Advance(dt);
  bank.Advance(dt);
  heading.Advance(dt);
  speed.Advance(dt);

  KeepInView();
  if (mode != targetMode) ChangeMode();
  // A decision waits until any mode change has finished and more than 0.25 units of animation time
  // have passed since the last one.
  if (mode == targetMode && constructor.animationTime - decisionTime > 0.25f)
    Decide(constructor.animationTime);
  frame.combined = sizeMatrix * c;
}

void AC_Butterfly::Flap(float dt) {
  // Example: dt 0.02 at wingSpeed 100 adds 14 degrees. In gliding, wingTop is 0, so any positive
  // angle turns the wing down.
  wingAngle += dt * 7 * wingSpeed;
  if (wingAngle > wingTop) wingSpeed = -160;
  if (wingAngle < wingBottom) wingSpeed = 100;
}

void AC_Butterfly::KeepInView() {
  // y grows down the picture, so above the top edge the butterfly glides while climbing at +100
  // (downward). Below the bottom edge it flaps and rises at -190.
  if (position.y < constructor.TopEdge()) {
    targetMode = 1;
    climb.SetTarget(100, 0);
  } else if (position.y > constructor.BottomEdge()) {
    targetMode = 0;
    climb.SetTarget(-190, 0);
  }
  if (position.x < constructor.LeftEdge()) {
    // The sign of the rate follows the target. Example: heading 170 toward 0 turns at -350.
    heading.SetTarget(0, 350);
    speed.SetTarget(300, 0);
  } else if (position.x > constructor.RightEdge()) {
    heading.SetTarget(-180, 350);
    speed.SetTarget(300, 0);
  }
}

void AC_Butterfly::ChangeMode() {
  if (targetMode == 1) {
    // The wings sink slowly and the butterfly glides.
    wingTop = 0;
    // The mode switches only once the wings are below half of wingBottom (-27.5 for -55). Until
    // then, ChangeMode runs again every frame.
    if (wingAngle < 0.5f * wingBottom) {
      mode = 1;
      wingSpeed = -std::fabs(wingSpeed) / 100;
    }
  } else {
    mode = 0;
    wingTop = -wingBottom;
    // Example: at speed 300 the beat speed is drawn from [-160, 50].
    wingSpeed = speed.current <= 20 ? 160 : Random(-160, speed.current / 3 - 50);
  }
}

void AC_Butterfly::Decide(float now) {
  // Cases 3 and 4 both fall to the default, so a turn is tried on two of the five values.
  switch (base::Rand() % 5) {
    case 0:
      targetMode = 0;
      climb.SetTarget(Random(-190, 0), 0);
      break;
    case 1:
      targetMode = 1;
      climb.SetTarget(Random(100, 150), 0);
      break;
    case 2:
      targetMode = 0;
      speed.SetTarget(Random(-25, 300), 0);
      break;
    default:
      if (mode == 0 && heading.current == heading.target) {
        const float rate = Random(50, 350);
        // The draws happen in this order: rate, then the coin, then the target. A target near 180
        // heads toward -x, and one near 0 heads toward +x.
        if (base::Rand() % 2 == 0) {
          heading.SetTarget(Random(155, 205), rate);
        } else {
          heading.SetTarget(Random(-25, 25), rate);
        }
      }
      break;
  }
  // This is set even when the default case changes nothing, so the next decision comes at least
  // 0.25 units later.
  decisionTime = now;
}

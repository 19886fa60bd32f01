// Drift and wrap-around of a piece.
#include "objects3d/DS_SreamAnim.h"

#include <cmath>

#include "base/CrtRandom.h"
#include "objects/DS_ViewObjCtrl.h"
#include "objects/SpriteRandom.h"
#include "objects3d/StreamTime.h"
#include "render/DS_Frame.h"

namespace {

// A stall moves a piece by no more than this many seconds' worth.
constexpr float kMaxStep = 0.2f;

}  // namespace

// params is held by reference, so the shared settings must outlive this animator.
DS_SreamAnim::DS_SreamAnim(const DriftParams& drift_params) : params(drift_params) {
  const DS_ViewObjCtrl::PictureSize picture = DS_ViewObjCtrl::Picture();
  // Rand() / kRandMax scales each draw onto the picture, from 0 up to the full width or height. x
  // is drawn first.
  const float x = static_cast<float>(base::Rand()) * picture.width / base::kRandMax;
  const float y = static_cast<float>(base::Rand()) * picture.height / base::kRandMax;
  position = base::MatrixTranslation(x, y, 0);
  drift = sprites::RandomIn(-1, 1);
  // Pieces differ in speed by this factor, from 0.07 upward by as much as 0.06 times a RandUnit
  // draw.
  speedFactor = 0.07f + 0.06f * base::RandUnit();
}

void DS_SreamAnim::Drift() {
  const float now = objects3d::streamTime;
  // fabs keeps the step positive when the time jumps backwards, and the cap bounds the jump after
  // a stall.
  dt = std::fabs(now - lastTime);
  if (dt > kMaxStep) dt = kMaxStep;
  lastTime = now;

  const DS_ViewObjCtrl::PictureSize picture = DS_ViewObjCtrl::Picture();
  const float half = static_cast<float>(params.size.Value()) / 2;
  const float speed = static_cast<float>(params.speed.Value());
  // With sway 50 and f = 1, v = d0 + d1, so the piece moves 45 degrees off the drift.
  const base::Vector3 v = params.d0 + (drift * static_cast<float>(params.sway.Value()) * 0.02f) * params.d1;
  // Speed 50, factor 0.1 and dt 0.02 give k = 5, so the piece moves 5 pixels per unit of v.
  const float k = speed * speedFactor * dt * 50;
  const float dx = k * v.x, dy = k * v.y;
  // x and y are references into P's translation row, so the wraps and steps below move P itself.
  float& x = position(3, 0);
  float& y = position(3, 1);
  // A piece wraps only when it moves toward an edge and is more than half its diameter past it,
  // which means fully out of view. It then re-enters at a random spot on the opposite edge. That
  // frame wraps without stepping, and only one edge is checked per frame.
  if (dy > 0 && y > picture.height + half) {
    x = sprites::RandomIn(0, picture.width);
    y = -half;
  } else if (dy < 0 && y < -half) {
    x = sprites::RandomIn(0, picture.width);
    y = picture.height + half;
  } else if (dx > 0 && x > picture.width + half) {
    x = -half;
    y = sprites::RandomIn(0, picture.height);
  } else if (dx < 0 && x < -half) {
    x = picture.width + half;
    y = sprites::RandomIn(0, picture.height);
  } else {
    x += dx;
    y += dy;
  }

  // Now and then the piece weaves the other way; never at a change rate of 0.
  const std::uint32_t changeRate = params.changeRate.Value();
  // With change rate 10 and speed 50, the weave can change once 100 / 10 < elapsed * 5, that is
  // after 2 s. A coin then decides whether it actually does.
  if (changeRate != 0 && (now - lastChangeTime) * speed * 0.1f > 100.0f / static_cast<float>(changeRate)) {
    lastChangeTime = now;
    if (sprites::Coin()) drift = sprites::RandomIn(-1, 1);
  }
}

void DS_SreamAnim::Animate(DS_Frame& frame) {
  Drift();
  frame.combined = frame.local * position;
}

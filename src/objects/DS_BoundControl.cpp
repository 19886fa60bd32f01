// A flow's edge: the edge tests, starting and continuing each mode, and its stored fields.
#include "objects/DS_BoundControl.h"

#include <algorithm>
#include <cmath>

#include "objects/DS_ViewObjCtrl.h"
#include "objects/SpriteRandom.h"
#include "parameters/ParamFields.h"

using parameters::Assign;
using parameters::DescribeParam;

// Only the mode and the four times are read and written, in this order; edgeIndex is not among the
// stored fields.
void DS_BoundControl::Describe(FieldVisitor& fields) {
  parameters::DescribeULongParam(fields, "mode", mode, Assign::Direct);
  DescribeParam(fields, "fadeOutTime", fadeOutTime, Assign::Direct);
  DescribeParam(fields, "fadeInTime", fadeInTime, Assign::Direct);
  DescribeParam(fields, "pauseMin", pauseMin, Assign::Direct);
  DescribeParam(fields, "pauseMax", pauseMax, Assign::Direct);
}

// Half sizes are taken as absolute values, so a sprite with a negative half size must still lie
// wholly beyond the edge. With the top edge at 0 and halfHeight 20, y = -30 gives 0 > -10
// (outside), while y = -15 gives 0 > 5 (not outside).
bool DS_BoundControl::Outside(const SpriteParticle& p, const Edges& e) const {
  const float x = p.position.x, y = p.position.y;
  switch (edgeIndex) {
    case kTop:
      return e.top > y + std::fabs(p.halfHeight);
    case kBottom:
      return e.bottom < y - std::fabs(p.halfHeight);
    case kLeft:
      return e.left > x + std::fabs(p.halfWidth);
    case kRight:
      return e.right < x - std::fabs(p.halfWidth);
    default:
      return false;
  }
}

// Unlike Outside, the half sizes keep their sign here. With the top edge at 0, y = 15 and
// halfHeight 20, the test is 0 > -5, so the sprite touches.
bool DS_BoundControl::Touches(const SpriteParticle& p, const Edges& e) const {
  const float x = p.position.x, y = p.position.y;
  switch (edgeIndex) {
    case kTop:
      return e.top > y - p.halfHeight;
    case kBottom:
      return e.bottom < y + p.halfHeight;
    case kLeft:
      return e.left > x - p.halfWidth;
    case kRight:
      return e.right < x + p.halfWidth;
    default:
      return false;
  }
}

// A reference, so Start can reverse the particle's factor in place: the x factor for left and
// right, the y factor for top and bottom.
float& DS_BoundControl::Factor(SpriteParticle& particle) const {
  return Horizontal() ? particle.factors.x : particle.factors.y;
}

bool DS_BoundControl::HandleEdge(SpriteParticle& particle, const Edges& edges,
                                 const DS_ViewObjCtrl& clock) const {
  // An edge of -1 means no edge holds the particle. While another edge holds it, this one
  // declines, so the holding edge keeps it every frame until Continue sets the edge back to -1.
  if (particle.edge != -1) {
    if (particle.edge != edgeIndex) return false;
    Continue(particle, edges, clock);
    return true;
  }
  return Start(particle, edges, clock);
}

void DS_BoundControl::StartPause(SpriteParticle& particle, const DS_ViewObjCtrl& clock) const {
  // The pause is drawn in milliseconds and scaled to animation time: pauseMin 500 and pauseMax
  // 1500 give 0.5 to 1.5 units. pauseClock starts at the current time, and Continue advances it by
  // clock.step until it passes pauseEnd.
  const float pause =
      sprites::RandomIn(static_cast<float>(pauseMin.Value()), static_cast<float>(pauseMax.Value()));
  particle.pauseEnd = clock.animationTime + pause * 0.001f;
  particle.frozen = true;
  particle.pauseClock = clock.animationTime;
}

bool DS_BoundControl::Start(SpriteParticle& particle, const Edges& edges, const DS_ViewObjCtrl& clock) const {
  // Mode 1 starts as soon as the sprite touches the edge; modes 0 and 2 start only once it is
  // wholly outside. An unknown mode returns false, so the later edges are still asked.
  switch (mode.Value()) {
    case 1:
      if (!Touches(particle, edges)) return false;
      Factor(particle) = -Factor(particle);
      particle.edge = edgeIndex;
      return true;
    case 2:
      if (!Outside(particle, edges)) return false;
      Factor(particle) = -Factor(particle);
      StartPause(particle, clock);
      particle.edge = edgeIndex;
      return true;
    case 0:
      if (!Outside(particle, edges)) return false;
      // A sprite that is still visible is only claimed here. Continue fades it out, then releases
      // it with a pause started. If it is still outside on the next frame, this branch finds it at
      // zero opacity and moves it to the opposite edge.
      if (particle.opacity <= 0) ReEnter(particle, edges);
      particle.edge = edgeIndex;
      return true;
    default:
      return false;
  }
}

// Just outside the opposite edge, overlapping the view by one pixel, at a random place along it.
void DS_BoundControl::ReEnter(SpriteParticle& particle, const Edges& e) const {
  base::Vector3& p = particle.position;
  const float hw = particle.halfWidth, hh = particle.halfHeight;
  switch (edgeIndex) {
    case kTop:
      // With bottom 600 and halfHeight 20, y becomes 619, so the sprite spans 599 to 639.
      p.y = e.bottom + hh - 1;
      p.x = sprites::RandomIn(e.left, e.right);
      break;
    case kBottom:
      p.y = e.top - hh + 1;
      p.x = sprites::RandomIn(e.left, e.right);
      break;
    case kLeft:
      p.x = e.right + hw - 1;
      p.y = sprites::RandomIn(e.top, e.bottom);
      break;
    case kRight:
      p.x = e.left - hw + 1;
      p.y = sprites::RandomIn(e.top, e.bottom);
      break;
    default:
      break;
  }
  // This makes Continue run the pause and then the fade-in, instead of the fade-out.
  particle.fadingIn = true;
}

void DS_BoundControl::Continue(SpriteParticle& particle, const Edges& e, const DS_ViewObjCtrl& clock) const {
  base::Vector3& p = particle.position;
  // `along` refers into the position, so the clamps below move the sprite on this edge's axis.
  // They clamp against both edges of that axis, whichever of the two holds the particle.
  float& along = Horizontal() ? p.x : p.y;
  const float half = Horizontal() ? particle.halfWidth : particle.halfHeight;
  const float low = Horizontal() ? e.left : e.top;
  const float high = Horizontal() ? e.right : e.bottom;
  const float step = clock.step;
  switch (mode.Value()) {
    case 1:
      // Back inside with a one-pixel margin.
      if (high - half < along) along = high - half - 1;
      if (low + half > along) along = low + half + 1;
      // The one-pixel margin makes this test fail right after a clamp. With right 800, half 20 and
      // x 790, x becomes 779, and 800 < 799 is false, so the particle is released in the same
      // frame.
      if (!Touches(particle, e)) particle.edge = -1;
      return;
    case 2:
      // At the edge, overlapping the view by one pixel, until the pause is over.
      if (along > high + half) along = high + half - 1;
      if (low - half > along) along = low - half + 1;
      particle.pauseClock += step;
      if (particle.pauseEnd < particle.pauseClock) {
        particle.frozen = false;
        // With positive half sizes, the clamp leaves the sprite not Outside, so it is released on
        // the frame its pause ends.
        if (!Outside(particle, e)) particle.edge = -1;
      }
      return;
    case 0:
      if (particle.fadingIn) {
        particle.pauseClock += step;
        if (particle.pauseEnd < particle.pauseClock) {
          particle.frozen = false;
          if (particle.opacity < 1) {
            const std::uint32_t fadeIn = fadeInTime.Value();
            // Opacity rises by step × 1000 / fadeInTime each frame: a step of 0.016 with 500 ms
            // adds 0.032, so about 31 frames. A time of 0 jumps straight to 1. The release comes
            // one frame after full opacity is reached.
            particle.opacity = fadeIn == 0 ? 1.0f : std::min(particle.opacity + step * 1000 / fadeIn, 1.0f);
          } else {
            particle.edge = -1;
            particle.fadingIn = false;
          }
        }
      } else if (particle.opacity > 0) {
        const std::uint32_t fadeOut = fadeOutTime.Value();
        // This mirrors the fade-in. A fade-out time of 0 drops the opacity to zero at once.
        particle.opacity = fadeOut == 0 ? 0.0f : std::max(particle.opacity - step * 1000 / fadeOut, 0.0f);
      } else {
        // Released with its pause running. On the next frame, Start's mode 0 branch moves a
        // still-outside sprite to the opposite edge.
        particle.edge = -1;
        StartPause(particle, clock);
      }
      return;
    default:
      return;
  }
}

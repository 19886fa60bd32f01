// The view rectangle, its fractions, the clock and the view part's stored fields.
#include "objects/DS_ViewObjCtrl.h"

#include <cmath>

#include "base/CrtRandom.h"
#include "base/SaturatingCast.h"
#include "parameters/ParamFields.h"
#include "resources/RenderContext.h"

namespace {

// A stall never moves the animation by more than this many seconds in one frame...
constexpr float kMaxStep = 0.2f;
// ...and motions that follow real time by no more than this.
constexpr float kMaxRawStep = 0.1f;
// `speed` 50 runs the clock at real time.
constexpr float kSpeedScale = 0.02f;

}  // namespace

DS_ViewObjCtrl::DS_ViewObjCtrl()
    : edgeObservers_{EdgeObserver(this, &DS_ViewObjCtrl::LeftChanged),
                     EdgeObserver(this, &DS_ViewObjCtrl::RightChanged),
                     EdgeObserver(this, &DS_ViewObjCtrl::TopChanged),
                     EdgeObserver(this, &DS_ViewObjCtrl::BottomChanged)} {
  BindEdges();
  UpdateLayout();
}

DS_ViewObjCtrl::DS_ViewObjCtrl(const DS_ViewObjCtrl& other)
    : DS_ABObj_Constructor(other),
      viewRect(other.viewRect),
      speed(other.speed),
      flag(other.flag),
      viewLeft(other.viewLeft),
      viewRight(other.viewRight),
      viewTop(other.viewTop),
      viewBottom(other.viewBottom),
      edgeObservers_{EdgeObserver(this, &DS_ViewObjCtrl::LeftChanged),
                     EdgeObserver(this, &DS_ViewObjCtrl::RightChanged),
                     EdgeObserver(this, &DS_ViewObjCtrl::TopChanged),
                     EdgeObserver(this, &DS_ViewObjCtrl::BottomChanged)} {
  BindEdges();
  UpdateLayout();
}

// The observers are members: they leave the edges' lists before the rectangle goes.
DS_ViewObjCtrl::~DS_ViewObjCtrl() = default;

void DS_ViewObjCtrl::BindEdges() {
  edgeObservers_[0].Attach(&viewRect.left);
  edgeObservers_[1].Attach(&viewRect.right);
  edgeObservers_[2].Attach(&viewRect.top);
  edgeObservers_[3].Attach(&viewRect.bottom);
}

DS_ViewObjCtrl::PictureSize DS_ViewObjCtrl::Picture() {
  const resources::RenderContext& context = resources::TheRenderContext();
  return {static_cast<float>(context.pictureWidth), static_cast<float>(context.pictureHeight)};
}

// Without a picture size the fractions stay as they are: they are the authority.
void DS_ViewObjCtrl::LeftChanged(int left) {
  if (const float w = Picture().width; w != 0) viewLeft = static_cast<float>(left) / w;
  TakeFrameEdges();
}
void DS_ViewObjCtrl::RightChanged(int right) {
  if (const float w = Picture().width; w != 0) viewRight = static_cast<float>(right) / w;
  TakeFrameEdges();
}
void DS_ViewObjCtrl::TopChanged(int top) {
  if (const float h = Picture().height; h != 0) viewTop = static_cast<float>(top) / h;
  TakeFrameEdges();
}
void DS_ViewObjCtrl::BottomChanged(int bottom) {
  if (const float h = Picture().height; h != 0) viewBottom = static_cast<float>(bottom) / h;
  TakeFrameEdges();
}

void DS_ViewObjCtrl::UpdateLayout() {
  const PictureSize picture = Picture();
  // In this order: each notification runs an edge observer that rewrites its own fraction only.
  viewRect.left.SetValue(base::SaturatingTruncate(viewLeft * picture.width), nullptr);
  viewRect.right.SetValue(base::SaturatingTruncate(viewRight * picture.width), nullptr);
  viewRect.top.SetValue(base::SaturatingTruncate(viewTop * picture.height), nullptr);
  viewRect.bottom.SetValue(base::SaturatingTruncate(viewBottom * picture.height), nullptr);
  TakeFrameEdges();
}

void DS_ViewObjCtrl::TakeFrameEdges() {
  frameEdges_ = {LeftEdge(), RightEdge(), TopEdge(), BottomEdge()};
}

void DS_ViewObjCtrl::AdvanceTime(float seconds) {
  const float dt = std::fabs(seconds - lastTime);
  rawStep = dt > kMaxRawStep ? kMaxRawStep : dt;
  const float clamped = dt > kMaxStep ? kMaxStep : dt;
  step = clamped * static_cast<float>(speed.Value()) * kSpeedScale;
  animationTime += step;
  lastTime = seconds;
  ++frameNumber;
  TakeFrameEdges();
}

void DS_ViewObjCtrl::GetPlacementQuad(std::array<PlacementVertex, 4>& quad) const {
  const float left = LeftEdge(), right = RightEdge(), top = TopEdge(), bottom = BottomEdge();
  quad[0] = {left, bottom, 1, 0, 1};
  quad[1] = {left, top, 1, 0, 0};
  quad[2] = {right, bottom, 1, 1, 1};
  quad[3] = {right, top, 1, 1, 0};
}

bool DS_ViewObjCtrl::HitTest(float, float) {
  return false;
}

base::Vector3 DS_ViewObjCtrl::RandomPointInView() const {
  return RandomPointInViewInset(0.0f, 0.0f);
}

// A sprite larger than the rectangle turns the bounds round; the point then falls between them.
base::Vector3 DS_ViewObjCtrl::RandomPointInViewInset(float halfWidth, float halfHeight) const {
  const float left = LeftEdge() + halfWidth, right = RightEdge() - halfWidth;
  const float top = TopEdge() + halfHeight, bottom = BottomEdge() - halfHeight;
  const float rx = base::RandUnit();
  const float ry = base::RandUnit();
  return {left + rx * (right - left), top + ry * (bottom - top), 0.0f};
}

void DS_ViewObjCtrl::DescribeViewFields(FieldVisitor& fields) {
  document::DescribeWithBase(
      fields, document::BaseOrder::OwnFieldsFirst,
      [&] {
        parameters::DescribeRectangle(fields, "viewRect", viewRect);
        fields.Float("viewLeft", viewLeft);
        fields.Float("viewRight", viewRight);
        fields.Float("viewTop", viewTop);
        fields.Float("viewBottom", viewBottom);
        fields.Bool("flag", flag);
        if (fields.Version() >= 2)
          parameters::DescribeParam(fields, "speed", speed, parameters::Assign::Direct);
      },
      DS_ABObj_Constructor::kPart, [&] { DescribeConstructorFields(fields); });
}

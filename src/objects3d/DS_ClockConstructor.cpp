// The clock's stored fields, placement, draw lists and frame tree.
#include "objects3d/DS_ClockConstructor.h"

#include "base/Matrix.h"
#include "objects3d/AC_ClockArrow.h"
#include "objects3d/AC_Static.h"
#include "objects3d/OwningFrame.h"
#include "parameters/ParamFields.h"
#include "resources/LinkFields.h"
#include "resources/RenderContext.h"

namespace {

// Radians per degree: 90 * kDegrees is a quarter turn.
constexpr float kDegrees = 2 * 3.1415927f / 360;

// A hand is a child frame with its own local matrix, and its animator is told whether it drives
// the hour hand.
std::unique_ptr<DS_Frame> Hand(const base::Matrix& local, bool hourHand) {
  auto hand = std::make_unique<DS_Frame>();
  hand->local = local;
  hand->animator = std::make_unique<AC_ClockArrow>(hourHand);
  return hand;
}

}  // namespace

DS_ClockConstructor::DS_ClockConstructor() : textureObserver_(this, &DS_ClockConstructor::TextureChanged) {
  mesh.SetKeyQuietly({u"common_res.dll", 70});
  texture.SetKeyQuietly({u"common_res.dll", 71});
  size.SetValueQuietly(400);
  const resources::RenderContext& context = resources::TheRenderContext();
  // Integer halves of the picture, so 1920 by 1080 centres the clock at (960, 540).
  clockRect.centerX.SetValueQuietly(context.pictureWidth / 2);
  clockRect.centerY.SetValueQuietly(context.pictureHeight / 2);
  // This must run after the size and the centre are set, because the edges are derived from both.
  // With size 400 at (960, 540), the edges are left 760, right 1160, top 340 and bottom 740.
  PlaceRectangle();
  // Attached last, when all defaults are in place. TextureChanged does nothing anyway until
  // SetUpDrawLists has stored the lists.
  textureObserver_.Attach(&texture);
}

DS_ClockConstructor::DS_ClockConstructor(const DS_ClockConstructor& other)
    : Object3DClass<DS_ClockConstructor>(other),
      clockRect(other.clockRect),
      handsTexture(other.handsTexture),
      textureObserver_(this, &DS_ClockConstructor::TextureChanged) {
  // The copy's observer watches the copy's own texture, so the copy's texture changes reload the
  // copy's lists and not the original's.
  textureObserver_.Attach(&texture);
}

// The observer is a member: it leaves the texture's list before the texture goes.
DS_ClockConstructor::~DS_ClockConstructor() = default;

void DS_ClockConstructor::Describe(FieldVisitor& fields) {
  DescribeWith3DPart(fields, [&] {
    parameters::DescribeRectangle(fields, "clockRect", clockRect);
    resources::DescribeLink(fields, "handsTexture", handsTexture);
  });
}

void DS_ClockConstructor::PlaceRectangle() {
  // With size 401 this is 200, so the rectangle spans 400 pixels.
  const int half = static_cast<int>(size.Value() / 2);
  const int cx = clockRect.centerX.Value();
  const int cy = clockRect.centerY.Value();
  clockRect.left.SetValue(cx - half, nullptr);
  clockRect.right.SetValue(cx + half, nullptr);
  clockRect.top.SetValue(cy - half, nullptr);
  clockRect.bottom.SetValue(cy + half, nullptr);
}

void DS_ClockConstructor::GetPlacementQuad(std::array<PlacementVertex, 4>& quad) const {
  const auto left = static_cast<float>(clockRect.left.Value());
  const auto right = static_cast<float>(clockRect.right.Value());
  const auto top = static_cast<float>(clockRect.top.Value());
  const auto bottom = static_cast<float>(clockRect.bottom.Value());
  // Each corner's last two numbers are 0 for left or top and 1 for right or bottom. Left-bottom
  // ends with (0, 1) and right-top with (1, 0).
  quad[0] = {left, bottom, 1, 0, 1};
  quad[1] = {left, top, 1, 0, 0};
  quad[2] = {right, bottom, 1, 1, 1};
  quad[3] = {right, top, 1, 1, 0};
}

bool DS_ClockConstructor::HitTest(float x, float y) {
  // Picture y grows downward, so top is below bottom in value. (960, 540) lies inside the
  // rectangle 760..1160 by 340..740, and so does (1160, 740) on its corner.
  return x >= static_cast<float>(clockRect.left.Value()) &&
         x <= static_cast<float>(clockRect.right.Value()) && y >= static_cast<float>(clockRect.top.Value()) &&
         y <= static_cast<float>(clockRect.bottom.Value());
}

void DS_ClockConstructor::SetUpDrawLists(DrawLists& lists) {
  lists.resize(2);
  lists[0].Load(mesh, texture);
  lists[0].translucent = true;
  lists[1].Load(mesh, handsTexture);
  lists[1].translucent = true;
  // The pointer is kept so that TextureChanged can reload list 0 later without being handed the
  // lists.
  drawLists_ = &lists;
}

void DS_ClockConstructor::TextureChanged() {
  // Only list 0 is reloaded, because the dials use the base texture and the hands keep
  // handsTexture. Before SetUpDrawLists the pointer is null and nothing happens.
  if (drawLists_ && !drawLists_->empty()) (*drawLists_)[0].Load(mesh, texture);
}

// Both lists are emptied first, so no hand of a deleted clock stays behind.
void DS_ClockConstructor::FillDrawLists(FrameTrees& roots, DrawLists& lists) {
  // Nothing is filled until SetUpDrawLists has made two lists.
  if (lists.size() < 2) return;
  lists[0].parts.clear();
  lists[1].parts.clear();
  for (const auto& root : roots) {
    // The children are the two hands that NewObjectFrame added, hour then minute. The lists point
    // at them without owning them.
    for (DS_Frame* hand : root->children) lists[1].parts.push_back(hand);
    lists[0].parts.push_back(root.get());
  }
}

std::unique_ptr<DS_Frame> DS_ClockConstructor::NewObjectFrame() {
  auto dial = std::make_unique<OwningFrame>();
  // The dial is scaled to one hundredth and turned a quarter turn about X.
  dial->local = base::MatrixScaling(0.01f, 0.01f, 0.01f) * base::MatrixRotationX(90 * kDegrees);
  dial->animator = std::make_unique<AC_Static>(*this);
  // The hour hand is shorter than the minute hand (0.3 against 0.38 along z) and is moved 10 units
  // along z, against 13 for the minute hand.
  dial->AddChild(Hand(base::MatrixScaling(0.01f, 1.0f, 0.3f) * base::MatrixTranslation(0, 0, 10), true));
  dial->AddChild(Hand(base::MatrixScaling(0.01f, 1.0f, 0.38f) * base::MatrixTranslation(0, 0, 13), false));
  return dial;
}

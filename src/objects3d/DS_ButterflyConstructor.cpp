// The butterfly's stored fields, draw lists and frame tree.
#include "objects3d/DS_ButterflyConstructor.h"

#include "base/Matrix.h"
#include "objects3d/AC_Butterfly.h"
#include "objects3d/OwningFrame.h"
#include "parameters/ParamFields.h"
#include "resources/LinkFields.h"

namespace {
// Radians per degree, so 90 * kDegrees is a quarter turn, about 1.5708.
constexpr float kDegrees = 2 * 3.1415927f / 360;
}

DS_ButterflyConstructor::DS_ButterflyConstructor() {
  // These defaults are the base part's mesh and size; SetUpDrawLists puts this mesh and the base
  // texture on list 1, so they are what the wings show.
  mesh.SetKeyQuietly({u"common_res.dll", 69});
  size.SetValueQuietly(100);
  flag = true;
}

void DS_ButterflyConstructor::Describe(FieldVisitor& fields) {
  DescribeWith3DPart(fields, [&] {
    resources::DescribeLink(fields, "bodyTexture", bodyTexture);
    resources::DescribeLink(fields, "bodyMesh", bodyMesh);
    parameters::DescribeParam(fields, "firstValue", firstValue, parameters::Assign::Notify);
    parameters::DescribeParam(fields, "secondValue", secondValue, parameters::Assign::Notify);
    // Only version-2 streams carry wingScale; reading an older stream leaves the field as it was,
    // which is 1 for a new object.
    if (fields.Version() >= 2) fields.Float("wingScale", wingScale);
  });
}

void DS_ButterflyConstructor::SetUpDrawLists(DrawLists& lists) {
  lists.resize(2);
  lists[0].Load(bodyMesh, bodyTexture);
  lists[1].Load(mesh, texture);
  // List 0 stays opaque for the bodies, and the wings on list 1 are translucent.
  lists[1].translucent = true;
}

void DS_ButterflyConstructor::FillDrawLists(FrameTrees& roots, DrawLists& lists) {
  // Nothing is filled until SetUpDrawLists has sized the lists to two.
  if (lists.size() < 2) return;
  lists[0].parts.clear();
  lists[1].parts.clear();
  for (const auto& root : roots) {
    // A root's children are its wing frames. The lists only point at them, and the root keeps
    // ownership.
    for (DS_Frame* wing : root->children) lists[1].parts.push_back(wing);
    lists[0].parts.push_back(root.get());
  }
}

std::unique_ptr<DS_Frame> DS_ButterflyConstructor::NewObjectFrame() {
  auto body = std::make_unique<OwningFrame>();
  auto animator = std::make_unique<AC_Butterfly>(*this);
  // The body is half size and turned a quarter turn about Y.
  body->local = base::MatrixScaling(0.5f, 0.5f, 0.5f) * base::MatrixRotationY(90 * kDegrees);
  // TakeWings moves the wing animators out of the body's animator, and each one drives a new wing
  // frame, in the order they are returned.
  for (std::unique_ptr<AC_ButterflyWing>& wingAnimator : animator->TakeWings()) {
    auto wing = std::make_unique<DS_Frame>();
    wing->local = base::MatrixScaling(wingScale, wingScale, wingScale);
    wing->animator = std::move(wingAnimator);
    body->AddChild(std::move(wing));
  }
  // The body's animator is moved in only after the loop, because the loop still reads its wings
  // through `animator`.
  body->animator = std::move(animator);
  return body;
}

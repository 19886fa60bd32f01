// The base of the 3D objects (butterflies, the clock): how many instances, their size, one
// mesh and texture, and the hooks through which a class builds an instance's frame tree and
// sorts the frames into its draw lists. The runtime object is a DS_3DObjArray.
// A class derives through Object3DClass, which gives it its header and Clone:
//   class DS_MyObject : public Object3DClass<DS_MyObject> {
//     static constexpr std::u16string_view kClassName = u"DS_MyObject";
//     static constexpr std::int32_t kVersion = 1;
//     void Describe(FieldVisitor& f) override { DescribeWith3DPart(f, [&] { ... }); }
//     ...
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string_view>
#include <vector>

#include "objects/DS_ViewObjCtrl.h"
#include "objects3d/MeshFrameList.h"
#include "parameters/MediaParamT.h"
#include "resources/DS_ImageFileLink.h"
#include "resources/DS_MeshFile.h"

using FrameTrees = std::list<std::unique_ptr<DS_Frame>>;
using DrawLists = std::vector<MeshFrameList>;

class DS_3D_Obj_Ctrl : public DS_ViewObjCtrl {
 public:
  static constexpr document::BasePart kPart{u"DS_3D_Obj_Ctrl", 1};
  // A stored count is kept as read, but no more instances than this are built.
  static constexpr std::uint32_t kMaxInstances = 1000;

  // A DS_3DObjArray on a clone of this constructor.
  std::shared_ptr<DS_ABObj> CreateObject() override;

  // Sizes the draw lists and loads each list's mesh and texture.
  virtual void SetUpDrawLists(DrawLists& lists) = 0;
  // Sorts the frames of every instance into the draw lists.
  virtual void FillDrawLists(FrameTrees& roots, DrawLists& lists);
  // A new instance: the root of its frame tree with its animators.
  virtual std::unique_ptr<DS_Frame> NewObjectFrame() = 0;
  // The marker kind the editor draws for this object.
  virtual int MarkerMode(int) { return 0; }
  // A copy of every stored field, with its own observers and a fresh clock.
  virtual std::unique_ptr<DS_3D_Obj_Ctrl> Clone() const = 0;

  // The number of instances actually built for the stored count.
  std::uint32_t InstanceCount() const {
    return count.Value() < kMaxInstances ? count.Value() : kMaxInstances;
  }

  // This level's fields (the body of its part kPart): count, size, texture, mesh, then the view
  // part.
  void Describe3DFields(FieldVisitor& fields);

  MediaParamT<std::uint32_t> count{1};
  MediaParamT<std::uint32_t> size{50};  // its unit is the derived class's
  DS_ImageFileLink texture;
  DS_MeshFile mesh;

 protected:
  // A class's record: its own fields, then this part.
  template <class DescribeOwn>
  void DescribeWith3DPart(FieldVisitor& fields, DescribeOwn&& describeOwn) {
    document::DescribeWithBase(fields, document::BaseOrder::OwnFieldsFirst, describeOwn, kPart,
                               [&] { Describe3DFields(fields); });
  }
};

template <class Derived>
class Object3DClass : public DS_3D_Obj_Ctrl {
 public:
  std::u16string_view ClassName() const override { return Derived::kClassName; }
  std::int32_t CurrentVersion() const override { return Derived::kVersion; }
  std::unique_ptr<DS_3D_Obj_Ctrl> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

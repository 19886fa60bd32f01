// A document class whose stored fields are described once (FieldVisitor.h): reading it,
// writing it and showing it in a scene file all follow that one description.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/WideString.h"
#include "document/ClassRegistry.h"
#include "document/DS_IOF_Item.h"
#include "document/FieldVisitor.h"

class DescribedItem : public DS_IOF_Item {
 public:
  // The name and version this class writes in its class header.
  virtual std::u16string_view ClassName() const = 0;
  virtual std::int32_t CurrentVersion() const = 0;
  // The class's stored fields, in stream order, for the version fields.Version().
  virtual void Describe(FieldVisitor& fields) = 0;

  // The body of a record whose class header has been read (the registries' factories).
  void ReadBody(DS_IOF_Virtual* stream, std::int32_t version);
  // The whole record: class header with the current version, then the body.
  void Write(DS_IOF_Virtual* stream) override;
};

// Gives a described class its header from two constants, so each class states them once:
//   class DSM_Camera : public DescribedClass<DSM_Camera> {
//     static constexpr std::u16string_view kClassName = u"DSM_Camera";
//     static constexpr std::int32_t kVersion = 2;
template <class Derived, class Base = DescribedItem>
class DescribedClass : public Base {
 public:
  std::u16string_view ClassName() const override { return Derived::kClassName; }
  std::int32_t CurrentVersion() const override { return Derived::kVersion; }
};

namespace document {

// A record whose class is known from its place (the root, the manager, a camera, an audio
// file, a base part): its class header, whose stored name is kept but not checked, then its
// body for the stored version.
void DescribeRecord(FieldVisitor& fields, DescribedItem& object);

// A record read by class name through a registry; readers replace `object` with a new one of
// the stored class. A visitor may stand in for the whole record (FieldVisitor::TakesRecordByName). An unknown
// class name stops with an error: nothing after it could be read.
template <class Base>
void DescribeRecordByName(FieldVisitor& fields, std::shared_ptr<Base>& object, const Registry<Base>& registry,
                          std::string_view kind) {
  if (fields.TakesRecordByName(kind, object ? object->ClassName() : std::u16string_view())) return;
  base::ds_string name = object ? base::ds_string(object->ClassName()) : base::ds_string();
  std::int32_t version = object ? object->CurrentVersion() : 0;
  fields.ClassHeader(name, version);
  if (fields.Reading()) {
    const auto found = registry.find(name);
    if (found == registry.end()) {
      fields.Fail("unknown " + std::string(kind) + " class \"" + base::Utf16ToUtf8(name) + "\"");
    }
    object = found->second->CreateDefault();
  }
  if (!object) fields.Fail("no " + std::string(kind) + " to write");
  fields.PushVersion(version);
  object->Describe(fields);
  fields.PopVersion();
}

// A base class's level inside a derived class's record: its own class header (the stored name
// is kept but not checked; the stored version is what the level's fields test), then the
// level's fields. Scene files show it as the group "base".
struct BasePart {
  std::u16string_view className;
  std::int32_t version;
};

template <class DescribeFields>
void DescribeBasePart(FieldVisitor& fields, const BasePart& part, DescribeFields&& describeFields) {
  base::ds_string name(part.className);
  std::int32_t version = part.version;
  fields.BeginGroup("base");
  fields.ClassHeader(name, version);
  fields.PushVersion(version);
  describeFields();
  fields.PopVersion();
  fields.EndGroup();
}

// Where a class level stores its base part: after its own fields or before them.
enum class BaseOrder { OwnFieldsFirst, BaseFirst };

// One level of a class chain: its own fields and its base part, in the level's order, e.g.
//   DescribeWithBase(fields, BaseOrder::OwnFieldsFirst, [&] { fields.Float("rate", rate); },
//                    DS_ViewObjCtrl::kPart, [&] { DescribeViewFields(fields); });
template <class DescribeOwn, class DescribeBase>
void DescribeWithBase(FieldVisitor& fields, BaseOrder order, DescribeOwn&& describeOwn, const BasePart& part,
                      DescribeBase&& describeBase) {
  if (order == BaseOrder::BaseFirst) DescribeBasePart(fields, part, describeBase);
  describeOwn();
  if (order == BaseOrder::OwnFieldsFirst) DescribeBasePart(fields, part, describeBase);
}

// A counted list. Readers empty the list and add the items one by one as they come, so a
// stored count never sizes anything by itself.
template <class T, class DescribeItem>
void DescribeList(FieldVisitor& fields, const char* name, std::vector<T>& items, DescribeItem describeItem) {
  const std::int32_t count = fields.BeginList(name, static_cast<std::int32_t>(items.size()));
  if (fields.Reading()) items.clear();
  for (std::int32_t i = 0; i < count; ++i) {
    fields.BeginItem();
    if (fields.Reading()) items.emplace_back();
    describeItem(items[static_cast<std::size_t>(i)]);
    fields.EndItem();
  }
  fields.EndList();
}

}  // namespace document

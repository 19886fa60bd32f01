// The base of the sprite particle systems: a clone of the whole constructor, and the runtime
// sprite array made around that clone. A family derives through ParticleSystemClass:
//   class DS_FishConstructor : public ParticleSystemClass<DS_FishConstructor> {
//    public:
//     static constexpr std::u16string_view kClassName = u"DS_FishConstructor";
//     static constexpr std::int32_t kVersion = 1;
//     void Describe(FieldVisitor& fields) override {
//       DescribeWithSpritePart(fields, [&] { fields.Float("turnRate", turnRate); });
//     }
//     void InitParticle(SpriteParticle& p) override;
//     void UpdateParticle(SpriteParticle& p) override;
//     float turnRate = 1;
//   };
#pragma once

#include <memory>
#include <string_view>

#include "objects/DS_BaseSpriteProp.h"

class DS_SpriteArrayObj;

class DS_ParticleSystemCtrl : public DS_BaseSpriteProp {
 public:
  // Slot 15: a copy of every stored field, with its own observers and a fresh clock.
  virtual std::unique_ptr<DS_ParticleSystemCtrl> Clone() const = 0;

  // Converts first-version textures, then wraps a clone in a sprite array.
  std::shared_ptr<DS_ABObj> CreateObject() override;

 protected:
  // The same, typed, for families that adjust their object (static sprites set marker mode 1).
  std::shared_ptr<DS_SpriteArrayObj> CreateSpriteArray();

  // A family's record: its own fields, then the sprite part.
  template <class DescribeOwn>
  void DescribeWithSpritePart(FieldVisitor& fields, DescribeOwn&& describeOwn) {
    document::DescribeWithBase(fields, document::BaseOrder::OwnFieldsFirst, describeOwn,
                               DS_BaseSpriteProp::kPart, [&] { DescribeSpriteFields(fields); });
  }
};

// Header name, version and Clone of a family from Derived::kClassName and Derived::kVersion;
// Clone copies through Derived's copy constructor. The frame loop calls Derived's
// UpdateParticle without a virtual call per particle, so a class that changes UpdateParticle
// must itself derive through ParticleSystemClass.
template <class Derived, class Base = DS_ParticleSystemCtrl>
class ParticleSystemClass : public Base {
 public:
  void UpdateParticles(SpriteParticle* first, std::size_t count) override {
    Derived& self = static_cast<Derived&>(*this);
    for (SpriteParticle* particle = first; particle != first + count; ++particle)
      self.Derived::UpdateParticle(*particle);
  }
  std::u16string_view ClassName() const override { return Derived::kClassName; }
  std::int32_t CurrentVersion() const override { return Derived::kVersion; }
  std::unique_ptr<DS_ParticleSystemCtrl> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

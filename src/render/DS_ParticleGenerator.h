// The base of the constructors that build their own geometry (plants, lightning): their
// runtime object is a DS_ParticlesObj that forwards building, drawing and moving to the clone.
// The class chain, each level storing its own part:
//   DS_ABObj_Constructor > DS_ParticleGenerator > DS_TexParticleGenerator >
//     (DS_StaticGenerator > DS_SingleRectGN > DS_Plant) and (DS_StringGenerator > DS_LightningGN)
#pragma once

#include <cstdint>
#include <memory>

#include "objects/DS_ABObj_Constructor.h"
#include "render/ParticleGeneratorOps.h"

class DS_ParticleGenerator : public DS_ABObj_Constructor, public ParticleGeneratorOps {
 public:
  static constexpr document::BasePart kPart{u"DS_ParticleGenerator", 1};

  // A new DS_ParticlesObj around Clone(); the object has the clone build its blocks at once.
  std::shared_ptr<DS_ABObj> CreateObject() override;
  virtual std::unique_ptr<DS_ParticleGenerator> Clone() const = 0;

  // This level stores no fields: its part holds only the constructor's part.
  void DescribeGeneratorFields(FieldVisitor& fields);
};

// Gives a generator class its header constants and its clone.
template <class Derived, class Base>
class GeneratorClass : public Base {
 public:
  using Base::Base;
  std::u16string_view ClassName() const override { return Derived::kClassName; }
  std::int32_t CurrentVersion() const override { return Derived::kVersion; }
  std::unique_ptr<DS_ParticleGenerator> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

// Discharges: static sprites whose strip jumps to a random other frame at every frame change.
#pragma once

#include <cstdint>
#include <string_view>

#include "objects/DS_StatObjConstructor.h"

class DS_DischargeConstructor : public ParticleSystemClass<DS_DischargeConstructor, DS_StatObjConstructor> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_DischargeConstructor";
  static constexpr std::int32_t kVersion = 1;

  void Describe(FieldVisitor& fields) override;
  // A random frame other than `index`; 0 when the strip has no other frame.
  unsigned NextFrame(unsigned index) override;
  bool ChoosesFramesAtRandom() const override { return true; }
};

// The generator base: its runtime object and its (empty) stored part.
#include "render/DS_ParticleGenerator.h"

#include "render/DS_ParticlesObj.h"

std::shared_ptr<DS_ABObj> DS_ParticleGenerator::CreateObject() {
  return std::make_shared<DS_ParticlesObj>(Clone());
}

void DS_ParticleGenerator::DescribeGeneratorFields(FieldVisitor& fields) {
  document::DescribeWithBase(
      fields, document::BaseOrder::OwnFieldsFirst, [] {}, DS_ABObj_Constructor::kPart,
      [&] { DescribeConstructorFields(fields); });
}

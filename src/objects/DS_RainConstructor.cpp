// Rain: the flow with drops turned along their fall and a pulse instead of edge fading.
#include "objects/DS_RainConstructor.h"

#include "objects/SlantAxis.h"
#include "objects/SpriteRandom.h"

DS_RainConstructor::DS_RainConstructor() : rainRotation(base::MatrixRotationZ(3 * sprites::kPi / 2)) {
  flowSpeed = 2000;
  direction.SetValue(270, nullptr);
  orientation.SetValueQuietly(1);
  scaleMin = 0.5f;
  scaleMax = 1.0f;
}

void DS_RainConstructor::Describe(FieldVisitor& fields) {
  document::DescribeBasePart(fields, DS_FlowConstructor::kPart, [&] { DescribeFlowFields(fields); });
}

void DS_RainConstructor::InitParticle(SpriteParticle& particle) {
  DS_FlowConstructor::InitParticle(particle);
  particle.opacity = sprites::RandomIn(0, 1);
  SetSize(particle);
  UpdateColour(particle);
  SetAxes(particle);
  if (orientation.Value() == 1) {
    particle.right = base::TransformCoord(particle.right, rainRotation);
    particle.up = base::TransformCoord(particle.up, rainRotation);
  }
}

void DS_RainConstructor::UpdateParticle(SpriteParticle& particle) {
  // Edge fading never shows on rain: drops are recycled by their pulse (give rain a
  // pulseSpeed).
  const float opacity = particle.opacity;
  particle.opacity = 1;
  DS_FlowConstructor::UpdateParticle(particle);
  particle.opacity = opacity;
  Pulse(particle, true);
  UpdateColour(particle);
}

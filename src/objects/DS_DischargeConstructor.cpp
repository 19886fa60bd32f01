// Discharges: the random strip frame.
#include "objects/DS_DischargeConstructor.h"

#include "base/CrtRandom.h"

void DS_DischargeConstructor::Describe(FieldVisitor& fields) {
  document::DescribeBasePart(fields, DS_StatObjConstructor::kPart, [&] { DescribeStaticFields(fields); });
}

unsigned DS_DischargeConstructor::NextFrame(unsigned index) {
  // With one frame (or none) there is no other frame to draw: stay on the first.
  if (frameCount <= 1) return 0;
  unsigned next = index;
  while (next == index) next = static_cast<unsigned>(base::Rand()) % frameCount;
  return next;
}

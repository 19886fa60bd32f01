// The pattern brush stored under a class name of its own: its part holds no fields and is
// followed by a whole pattern-brush part.
#pragma once

#include "effects/DS_PatternBrush.h"

class DS_PatternBrushC : public EffectClass<DS_PatternBrushC, DS_PatternBrush> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_PatternBrushC";
  static constexpr std::int32_t kVersion = 1;

  void Describe(FieldVisitor& fields) override {
    document::DescribeWithBase(
        fields, document::BaseOrder::OwnFieldsFirst, [] {}, DS_PatternBrush::kPart,
        [&] { DescribePatternFields(fields); });
  }
};

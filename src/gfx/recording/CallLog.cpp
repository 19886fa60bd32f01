// State queries over the call log.
#include "gfx/recording/CallLog.h"

#include <algorithm>

namespace gfx::recording {

template <typename Result, typename Match>
std::optional<Result> CallLog::FindBefore(std::size_t position, Match match) const {
  // min makes a position past the end scan the whole log, and the i-- > 0 form counts down without
  // unsigned wrap-around. The record at position itself is never looked at: position 3 checks
  // records 2, 1 and 0.
  for (std::size_t i = std::min(position, records_.size()); i-- > 0;) {
    const Record& record = records_[i];
    // A successful reset is tested before match. Anything set before it is hidden, so the caller
    // sees the default again. Failed resets are passed over.
    if (const auto* reset = std::get_if<DeviceReset>(&record); reset && reset->succeeded) return std::nullopt;
    if (std::optional<Result> found = match(record)) return found;
  }
  return std::nullopt;
}

std::optional<StateValue> CallLog::RenderStateAt(std::size_t position, RenderState state) const {
  // Walking back, the first matching set is the latest one, so a later set of the same state wins
  // over earlier ones.
  return FindBefore<StateValue>(position, [&](const Record& record) -> std::optional<StateValue> {
    const auto* set = std::get_if<RenderStateSet>(&record);
    if (set && set->state == state) return set->value;
    return std::nullopt;
  });
}

std::optional<StateValue> CallLog::SamplerStateAt(std::size_t position, std::uint32_t sampler,
                                                  SamplerState state) const {
  return FindBefore<StateValue>(position, [&](const Record& record) -> std::optional<StateValue> {
    const auto* set = std::get_if<SamplerStateSet>(&record);
    // Both the sampler index and the state must match; sets on other samplers are passed over.
    if (set && set->sampler == sampler && set->state == state) return set->value;
    return std::nullopt;
  });
}

std::optional<StateValue> CallLog::TextureStageStateAt(std::size_t position, std::uint32_t stage,
                                                       TextureStageState state) const {
  return FindBefore<StateValue>(position, [&](const Record& record) -> std::optional<StateValue> {
    const auto* set = std::get_if<TextureStageStateSet>(&record);
    if (set && set->stage == stage && set->state == state) return set->value;
    return std::nullopt;
  });
}

std::optional<base::Matrix> CallLog::TransformAt(std::size_t position, TransformState state) const {
  return FindBefore<base::Matrix>(position, [&](const Record& record) -> std::optional<base::Matrix> {
    const auto* set = std::get_if<TransformSet>(&record);
    if (set && set->state == state) return set->matrix;
    return std::nullopt;
  });
}

ResourceId CallLog::TextureAt(std::size_t position, std::uint32_t stage) const {
  return FindBefore<ResourceId>(position,
                                [&](const Record& record) -> std::optional<ResourceId> {
                                  const auto* set = std::get_if<TextureSet>(&record);
                                  // A TextureSet made with null or a foreign texture holds id 0,
                                  // so it also reads as "none".
                                  if (set && set->stage == stage) return set->texture;
                                  return std::nullopt;
                                })
      .value_or(0);
}

}  // namespace gfx::recording

// The ordered log of a recording device's calls, with the queries tests ask of it: the
// records of one kind, and the value a state had when a given call was made.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "gfx/recording/Records.h"

namespace gfx::recording {

class CallLog {
 public:
  void Add(Record record) { records_.push_back(std::move(record)); }
  void Clear() { records_.clear(); }
  const std::vector<Record>& records() const { return records_; }
  std::size_t size() const { return records_.size(); }

  // Positions (indices into records()) of the records of type T, in order.
  template <typename T>
  std::vector<std::size_t> PositionsOf() const {
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < records_.size(); ++i) {
      if (std::holds_alternative<T>(records_[i])) positions.push_back(i);
    }
    return positions;
  }
  template <typename T>
  std::vector<const T*> All() const {
    std::vector<const T*> found;
    for (const Record& record : records_) {
      if (const T* r = std::get_if<T>(&record)) found.push_back(r);
    }
    return found;
  }
  template <typename T>
  std::size_t Count() const {
    return PositionsOf<T>().size();
  }
  template <typename T>
  const T& At(std::size_t position) const {
    return std::get<T>(records_.at(position));
  }

  std::vector<std::size_t> DrawPositions() const { return PositionsOf<Draw>(); }

  // The value last set before `position` since the last successful reset; nothing when the
  // state still had its default value there.
  std::optional<StateValue> RenderStateAt(std::size_t position, RenderState state) const;
  std::optional<StateValue> SamplerStateAt(std::size_t position, std::uint32_t sampler,
                                           SamplerState state) const;
  std::optional<StateValue> TextureStageStateAt(std::size_t position, std::uint32_t stage,
                                                TextureStageState state) const;
  std::optional<base::Matrix> TransformAt(std::size_t position, TransformState state) const;
  // The texture on the stage at `position` (0: none).
  ResourceId TextureAt(std::size_t position, std::uint32_t stage) const;

 private:
  // Walks back from just before `position` to the last successful reset; `match` returns the
  // answer when a record settles it.
  template <typename Result, typename Match>
  std::optional<Result> FindBefore(std::size_t position, Match match) const;

  std::vector<Record> records_;
};

}  // namespace gfx::recording

// The state assignments of an effect pass (`CullMode = None;`, `ColorOp[0] = Modulate;`) and of
// its samplers' sampler_state blocks, translated once at load into device calls, and the values
// those states had before a technique ran, so that End can put them back.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "gfx/Device.h"
#include "gfx/EffectFile.h"
#include "gfx/StateValue.h"

namespace gfx {

// A value of the given kind from its raw form (enum index, flag bits, number, float bits).
StateValue StateValueOf(ValueKind kind, std::uint32_t raw);

struct StateChange {
  enum class Target { Render, Sampler, TextureStage };
  Target target = Target::Render;
  std::uint32_t index = 0;  // the sampler or the texture stage
  int state = 0;            // a RenderState, SamplerState or TextureStageState by target
  StateValue value = false;

  // Same state of the same sampler or stage, whatever the value.
  bool SameState(const StateChange& other) const {
    return target == other.target && index == other.index && state == other.state;
  }
};

class EffectPassStates {
 public:
  // Adds a pass's assignments. Names and enumerated values are case-insensitive, as in effect
  // files; an index selects the texture stage (`ColorOp[1]`) or sampler (`MinFilter[1]`).
  // False with `error` naming the assignment for a state or value this program does not know.
  bool AddPassStates(std::span<const EffectState> states, std::string& error);
  // Adds a sampler_state block's assignments for the sampler register `sampler`.
  bool AddSamplerStates(std::uint32_t sampler, std::span<const EffectState> states, std::string& error);

  const std::vector<StateChange>& changes() const { return changes_; }
  void Apply(Device& device) const;

 private:
  bool Add(const EffectState& assignment, bool inSampler, std::uint32_t sampler, std::string& error);

  std::vector<StateChange> changes_;
};

// The values states had before effect passes changed them.
class SavedStates {
 public:
  // Remembers the current value of each state the passes set that is not remembered yet.
  void Save(const Device& device, const EffectPassStates& states);
  // Sets the remembered values again and forgets them.
  void Restore(Device& device);
  bool empty() const { return saved_.empty(); }

 private:
  std::vector<StateChange> saved_;
};

}  // namespace gfx

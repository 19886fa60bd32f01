// An effect loaded from an effect file: techniques of passes, each pass with its shaders and
// states, and named parameters. What the program calls on it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "base/Matrix.h"
#include "gfx/Texture.h"

namespace gfx {

class Effect {
 public:
  virtual ~Effect() = default;

  // False for a technique or parameter the effect does not have; SetTechnique is refused between
  // Begin and End.
  virtual bool SetTechnique(std::string_view name) = 0;
  // Whether the effect file has the technique (callers check before they rely on it).
  virtual bool HasTechnique(std::string_view name) const = 0;
  virtual bool SetFloat(std::string_view name, float value) = 0;
  virtual bool SetFloatArray(std::string_view name, std::span<const float> values) = 0;
  virtual bool SetMatrix(std::string_view name, const base::Matrix& value) = 0;
  virtual bool SetTexture(std::string_view name, Texture* texture) = 0;

  // Begin returns the number of passes of the current technique.
  virtual std::uint32_t Begin() = 0;
  virtual void BeginPass(std::uint32_t pass) = 0;
  // Parameters changed inside a pass reach the device.
  virtual void CommitChanges() = 0;
  virtual void EndPass() = 0;
  virtual void End() = 0;

  virtual void OnLostDevice() = 0;
  virtual void OnResetDevice() = 0;
};

using EffectPtr = std::shared_ptr<Effect>;

}  // namespace gfx

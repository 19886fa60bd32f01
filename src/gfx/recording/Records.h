// One record per device call, in the order the calls were made. Resources appear by the id
// the recording device gave them (0: none).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

#include "base/Matrix.h"
#include "gfx/Device.h"

namespace gfx::recording {

using ResourceId = std::uint32_t;

struct RenderStateSet {
  RenderState state;
  StateValue value;
};
struct SamplerStateSet {
  std::uint32_t sampler;
  SamplerState state;
  StateValue value;
};
struct TextureStageStateSet {
  std::uint32_t stage;
  TextureStageState state;
  StateValue value;
};
struct TransformSet {
  TransformState state;
  base::Matrix matrix;
};
struct TextureSet {
  std::uint32_t stage;
  ResourceId texture;
};
struct MaterialSet {
  Material material;
};
struct LightSet {
  std::uint32_t index;
  Light light;
};
struct LightEnabled {
  std::uint32_t index;
  bool enabled;
};
struct FvfSet {
  Fvf fvf;
};
struct NoVertexShaderSet {};
struct StreamSourceSet {
  std::uint32_t stream;
  ResourceId buffer;
  std::uint32_t offset;
  std::uint32_t stride;
};
struct IndicesSet {
  ResourceId buffer;
};

// A draw with a copy of the vertices (and indices) it used. For an indexed draw the vertices
// start at baseVertex + minIndex, and the indices are as stored in the buffer.
struct Draw {
  PrimitiveType type = PrimitiveType::TriangleList;
  std::uint32_t primitiveCount = 0;
  bool indexed = false;
  bool fromUserMemory = false;  // DrawPrimitiveUp
  std::int32_t baseVertex = 0;
  std::uint32_t firstVertex = 0;  // start vertex, or min index of an indexed draw
  std::uint32_t vertexCount = 0;
  std::uint32_t startIndex = 0;
  std::uint32_t stride = 0;
  Fvf fvf;
  ResourceId vertexBuffer = 0;
  std::vector<std::byte> vertices;
  std::vector<std::uint32_t> indices;

  std::size_t VertexCount() const { return stride ? vertices.size() / stride : 0; }
  // The i-th recorded vertex read as T (T must match the stride's layout).
  template <typename T>
  T VertexAs(std::size_t i) const {
    T vertex{};
    if (stride >= sizeof(T) && (i + 1) * stride <= vertices.size()) {
      std::memcpy(&vertex, vertices.data() + i * stride, sizeof(T));
    }
    return vertex;
  }
};

struct Cleared {
  ClearFlags flags;
  Color color;
  float z;
  std::uint32_t stencil;
};
struct SceneBegun {
  bool succeeded;
};
struct SceneEnded {};
struct Presented {
  bool succeeded;
};
struct RenderTargetSet {
  std::uint32_t index;
  ResourceId surface;
};
struct DepthStencilSet {
  ResourceId surface;
};
// Reset: on success every state is back at its default value.
struct DeviceReset {
  bool succeeded;
};
struct RenderTargetRead {
  ResourceId source;
  ResourceId destination;
};
struct SurfaceCopied {
  ResourceId source;
  ResourceId destination;
  std::int32_t x = 0, y = 0;
};

// A call made on an effect of the recording device.
enum class EffectOp {
  SetTechnique,
  SetFloat,
  SetFloatArray,
  SetMatrix,
  SetTexture,
  Begin,
  BeginPass,
  CommitChanges,
  EndPass,
  End,
  LostDevice,
  ResetDevice
};
struct EffectCall {
  EffectOp op = EffectOp::Begin;
  std::string name;           // the technique or parameter
  std::vector<float> values;  // of SetFloat, SetFloatArray and SetMatrix (16, row by row)
  ResourceId texture = 0;     // of SetTexture
  std::uint32_t pass = 0;     // BeginPass: the pass; Begin: the pass count returned
};

// A call made on a font of the recording device.
enum class FontOp { DrawString, LostDevice, ResetDevice };
struct FontCall {
  FontOp op = FontOp::DrawString;
  std::uint32_t font = 0;  // which font of the device, counted from 1 in order of creation
  std::u16string text;
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  std::uint32_t format = 0;
  std::uint32_t color = 0;
};

using Record =
    std::variant<RenderStateSet, SamplerStateSet, TextureStageStateSet, TransformSet, TextureSet, MaterialSet,
                 LightSet, LightEnabled, FvfSet, NoVertexShaderSet, StreamSourceSet, IndicesSet, Draw,
                 Cleared, SceneBegun, SceneEnded, Presented, RenderTargetSet, DepthStencilSet, DeviceReset,
                 RenderTargetRead, SurfaceCopied, EffectCall, FontCall>;

}  // namespace gfx::recording

// The effect base: identity, stored fields, clock, the common draws and the brush grid.
#include "effects/DS_FX_Constructor.h"

#include <cstring>
#include <vector>

#include "base/GuidGenerator.h"
#include "effects/DS_BrushObj.h"
#include "layers/DS_ABRender.h"
#include "parameters/CompositeFields.h"
#include "parameters/ParamFields.h"
#include "resources/DS_DocResManager.h"
#include "resources/LinkFields.h"
#include "resources/RenderDevice.h"

namespace {

// A grid's vertices are addressed by 16-bit indices.
constexpr std::uint64_t kMaxGridVertices = 65536;

}  // namespace

// Holds what every image effect shares and the order in which its steps run. Clone's copy becomes
// a brush object, and OnDeviceCreated fetches the linked effect and keeps the mask.
// BuildBrushGrid, followed by UpdateRegion or FillBrushGrid, lays a grid over the region.
// FrameMove advances the clock, and Render draws through DrawOverPicture or DrawBrushGrid.
// DescribeFxFields stores this level's part, adding fields by version. The constructor links the
// library effect only for a non-zero id and gives the mask key a fresh guid.
DS_FX_Constructor::DS_FX_Constructor(std::uint16_t effectId, std::uint32_t speedStored, float speedFactor)
    : speed(speedStored, speedFactor) {
  // Id 0 leaves the link's name empty, which OnDeviceCreated treats as no effect.
  if (effectId != 0) effectFile.SetKeyQuietly(LinkKey{base::ds_string(kLibrary), effectId});
  maskKey.guid = base::NewGuid();
}

DS_FX_Constructor::DS_FX_Constructor(const DS_FX_Constructor& other)
    : DS_ABObj_Constructor(other),
      speed(other.speed),
      fullScreen(other.fullScreen),
      effectFile(other.effectFile),
      patternScale(other.patternScale),
      region(other.region),
      extraInteger(other.extraInteger),
      maskKey(other.maskKey),
      maskTexture(other.maskTexture),
      effect(other.effect),
      brushGrid(other.brushGrid),
      gridColumns(other.gridColumns),
      gridRows(other.gridRows) {}

std::shared_ptr<DS_ABObj> DS_FX_Constructor::CreateObject() {
  return std::make_shared<DS_BrushObj>(Clone());
}

void DS_FX_Constructor::NewIdentity() {
  // The new key has a fresh guid, an empty name and the flag set; the old key's texture is dropped
  // with it.
  maskKey = MaskKey{base::NewGuid(), {}, true};
  maskTexture.reset();
}

void DS_FX_Constructor::OnDeviceCreated(gfx::TexturePtr mask) {
  DS_DocResManager* manager = DS_DocResManager::Current();
  // Without a current manager, or with an empty link name, the effect is null, and HasEffect then
  // stops every draw.
  effect = manager && !effectFile.Name().empty() ? manager->GetEffect(effectFile) : nullptr;
  SetMaskTexture(std::move(mask));
}

void DS_FX_Constructor::UpdateRegion() {
  const resources::PictureFrame& frame = resources::TheRenderContext().frame;
  // Texture coordinates are the corners divided by the frame's size, with a size of 0 or less
  // counting as 1; a corner at (480, 270) in a 960 x 540 frame maps to (0.5, 0.5).
  const float w = frame.width > 0 ? static_cast<float>(frame.width) : 1.0f;
  const float h = frame.height > 0 ? static_cast<float>(frame.height) : 1.0f;
  std::array<resources::QuadVertex, 4> corners{};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const base::Vector3 p = region.corners[i].Value();
    corners[i] = {p.x, p.y, p.z, p.x / w, p.y / h};
  }
  FillBrushGrid(corners);
}

void DS_FX_Constructor::FrameMove(float seconds) {
  speed.Advance(seconds);
}

void DS_FX_Constructor::DescribeFxFields(FieldVisitor& fields) {
  using parameters::Assign;
  document::DescribeWithBase(
      fields, document::BaseOrder::OwnFieldsFirst,
      [&] {
        parameters::DescribeParam(fields, "speed", speed, Assign::Notify);
        // The flag goes through a local so the same code writes the current value and, when
        // reading, sets what was read quietly.
        std::uint32_t flag = static_cast<std::uint32_t>(fullScreen.Value());
        fields.ULong("fullScreen", flag);
        if (fields.Reading()) fullScreen.SetValueQuietly(static_cast<int>(flag));
        base::ds_string guid = base::FormatGuid(maskKey.guid);
        fields.String("maskGuid", guid);
        fields.String("maskName", maskKey.name);
        fields.Bool("maskFlag", maskKey.flag);
        // The guid is stored as text; when reading, the key is rebuilt from that text together
        // with the name and flag just read.
        if (fields.Reading()) maskKey = MaskKey::FromStored(guid, maskKey.name, maskKey.flag);
        resources::DescribeLink(fields, "effectFile", effectFile);
        // Pattern scale exists from part version 2, and the region and extra integer from version
        // 3; older documents keep their defaults.
        if (fields.Version() >= 2)
          parameters::DescribeParam(fields, "patternScale", patternScale, Assign::Notify);
        if (fields.Version() >= 3) {
          parameters::DescribeQuad(fields, "region", region);
          std::uint32_t extra = static_cast<std::uint32_t>(extraInteger.Value());
          fields.ULong("extraInteger", extra);
          if (fields.Reading()) extraInteger.SetValueQuietly(static_cast<int>(extra));
        }
      },
      DS_ABObj_Constructor::kPart, [&] { DescribeConstructorFields(fields); });
}

void DS_FX_Constructor::BuildBrushGrid(std::uint32_t columns, std::uint32_t rows) {
  // The old grid and its size are cleared first, so each early return below leaves no grid rather
  // than a stale one.
  brushGrid = DrawGeometry{};
  gridColumns = gridRows = 0;
  gfx::Device* device = resources::RenderDevice();
  // The count is computed in 64 bits so it cannot wrap; 2 x 2 cells need 9 vertices, and 255 x 255
  // cells reach exactly the 65536 limit.
  const std::uint64_t vertexCount = (std::uint64_t{columns} + 1) * (std::uint64_t{rows} + 1);
  if (!device || columns == 0 || rows == 0 || vertexCount > kMaxGridVertices) return;
  const std::uint64_t indexCount = std::uint64_t{6} * columns * rows;
  gfx::VertexBufferPtr vertices = device->CreateVertexBuffer(
      {.size = static_cast<std::uint32_t>(vertexCount * resources::TexturedQuad::kStride),
       .usage = gfx::UsageBit::WriteOnly,
       .fvf = resources::TexturedQuad::kFvf,
       .pool = gfx::Pool::Managed});
  gfx::IndexBufferPtr indices =
      device->CreateIndexBuffer({.size = static_cast<std::uint32_t>(indexCount * sizeof(std::uint16_t)),
                                 .usage = gfx::UsageBit::WriteOnly,
                                 .format = gfx::Format::Index16,
                                 .pool = gfx::Pool::Managed});
  if (!vertices || !indices) return;
  {
    gfx::BufferLock<gfx::IndexBuffer> lock(*indices);
    if (!lock) return;
    auto* out = static_cast<std::uint16_t*>(lock.data());
    for (std::uint32_t j = 0; j < rows; ++j) {
      for (std::uint32_t k = 0; k < columns; ++k) {
        // c is the cell's top-left vertex and d the one below it. In a 2 x 2 grid, the second
        // row's first cell has c = 3 and d = 6, giving triangles (3, 4, 6) and (6, 4, 7).
        const auto c = static_cast<std::uint16_t>(j * (columns + 1) + k);
        const auto d = static_cast<std::uint16_t>(c + columns + 1);
        const std::uint16_t cell[6] = {
            c, static_cast<std::uint16_t>(c + 1), d,
            d, static_cast<std::uint16_t>(c + 1), static_cast<std::uint16_t>(d + 1)};
        std::memcpy(out, cell, sizeof(cell));
        out += 6;
      }
    }
  }
  // The buffers are kept only after the index fill succeeded; the vertices stay unfilled until
  // FillBrushGrid runs.
  brushGrid.vertices = std::move(vertices);
  brushGrid.indices = std::move(indices);
  brushGrid.vertexCount = static_cast<std::uint32_t>(vertexCount);
  brushGrid.primitiveType = gfx::PrimitiveType::TriangleList;
  brushGrid.primitiveCount = 2 * columns * rows;
  gridColumns = columns;
  gridRows = rows;
}

void DS_FX_Constructor::FillBrushGrid(const std::array<resources::QuadVertex, 4>& corners) {
  // FillBrushGrid must follow a successful BuildBrushGrid; that success also guarantees gridRows
  // and gridColumns are non-zero for the divisions below.
  if (!brushGrid.vertices) return;
  auto lerp = [](const resources::QuadVertex& a, const resources::QuadVertex& b, float f) {
    return resources::QuadVertex{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f,
                                 a.u + (b.u - a.u) * f, a.v + (b.v - a.v) * f};
  };
  gfx::BufferLock<gfx::VertexBuffer> lock(*brushGrid.vertices);
  if (!lock) return;
  auto* out = static_cast<resources::QuadVertex*>(lock.data());
  for (std::uint32_t j = 0; j <= gridRows; ++j) {
    // Each row first interpolates down the left edge (corner 0 to 2) and the right edge (corner 1
    // to 3), then across between them; in a 2 x 2 grid, row 1 sits at 0.5.
    const float down = static_cast<float>(j) / static_cast<float>(gridRows);
    const resources::QuadVertex left = lerp(corners[0], corners[2], down);
    const resources::QuadVertex right = lerp(corners[1], corners[3], down);
    for (std::uint32_t k = 0; k <= gridColumns; ++k) {
      out[k + j * (gridColumns + 1)] =
          lerp(left, right, static_cast<float>(k) / static_cast<float>(gridColumns));
    }
  }
}

void DS_FX_Constructor::DrawBrushGrid(DS_ABRender& layer) {
  // The layer's indexed draw keeps whatever world the previous object left; the grid lies in
  // picture pixels, so its own world goes first.
  if (gfx::Device* device = resources::RenderDevice()) {
    resources::TheRenderContext().SetObjectWorld(*device, brushGrid.transform);
  }
  layer.DrawIndexedWithEffect(brushGrid, effect.get());
}

float DS_FX_Constructor::Aspect(DS_ABRender& layer) {
  const std::int32_t height = layer.GetPictureHeight();
  // For example, a 1280 x 720 picture gives about 1.78.
  return height != 0 ? static_cast<float>(layer.GetPictureWidth()) / static_cast<float>(height) : 1.0f;
}

float DS_FX_Constructor::PatternScale() const {
  const float s = patternScale.Derived();
  return s != 0.0f ? s : 1.0f;
}

void DS_FX_Constructor::SetTechniqueAndTextures(DS_ABRender& layer) {
  // The effect must be non-null here; every caller in the shown code checks HasEffect first.
  effect->SetTechnique(Technique());
  effect->SetTexture("Mask", maskTexture.get());
  effect->SetTexture("Background", layer.GetSceneTexture().get());
}

void DS_FX_Constructor::DrawOverPicture(DS_ABRender& layer) {
  const float s = PatternScale();
  const float scale[2] = {Aspect(layer) / s, 1.0f / s};
  effect->SetFloatArray("Scale", scale);
  SetTechniqueAndTextures(layer);
  layer.DrawWithEffect(layer.GetPictureQuad(), effect.get());
}

// The water-ring layer: the picture seen through rippling water. Drops fall at a steady rate and
// spread rings over a simulated height field drawn as a lit mesh from straight above; its
// texture coordinates refract the view ray. The water is the background itself, or the layer's
// own final pass over the whole composed slide.
#pragma once

#include "gfx/Lighting.h"
#include "layers/DS_2D_Light.h"
#include "layers/RippleSurface.h"
#include "parameters/UINTSclaleTo.h"

class DS_WaterRingLight : public DescribedClass<DS_WaterRingLight, DS_2D_Light> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_WaterRingLight";
  static constexpr std::int32_t kVersion = 2;

  void Describe(FieldVisitor& fields) override;

  void DrawMarkers(const DrawGeometry& points, bool fourKinds, bool steady) override;
  void DrawSprites(const DrawGeometry& geometry, gfx::Effect* effect, std::uint32_t primitiveCount) override;
  void DrawIndexedWithEffectAt(const DrawGeometry& geometry, gfx::Effect* effect) override;
  void DrawMeshList(const MeshPartList& meshes) override;
  void DrawAnimatedMesh(const AnimatedMesh& mesh) override;
  void DrawTwoSidedMeshList(const MeshPartList& meshes) override;
  void OnDeviceCreated() override;
  void OnDeviceReset() override;
  void OnDeviceLost() override;
  void FinishFrame() override;
  void DrawBackground(int flags) override;
  void FrameMove(float seconds) override;
  void Resize(std::uint32_t width, std::uint32_t height) override;
  void SetPicturePosition(int mode) override;
  void DrawColorQuad(const ColorQuad* quad) override;
  void DrawTexturedColorQuad(const gfx::ScreenQuad& quad) override;
  bool HasOwnEffect() override;

  const layers::RippleSurface& Surface() const { return surface_; }
  layers::RippleSurface& Surface() { return surface_; }
  const base::Matrix& Projection() const { return projection_; }
  // The water's material from the specular settings.
  gfx::Material WaterMaterial() const;
  // The eye above the water's centre.
  static constexpr base::Vector3 kEye{0.0f, 120.0f, 0.0f};

  MediaParamT<int> asEffect{0};
  MediaParamT<unsigned int> waveSpeed{0};
  MediaParamT<unsigned int> depthResolution{0};
  MediaParamT<unsigned int> resolution{0};
  MediaParamT<unsigned int> dropStrength{50};
  MediaParamT<unsigned int> calmness{20};
  MediaParamT<unsigned int> refraction{50};
  UINTSclaleTo<float> ringRate{30, 1.0f / 60.0f};
  UINTSclaleTo<float> specular{90, 0.01f};
  UINTSclaleTo<float> specularPower{50, 0.8f};

 private:
  // Sizes the surface for the picture's aspect and makes its buffers (default pool).
  void SizeSurface();
  void UploadVertices();
  void DrawWater(gfx::Texture* texture);
  // Draws through the base with lighting off: objects that read their vertex colours would
  // otherwise come out black.
  template <class Draw>
  void Unlit(Draw&& draw);

  layers::RippleSurface surface_;
  gfx::IndexBufferPtr indices_;
  gfx::VertexBufferPtr vertices_;
  base::Vector3 lightDirection_{0.5f, -1.0f, 1.0f};
  gfx::ColorValue lightColor_{1, 1, 1, 1};
  base::Matrix world_ = base::MatrixIdentity();
  base::Matrix view_ = base::MatrixIdentity();
  base::Matrix camera_ = base::MatrixIdentity();
  base::Matrix projection_ = base::MatrixIdentity();
  float lastDrop_ = 0;
  DS_ABRender::TargetSize waterTarget_;
};

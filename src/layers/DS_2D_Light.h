// A slide's layer: the picture placed on the screen for the picture position and panned by the
// camera, the border picture around it, the render-target pair of effect passes, and the
// drawing operations runtime objects draw through.
#pragma once

#include "document/DescribedItem.h"
#include "layers/DSM_Camera.h"
#include "layers/DS_ABRender.h"
#include "resources/DS_ImageFileLink.h"

class DS_2D_Light : public DescribedClass<DS_2D_Light, DS_ABRender> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_2D_Light";
  static constexpr std::int32_t kVersion = 3;

  void Describe(FieldVisitor& fields) override;

  void PushTargetSize(const TargetSize& size, int mode) override;
  void PopTargetSize() override;
  void DrawMarkers(const DrawGeometry& points, bool fourKinds, bool steady) override;
  void DrawIndexedWithEffect(const DrawGeometry& geometry, gfx::Effect* effect) override;
  void DrawWithEffect(const DrawGeometry& geometry, gfx::Effect* effect) override;
  void DrawSprites(const DrawGeometry& geometry, gfx::Effect* effect, std::uint32_t primitiveCount) override;
  void DrawIndexedWithEffectAt(const DrawGeometry& geometry, gfx::Effect* effect) override;
  void DrawMeshList(const MeshPartList& meshes) override;
  void DrawAnimatedMesh(const AnimatedMesh& mesh) override;
  void DrawTwoSidedMeshList(const MeshPartList& meshes) override;
  void DrawHighlight(DrawGeometry& quad, const base::Matrix& source, bool pulse) override;
  gfx::TexturePtr GetSceneTexture() override;
  const DrawGeometry& GetPictureQuad() override;
  std::int32_t GetPictureWidth() override;
  std::int32_t GetPictureHeight() override;
  void OnDeviceCreated() override;
  void OnDeviceReset() override;
  void OnDeviceLost() override;
  void FinishFrame() override;
  void DrawBackground(int flags) override;
  void FrameMove(float seconds) override;
  void Resize(std::uint32_t width, std::uint32_t height) override;
  void SetPicturePosition(int mode) override;
  bool IsCameraRunning() override;
  void DrawColorQuad(const ColorQuad* quad) override;
  void DrawTexturedColorQuad(const gfx::ScreenQuad& quad) override;
  void RenderObjects(std::span<const std::shared_ptr<DS_ABObj>> objects, int passes) override;
  void BeginEffectPasses() override;
  gfx::TexturePtr NextEffectTarget() override;
  gfx::TexturePtr EndEffectPasses(bool clear) override;
  bool HasOwnEffect() override;
  void ReloadPicture() override;

  DS_ImageFileLink pictureLink{u"common_res.dll", 5};
  DSM_Camera camera;

 private:
  DrawGeometry pictureQuad_;
};

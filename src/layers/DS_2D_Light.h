// A slide's layer: the picture placed on the screen for the picture position and panned by the
// camera, the border picture around it, the render-target pair of effect passes, and the
// drawing operations runtime objects draw through.
#pragma once

#include <array>
#include <vector>

#include "document/DescribedItem.h"
#include "layers/DSM_Camera.h"
#include "layers/DS_ABRender.h"
#include "parameters/DS_FunLightCtrl2.h"
#include "resources/DS_ImageFileLink.h"
#include "resources/RenderContext.h"
#include "resources/TargetPair.h"

class DS_2D_Light : public DescribedClass<DS_2D_Light, DS_ABRender> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_2D_Light";
  static constexpr std::int32_t kVersion = 3;

  DS_2D_Light();
  DS_2D_Light(const DS_2D_Light&) = delete;
  DS_2D_Light& operator=(const DS_2D_Light&) = delete;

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

  // Takes a picture texture of W x H pixels and lays the picture quad over (0, 0)..(W, H). A
  // size below 1 counts as 1, so placement never divides by zero.
  void SetPicture(gfx::TexturePtr texture, std::int32_t width, std::int32_t height);

  int PicturePosition() const { return mode_; }
  TargetSize CurrentTargetSize() const { return target_; }
  bool IsPushed() const { return pushed_; }

  DS_ImageFileLink pictureLink{u"common_res.dll", 5};
  DSM_Camera camera;

 protected:
  // The device kept at OnDeviceCreated; null before that (everything then draws nothing).
  gfx::Device* device() const { return device_; }
  // Places the picture for the target size with the mode; see PicturePlacement.h.
  void Place(int mode, bool pushed);
  // What GetSceneTexture yields until RenderObjects next sets it (a layer's own final pass).
  void SetSceneTexture(gfx::TexturePtr texture) { sceneTexture_ = std::move(texture); }
  // The layer's stored record as a base part of a special layer's record.
  void DescribeLayerPart(FieldVisitor& fields);

  // For special layers that run their own device reset, scene texture and final pass.
  // The size of the device's back buffer (the target size before there is a device).
  TargetSize BackBufferSize() const;
  // (Re)makes the render-target pair at the back buffer's size.
  void CreateTargetPair();
  // Lets the document resource manager bring back its effects, fonts and mask targets.
  void RestoreManagedResources();
  // The pair's current texture: after EndEffectPasses, the one drawn into last.
  const gfx::TexturePtr& TargetPairTexture() const { return targetPair_.current(); }
  // True while drawing goes into the render-target pair.
  bool EffectPassesBegun() const { return passesBegun_; }

 private:
  void LoadPicture();
  void DrawIndexed(const DrawGeometry& geometry, std::uint32_t primitiveCount);
  void DrawIndexedThroughEffect(const DrawGeometry& geometry, gfx::Effect& effect,
                                std::uint32_t primitiveCount);
  void BindStream(const DrawGeometry& geometry, gfx::Fvf fvf);
  bool PlacementIsCurrent() const;

  gfx::Device* device_ = nullptr;
  DrawGeometry pictureQuad_;
  std::int32_t pictureWidth_ = 0;
  std::int32_t pictureHeight_ = 0;
  gfx::TexturePtr sceneTexture_;
  gfx::TexturePtr borderTexture_;
  std::array<gfx::TexturePtr, 5> markers_;  // own textures 54, 55, 56, 57, 61
  int mode_ = 1;
  // The mode in force before each PushTargetSize still in force, innermost last.
  std::vector<int> savedModes_;
  resources::TargetPair targetPair_;
  bool passesBegun_ = false;  // the pair is the render target
  DS_FunLightCtrl2<DS_2D_Light> pictureListener_{this, &DS_2D_Light::ReloadPicture};
  TargetSize target_;
  bool pushed_ = false;
  bool bordersStale_ = true;  // the border buffers need this picture's vertices
  // What this layer last left in the shared render context, to notice another layer's
  // placement there.
  struct PlacedState {
    base::Matrix pictureToTarget, modeScale, projection;
    std::int32_t width = 0, height = 0;
    int mode = 1;
  } placed_;
};

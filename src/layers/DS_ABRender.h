// The render interface of a slide's layer: what the slide drives (device events, frame move,
// background, objects, borders) and the drawing operations runtime objects call from their
// Render. The operations are in their fixed slot order; DS_2D_Light implements them and the
// special layers override some.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "document/DescribedItem.h"
#include "gfx/Effect.h"
#include "gfx/ScreenQuad.h"
#include "layers/DrawRecords.h"

class DS_ABObj;

class DS_ABRender : public DescribedItem {
 public:
  struct TargetSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
  };

  virtual void PushTargetSize(const TargetSize& size, int mode) = 0;
  virtual void PopTargetSize() = 0;
  virtual void DrawMarkers(const DrawGeometry& points, bool fourKinds, bool steady) = 0;
  virtual void DrawIndexedWithEffect(const DrawGeometry& geometry, gfx::Effect* effect) = 0;
  virtual void DrawWithEffect(const DrawGeometry& geometry, gfx::Effect* effect) = 0;
  virtual void DrawSprites(const DrawGeometry& geometry, gfx::Effect* effect,
                           std::uint32_t primitiveCount) = 0;
  virtual void DrawIndexedWithEffectAt(const DrawGeometry& geometry, gfx::Effect* effect) = 0;
  virtual void DrawMeshList(const MeshPartList& meshes) = 0;
  virtual void DrawAnimatedMesh(const AnimatedMesh& mesh) = 0;
  virtual void DrawTwoSidedMeshList(const MeshPartList& meshes) = 0;
  virtual void DrawHighlight(DrawGeometry& quad, const base::Matrix& source, bool pulse) = 0;
  virtual gfx::TexturePtr GetSceneTexture() = 0;
  virtual const DrawGeometry& GetPictureQuad() = 0;
  virtual std::int32_t GetPictureWidth() = 0;
  virtual std::int32_t GetPictureHeight() = 0;
  virtual void OnDeviceCreated() = 0;
  virtual void OnDeviceReset() = 0;
  virtual void OnDeviceLost() = 0;
  virtual void FinishFrame() = 0;
  virtual void DrawBackground(int flags) = 0;
  virtual void FrameMove(float seconds) = 0;
  virtual void Resize(std::uint32_t width, std::uint32_t height) = 0;
  virtual void SetPicturePosition(int mode) = 0;
  virtual int Query(int, int) { return 0; }
  virtual int Query(int) { return 0; }
  virtual bool QueryFalse() { return false; }
  virtual bool QueryTrue() { return true; }
  virtual bool IsCameraRunning() = 0;
  // Does nothing for a null quad.
  virtual void DrawColorQuad(const ColorQuad* quad) = 0;
  virtual void DrawTexturedColorQuad(const gfx::ScreenQuad& quad) = 0;
  // Draws the objects back to front, switching render targets for the `passes` effect passes.
  virtual void RenderObjects(std::span<const std::shared_ptr<DS_ABObj>> objects, int passes) = 0;
  virtual void BeginEffectPasses() = 0;
  virtual gfx::TexturePtr NextEffectTarget() = 0;
  virtual gfx::TexturePtr EndEffectPasses(bool clear) = 0;
  virtual bool HasOwnEffect() = 0;
  virtual void ReloadPicture() = 0;
};

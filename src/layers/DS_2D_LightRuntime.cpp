// The layer at run time: placement, device events, drawing.
#include "layers/DS_2D_Light.h"

void DS_2D_Light::PushTargetSize(const TargetSize&, int) {}
void DS_2D_Light::PopTargetSize() {}
void DS_2D_Light::DrawMarkers(const DrawGeometry&, bool, bool) {}
void DS_2D_Light::DrawIndexedWithEffect(const DrawGeometry&, gfx::Effect*) {}
void DS_2D_Light::DrawWithEffect(const DrawGeometry&, gfx::Effect*) {}
void DS_2D_Light::DrawSprites(const DrawGeometry&, gfx::Effect*, std::uint32_t) {}
void DS_2D_Light::DrawIndexedWithEffectAt(const DrawGeometry&, gfx::Effect*) {}
void DS_2D_Light::DrawMeshList(const MeshPartList&) {}
void DS_2D_Light::DrawAnimatedMesh(const AnimatedMesh&) {}
void DS_2D_Light::DrawTwoSidedMeshList(const MeshPartList&) {}
void DS_2D_Light::DrawHighlight(DrawGeometry&, const base::Matrix&, bool) {}
gfx::TexturePtr DS_2D_Light::GetSceneTexture() {
  return nullptr;
}
const DrawGeometry& DS_2D_Light::GetPictureQuad() {
  return pictureQuad_;
}
std::int32_t DS_2D_Light::GetPictureWidth() {
  return 0;
}
std::int32_t DS_2D_Light::GetPictureHeight() {
  return 0;
}
void DS_2D_Light::OnDeviceCreated() {}
void DS_2D_Light::OnDeviceReset() {}
void DS_2D_Light::OnDeviceLost() {}
void DS_2D_Light::FinishFrame() {}
void DS_2D_Light::DrawBackground(int) {}
void DS_2D_Light::FrameMove(float) {}
void DS_2D_Light::Resize(std::uint32_t, std::uint32_t) {}
void DS_2D_Light::SetPicturePosition(int) {}
bool DS_2D_Light::IsCameraRunning() {
  return false;
}
void DS_2D_Light::DrawColorQuad(const ColorQuad*) {}
void DS_2D_Light::DrawTexturedColorQuad(const gfx::ScreenQuad&) {}
void DS_2D_Light::RenderObjects(std::span<const std::shared_ptr<DS_ABObj>>, int) {}
void DS_2D_Light::BeginEffectPasses() {}
gfx::TexturePtr DS_2D_Light::NextEffectTarget() {
  return nullptr;
}
gfx::TexturePtr DS_2D_Light::EndEffectPasses(bool) {
  return nullptr;
}
bool DS_2D_Light::HasOwnEffect() {
  return false;
}
void DS_2D_Light::ReloadPicture() {}

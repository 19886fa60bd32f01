// The slide at run time: building its objects, activation, frame move, render, device loss.
#include <algorithm>

#include "player/DS_SlideContainer.h"
#include "resources/RenderDevice.h"

void DS_SlideContainer::BuildRuntime() {
  if (!layer) return;
  layer->OnDeviceCreated();
  // Objects place themselves against a layer that has a size; the real one comes at activation.
  layer->Resize(1, 1);
  for (const auto& constructor : objectConstructors) {
    if (!constructor) continue;
    if (std::shared_ptr<DS_ABObj> object = constructor->CreateObject())
      runtimeObjects.push_back(std::move(object));
  }
  // Only sounds go into the sound list: another constructor there has nothing to play.
  for (const auto& constructor : soundConstructors) {
    if (!constructor) continue;
    if (auto sound = std::dynamic_pointer_cast<DS_Sound>(constructor->CreateObject()))
      runtimeSounds.push_back(std::move(sound));
  }
  // Each object owns a clone, so the constructors as read are no longer needed.
  objectConstructors.clear();
  soundConstructors.clear();
}

void DS_SlideContainer::OnDeviceLost() {
  if (layer) layer->OnDeviceLost();
}

void DS_SlideContainer::Activate() {
  if (!layer) return;
  // A back buffer that cannot be queried reports width 0; the layer then keeps its size.
  if (gfx::Device* device = resources::RenderDevice()) {
    const gfx::SurfaceDesc backBuffer = device->BackBufferDesc();
    if (backBuffer.width != 0) layer->Resize(backBuffer.width, backBuffer.height);
  }
  layer->camera.StartMotion();
  // Inactive slides missed every reset since they were last shown.
  for (const auto& object : runtimeObjects) object->OnDeviceReset();
  layer->OnDeviceReset();
  for (const auto& sound : runtimeSounds) sound->SetActive(true);
}

// What the layer holds in the size of the back buffer (its render-target pair) goes until the
// slide is shown again, so that a document holds one slide's worth however many slides it has.
void DS_SlideContainer::Deactivate() {
  for (const auto& sound : runtimeSounds) sound->SetActive(false);
  if (layer) layer->OnDeviceLost();
}

void DS_SlideContainer::FrameMove(float seconds) {
  if (!layer) return;
  layer->FrameMove(seconds);
  for (const auto& object : runtimeObjects) object->FrameMove(seconds);
  for (const auto& sound : runtimeSounds) sound->FrameMove(seconds);
}

void DS_SlideContainer::Render(int flags) {
  if (!layer) return;
  const auto needsBackground = std::count_if(runtimeObjects.begin(), runtimeObjects.end(),
                                             [](const auto& object) { return object->NeedsBackground(); });
  const int passes = static_cast<int>(needsBackground) + (layer->HasOwnEffect() ? 1 : 0);
  if (passes > 0) layer->BeginEffectPasses();
  layer->DrawBackground(flags);
  layer->RenderObjects(runtimeObjects, passes);
}

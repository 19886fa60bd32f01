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
  // Runtime sounds are built here from the sound constructors, in list order, once sounds
  // exist; each object owns a clone, so the constructors as read are no longer needed.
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
  // The slide's runtime sounds are switched on here once sounds exist.
}

// What the layer holds in the size of the back buffer (its render-target pair) goes until the
// slide is shown again, so that a document holds one slide's worth however many slides it has.
void DS_SlideContainer::Deactivate() {
  if (layer) layer->OnDeviceLost();
  // The slide's runtime sounds are switched off here once sounds exist.
}

void DS_SlideContainer::FrameMove(float seconds) {
  if (!layer) return;
  layer->FrameMove(seconds);
  for (const auto& object : runtimeObjects) object->FrameMove(seconds);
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

// Adapter choice and device creation for the device host; frames go through DeviceLifecycle.
#include "gfx/d3d9/DeviceHost.h"

#include <d3d9.h>
#include <wrl/client.h>

#include <string>

#include "base/DebugLog.h"
#include "gfx/DeviceLifecycle.h"
#include "gfx/d3d9/D3D9Device.h"
#include "gfx/d3d9/D3D9Mapping.h"
#include "gfx/d3d9/GlobalTimer.h"

namespace gfx::d3d9 {
namespace {

// Collects the capabilities shown to IsDeviceAcceptable. The shader versions keep only the low 16
// bits, the major and minor numbers, dropping the fixed type marker in the high bits, so vs_2_0
// reads 0x0200. v8u8Textures asks whether plain V8U8 textures are supported with the current
// display format.
AdapterInfo DescribeAdapter(IDirect3D9& d3d, UINT adapter, const D3DCAPS9& caps, D3DFORMAT displayFormat) {
  AdapterInfo info;
  info.caps.adapterOrdinal = adapter;
  info.caps.textureOps = TextureOpCapsFromD3D(caps.TextureOpCaps);
  info.caps.maxTextureWidth = caps.MaxTextureWidth;
  info.caps.maxTextureHeight = caps.MaxTextureHeight;
  info.caps.maxSimultaneousTextures = caps.MaxSimultaneousTextures;
  info.caps.vertexShaderVersion = caps.VertexShaderVersion & 0xFFFF;
  info.caps.pixelShaderVersion = caps.PixelShaderVersion & 0xFFFF;
  info.caps.hardwareVertexProcessing = (caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) != 0;
  info.adapterFormat = FromD3D(displayFormat);
  info.v8u8Textures = SUCCEEDED(
      d3d.CheckDeviceFormat(adapter, D3DDEVTYPE_HAL, displayFormat, 0, D3DRTYPE_TEXTURE, D3DFMT_V8U8));
  return info;
}

// The deepest depth format the adapter pairs with its display format.
D3DFORMAT DepthFormat(IDirect3D9& d3d, UINT adapter, D3DFORMAT displayFormat) {
  // Candidates run from the most depth-and-stencil bits to the fewest. A format must be supported
  // as a depth-stencil surface and also match the display format as render target. When none
  // passes, D3DFMT_D16 is returned unchecked.
  for (D3DFORMAT format : {D3DFMT_D24S8, D3DFMT_D24X8, D3DFMT_D16}) {
    if (SUCCEEDED(d3d.CheckDeviceFormat(adapter, D3DDEVTYPE_HAL, displayFormat, D3DUSAGE_DEPTHSTENCIL,
                                        D3DRTYPE_SURFACE, format)) &&
        SUCCEEDED(
            d3d.CheckDepthStencilMatch(adapter, D3DDEVTYPE_HAL, displayFormat, displayFormat, format))) {
      return format;
    }
  }
  return D3DFMT_D16;
}

}  // namespace

struct DeviceHost::Impl {
  // callbacks is declared before lifecycle, so it is bound before lifecycle is constructed from
  // it.
  explicit Impl(DeviceCallbacks& callbacks) : callbacks(callbacks), lifecycle(callbacks) {}

  bool TryAdapter(HWND window, UINT adapter, std::uint32_t width, std::uint32_t height);

  DeviceCallbacks& callbacks;
  DeviceLifecycle lifecycle;
  Microsoft::WRL::ComPtr<IDirect3D9> d3d;
  std::unique_ptr<D3D9Device> device;
};

bool DeviceHost::Impl::TryAdapter(HWND window, UINT adapter, std::uint32_t width, std::uint32_t height) {
  D3DCAPS9 caps{};
  D3DDISPLAYMODE mode{};
  if (FAILED(d3d->GetDeviceCaps(adapter, D3DDEVTYPE_HAL, &caps)) ||
      FAILED(d3d->GetAdapterDisplayMode(adapter, &mode))) {
    return false;
  }
  // Every early false leaves no device behind, so CreateDevice moves on to the next adapter.
  if (!callbacks.IsDeviceAcceptable(DescribeAdapter(*d3d.Get(), adapter, caps, mode.Format))) return false;

  DeviceSettings settings{.backBufferWidth = width, .backBufferHeight = height, .windowed = true};
  // The callbacks may change the settings or refuse them; fields not set here keep DeviceSettings'
  // defaults.
  if (!callbacks.ModifyDeviceSettings(settings)) return false;

  D3DPRESENT_PARAMETERS presentation{};
  presentation.BackBufferWidth = settings.backBufferWidth;
  presentation.BackBufferHeight = settings.backBufferHeight;
  presentation.BackBufferFormat = D3DFMT_UNKNOWN;  // windowed: the display's format
  presentation.BackBufferCount = 1;
  presentation.SwapEffect = ToD3D(settings.swapEffect);
  presentation.hDeviceWindow = window;
  presentation.Windowed = TRUE;
  presentation.EnableAutoDepthStencil = TRUE;
  presentation.AutoDepthStencilFormat = DepthFormat(*d3d.Get(), adapter, mode.Format);
  presentation.PresentationInterval = ToD3D(settings.presentInterval);

  // FPU_PRESERVE keeps double precision for the frame clock and the C library's math.
  DWORD behaviour = D3DCREATE_FPU_PRESERVE;
  behaviour |= (caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) ? D3DCREATE_HARDWARE_VERTEXPROCESSING
                                                               : D3DCREATE_SOFTWARE_VERTEXPROCESSING;
  Microsoft::WRL::ComPtr<IDirect3DDevice9> created;
  // CreateDevice may write into the parameters it receives, so it gets a copy and D3D9Device keeps
  // the values as requested.
  D3DPRESENT_PARAMETERS used = presentation;
  if (FAILED(d3d->CreateDevice(adapter, D3DDEVTYPE_HAL, window, behaviour, &used, &created))) return false;
  device = std::make_unique<D3D9Device>(d3d, std::move(created), presentation, mode.Format);
  // The lifecycle is attached only once the device exists.
  lifecycle.Attach(*device);
  return true;
}

DeviceHost::DeviceHost(DeviceCallbacks& callbacks) : impl_(std::make_unique<Impl>(callbacks)) {}

DeviceHost::~DeviceHost() {
  ReleaseDevice();
}

void DeviceHost::ReleaseDevice() noexcept {
  // Detaching first stops the lifecycle from using the device before it is destroyed.
  impl_->lifecycle.Detach();
  if (impl_->device) {
    // Held across the reset to learn whether anything still keeps the device.
    Microsoft::WRL::ComPtr<IDirect3DDevice9> native = impl_->device->native();
    impl_->device.reset();
    // Reset returns the count left after this last program reference is released; a nonzero count
    // means some other holder still keeps the COM device.
    if (const ULONG left = native.Reset(); left != 0) {
      base::DebugLog("the Direct3D device outlives its release: " + std::to_string(left) +
                     " references left");
    }
  }
  // The IDirect3D9 object goes last, after the device made from it.
  impl_->d3d.Reset();
}

bool DeviceHost::CreateDevice(HWND window, std::uint32_t width, std::uint32_t height) {
  // A second call while a device exists is refused.
  if (impl_->device) return false;
  // Attach takes over the reference Direct3DCreate9 returns without adding another.
  impl_->d3d.Attach(Direct3DCreate9(D3D_SDK_VERSION));
  if (!impl_->d3d) return false;
  const UINT adapters = impl_->d3d->GetAdapterCount();
  // Adapters are tried in ordinal order, and the first one TryAdapter accepts wins.
  for (UINT adapter = 0; adapter < adapters; ++adapter) {
    if (impl_->TryAdapter(window, adapter, width, height)) return true;
  }
  return false;
}

void DeviceHost::Render() {
  impl_->lifecycle.RenderFrame(TheGlobalTimer().Seconds());
}

// The clock and the rendering are paused independently of each other.
void DeviceHost::Pause(bool pauseTime, bool pauseRendering) {
  if (pauseTime) {
    TheGlobalTimer().Pause();
  } else {
    TheGlobalTimer().Resume();
  }
  impl_->lifecycle.PauseRendering(pauseRendering);
}

void DeviceHost::ForceDeviceReset() {
  impl_->lifecycle.ForceReset();
}

void DeviceHost::ResizeBackBuffer(std::uint32_t width, std::uint32_t height) {
  if (!impl_->device) return;
  // The new size is stored first so that the forced reset applies it; with no device the call does
  // nothing.
  impl_->device->SetBackBufferSize(width, height);
  impl_->lifecycle.ForceReset();
}

Device* DeviceHost::device() const {
  return impl_->device.get();
}

IDirect3DDevice9* DeviceHost::nativeDevice() const {
  return impl_->device ? impl_->device->native() : nullptr;
}

}  // namespace gfx::d3d9

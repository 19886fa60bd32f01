// The pixel tests' own device: a windowed hardware device on a hidden window.
#include "gfx/PixelDevice.h"

#include <algorithm>

namespace gfxtest {

// A pixel is lit when the brightest of its three colour channels exceeds the threshold. left and
// top start at the width and height, so the first lit pixel lowers them. With nothing lit, count
// stays 0.
LitArea FindLit(const Pixels& pixels, std::uint32_t threshold) {
  LitArea lit;
  lit.left = static_cast<int>(pixels.width);
  lit.top = static_cast<int>(pixels.height);
  for (std::uint32_t y = 0; y < pixels.height; ++y) {
    for (std::uint32_t x = 0; x < pixels.width; ++x) {
      const std::uint32_t p = pixels.at(x, y);
      if (std::max({p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF}) <= threshold) continue;
      ++lit.count;
      lit.left = std::min(lit.left, static_cast<int>(x));
      lit.right = std::max(lit.right, static_cast<int>(x));
      lit.top = std::min(lit.top, static_cast<int>(y));
      lit.bottom = std::max(lit.bottom, static_cast<int>(y));
    }
  }
  return lit;
}

// Sums the byte at the given shift over every pixel: 16 for red, 8 for green, 0 for blue.
std::uint64_t ChannelSum(const Pixels& pixels, int shift) {
  std::uint64_t sum = 0;
  for (std::uint32_t p : pixels.rgb) sum += (p >> shift) & 0xFF;
  return sum;
}

std::unique_ptr<PixelDevice> PixelDevice::Create(std::uint32_t width, std::uint32_t height) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"VivistraPixelTest";
  RegisterClassW(&windowClass);  // fails harmlessly when a second device registers it again
  // The popup window matches the back buffer's size and is never shown. It exists only to own the
  // device.
  const HWND window = CreateWindowExW(0, L"VivistraPixelTest", L"", WS_POPUP, 0, 0, static_cast<int>(width),
                                      static_cast<int>(height), nullptr, nullptr, instance, nullptr);
  if (!window) return nullptr;

  gfx::d3d9::ComPtr<IDirect3D9> d3d;
  // Attach takes ownership of the reference Direct3DCreate9 returns, without adding another.
  d3d.Attach(Direct3DCreate9(D3D_SDK_VERSION));
  D3DDISPLAYMODE mode{};
  if (!d3d || FAILED(d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode))) {
    DestroyWindow(window);
    return nullptr;
  }
  D3DPRESENT_PARAMETERS presentation{};
  presentation.BackBufferWidth = width;
  presentation.BackBufferHeight = height;
  // The X8 back buffer's alpha byte is undefined, which is why ReadBack masks it off.
  presentation.BackBufferFormat = D3DFMT_X8R8G8B8;
  presentation.BackBufferCount = 1;
  presentation.SwapEffect = D3DSWAPEFFECT_DISCARD;
  presentation.hDeviceWindow = window;
  presentation.Windowed = TRUE;
  presentation.EnableAutoDepthStencil = TRUE;
  presentation.AutoDepthStencilFormat = D3DFMT_D24S8;
  presentation.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
  gfx::d3d9::ComPtr<IDirect3DDevice9> native;
  // CreateDevice may rewrite the parameters it is given, so it gets a copy and the device wrapper
  // keeps the requested ones.
  D3DPRESENT_PARAMETERS used = presentation;
  if (FAILED(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window,
                               D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_FPU_PRESERVE, &used,
                               &native))) {
    DestroyWindow(window);
    return nullptr;
  }
  auto device = std::make_unique<gfx::d3d9::D3D9Device>(d3d, std::move(native), presentation, mode.Format);
  return std::unique_ptr<PixelDevice>(new PixelDevice(window, std::move(device)));
}

PixelDevice::PixelDevice(HWND window, std::unique_ptr<gfx::d3d9::D3D9Device> device)
    : window_(window), device_(std::move(device)) {}

PixelDevice::~PixelDevice() {
  device_.reset();  // before its window
  DestroyWindow(window_);
}

// Returns empty Pixels, with width 0, if any step fails. Otherwise it copies the back buffer into
// a plain surface and keeps each pixel's 24 colour bits.
Pixels PixelDevice::ReadBack() {
  Pixels pixels;
  const gfx::SurfacePtr back = device_->GetBackBuffer();
  if (!back) return pixels;
  const gfx::SurfaceDesc desc = back->Desc();
  const gfx::SurfacePtr copy = device_->CreateOffscreenPlainSurface(desc.width, desc.height, desc.format);
  if (!copy || !device_->GetRenderTargetData(*back, *copy)) return pixels;
  gfx::SurfaceLock lock(*copy, gfx::LockBit::ReadOnly);
  if (!lock) return pixels;
  pixels.width = desc.width;
  pixels.height = desc.height;
  pixels.rgb.resize(std::size_t{desc.width} * desc.height);
  for (std::uint32_t y = 0; y < desc.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::byte*>(lock.rect().bits) +
                                                             std::size_t{y} * lock.rect().pitch);
    for (std::uint32_t x = 0; x < desc.width; ++x)
      pixels.rgb[std::size_t{y} * desc.width + x] = row[x] & 0xFFFFFF;
  }
  return pixels;
}

}  // namespace gfxtest

// The sound device on DirectSound 8 (the primary buffer, whose volume is the master volume,
// and the sounds' secondary buffers) and DirectShow (the background graph, whose events go to
// a window as a message). Every COM reference is held in a ComPtr.
#pragma once

#include <windows.h>
// WAVEFORMATEX, which the lean Windows headers leave out.
#include <mmsystem.h>

#include <dshow.h>
#include <dsound.h>
#include <wrl/client.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "audio/Device.h"

namespace audio::dsound {

using Microsoft::WRL::ComPtr;

class DSoundDevice final : public Device {
 public:
  DSoundDevice() = default;
  ~DSoundDevice() override;
  DSoundDevice(const DSoundDevice&) = delete;
  DSoundDevice& operator=(const DSoundDevice&) = delete;

  // The device and its primary buffer, playing in a loop, for the window; true at once when
  // they exist.
  bool Create(HWND window);
  // At exit: the primary buffer back to the volume it had when we made it, and stopped.
  void RestorePrimaryBuffer();
  // Where the graph's events go, and as which message.
  void SetGraphWindow(HWND window, UINT message);
  // The program's window was made anew: the device and the graph's events follow it.
  void MoveToWindow(HWND window);

  bool created() const { return directSound_ != nullptr; }
  // The primary buffer's volume as the device reports it; nothing without a primary buffer.
  std::optional<std::int32_t> PrimaryVolume() const;

  // While nothing of the wallpaper can be seen: every sound that plays stops and is remembered
  // (with whether it loops); ResumeSounds plays them on from where they stood. Sounds made
  // while paused count too, when PauseSounds is called again after them.
  void PauseSounds();
  void ResumeSounds();

  void SetMasterVolume(std::int32_t volume) override;
  SoundBufferPtr CreateBuffer(const WaveFormat& format, std::span<const std::uint8_t> samples) override;
  bool CreateGraph() override;
  bool PlayFile(const std::u16string& path) override;
  void RestartFile() override;
  void StopGraph() override;
  void SetGraphVolume(std::int32_t volume) override;
  std::vector<std::int32_t> TakeGraphEvents() override;
  void ReleaseGraph() override;

 private:
  void EmptyGraph();

  ComPtr<IDirectSound8> directSound_;
  ComPtr<IDirectSoundBuffer> primary_;
  std::optional<LONG> originalPrimaryVolume_;
  // Every buffer made and still alive somewhere; the expired ones go at the next CreateBuffer.
  std::vector<std::weak_ptr<SoundBuffer>> buffers_;
  struct PausedSound {
    std::weak_ptr<SoundBuffer> buffer;
    bool looped;
  };
  std::vector<PausedSound> pausedSounds_;

  HWND graphWindow_ = nullptr;
  UINT graphMessage_ = 0;
  bool comInitialized_ = false;
  ComPtr<IGraphBuilder> graph_;
  ComPtr<IMediaControl> control_;
  ComPtr<IMediaSeeking> seeking_;
  ComPtr<IMediaEventEx> events_;
  ComPtr<IBasicAudio> basicAudio_;
};

}  // namespace audio::dsound

// DirectSound buffers and the DirectShow background graph.
#include "audio/dsound/DSoundDevice.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/DebugLog.h"

namespace audio::dsound {
namespace {

// Sound goes on while the player window has no focus, which it never has.
constexpr DWORD kBufferFlags = DSBCAPS_STICKYFOCUS;

// Wraps one secondary buffer. It also reports looping, which the device needs when it pauses
// sounds.
class DSoundBuffer final : public SoundBuffer {
 public:
  explicit DSoundBuffer(ComPtr<IDirectSoundBuffer8> buffer) : buffer_(std::move(buffer)) {}

  bool Rewind() override { return SUCCEEDED(buffer_->SetCurrentPosition(0)); }
  void Play(bool looped) override { buffer_->Play(0, 0, looped ? DSBPLAY_LOOPING : 0); }
  void Stop() override { buffer_->Stop(); }
  void SetVolume(std::int32_t volume) override { buffer_->SetVolume(volume); }
  void SetPan(std::int32_t pan) override { buffer_->SetPan(pan); }
  bool IsPlaying() override { return (Status() & DSBSTATUS_PLAYING) != 0; }
  bool IsLooping() { return (Status() & DSBSTATUS_LOOPING) != 0; }

 private:
  // A failed status query reads as 0, so the buffer then counts as neither playing nor looping.
  DWORD Status() {
    DWORD status = 0;
    return SUCCEEDED(buffer_->GetStatus(&status)) ? status : 0;
  }

  ComPtr<IDirectSoundBuffer8> buffer_;
};

// QueryInterface by the interface's id: the mingw headers give no __uuidof for several of the
// interfaces used here.
template <class T>
bool Query(IUnknown* from, REFIID id, ComPtr<T>& to) {
  // Any interface `to` held before is released first, so one ComPtr can be filled again.
  return SUCCEEDED(from->QueryInterface(id, reinterpret_cast<void**>(to.ReleaseAndGetAddressOf())));
}

// Only plain PCM reaches here, so cbSize stays 0 and the block size and byte rate come from the
// format's own arithmetic.
WAVEFORMATEX ToWaveFormat(const WaveFormat& format) {
  WAVEFORMATEX wave{};
  wave.wFormatTag = WAVE_FORMAT_PCM;
  wave.nChannels = format.channels;
  wave.nSamplesPerSec = format.samplesPerSecond;
  wave.wBitsPerSample = format.bitsPerSample;
  wave.nBlockAlign = format.blockAlign();
  wave.nAvgBytesPerSec = format.bytesPerSecond();
  wave.cbSize = 0;
  return wave;
}

}  // namespace

// Releasing the graph also balances the COM initialisation that CreateGraph made.
DSoundDevice::~DSoundDevice() {
  ReleaseGraph();
}

bool DSoundDevice::Create(HWND window) {
  // A second call does nothing, so the primary buffer and its saved volume are taken only once.
  if (directSound_) return true;
  ComPtr<IDirectSound8> directSound;
  // On any failure before the members are set, the local ComPtrs release what was made, and a
  // later call starts again.
  if (FAILED(DirectSoundCreate8(nullptr, directSound.GetAddressOf(), nullptr))) return false;
  if (FAILED(directSound->SetCooperativeLevel(window, DSSCL_NORMAL))) return false;
  DSBUFFERDESC description{};
  description.dwSize = sizeof(description);
  description.dwFlags = kBufferFlags | DSBCAPS_CTRLVOLUME | DSBCAPS_PRIMARYBUFFER;
  ComPtr<IDirectSoundBuffer> primary;
  if (FAILED(directSound->CreateSoundBuffer(&description, primary.GetAddressOf(), nullptr))) return false;
  LONG volume = 0;
  // The volume is kept before the program changes it, so that RestorePrimaryBuffer can put it
  // back; when the query fails, nothing is restored.
  if (SUCCEEDED(primary->GetVolume(&volume))) originalPrimaryVolume_ = volume;
  directSound_ = std::move(directSound);
  primary_ = std::move(primary);
  // The members are already set when Play fails, so this returns false once, and later calls
  // return true at once.
  return SUCCEEDED(primary_->Play(0, 0, DSBPLAY_LOOPING));
}

void DSoundDevice::RestorePrimaryBuffer() {
  if (!primary_) return;
  // The buffer is stopped whether or not the original volume was known.
  if (originalPrimaryVolume_) primary_->SetVolume(*originalPrimaryVolume_);
  primary_->Stop();
}

std::optional<std::int32_t> DSoundDevice::PrimaryVolume() const {
  LONG volume = 0;
  if (!primary_ || FAILED(primary_->GetVolume(&volume))) return std::nullopt;
  return volume;
}

void DSoundDevice::SetMasterVolume(std::int32_t volume) {
  if (primary_) primary_->SetVolume(volume);
}

SoundBufferPtr DSoundDevice::CreateBuffer(const WaveFormat& format, std::span<const std::uint8_t> samples) {
  // An empty sample span returns null, because a buffer of zero bytes cannot be described.
  if (!directSound_ || samples.empty()) return nullptr;
  WAVEFORMATEX wave = ToWaveFormat(format);
  DSBUFFERDESC description{};
  description.dwSize = sizeof(description);
  description.dwFlags = kBufferFlags | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;
  description.dwBufferBytes = static_cast<DWORD>(samples.size());
  description.lpwfxFormat = &wave;
  ComPtr<IDirectSoundBuffer> created;
  if (FAILED(directSound_->CreateSoundBuffer(&description, created.GetAddressOf(), nullptr))) return nullptr;
  ComPtr<IDirectSoundBuffer8> buffer;
  // The 8 interface is what DSoundBuffer holds; without it no buffer is returned.
  if (!Query(created.Get(), IID_IDirectSoundBuffer8, buffer)) return nullptr;
  void* first = nullptr;
  void* second = nullptr;
  DWORD firstBytes = 0, secondBytes = 0;
  // DSBLOCK_ENTIREBUFFER ignores the offset and size given and hands back the whole buffer in
  // `first`, so the copy goes to one region.
  if (SUCCEEDED(buffer->Lock(0, 0, &first, &firstBytes, &second, &secondBytes, DSBLOCK_ENTIREBUFFER))) {
    std::memcpy(first, samples.data(), std::min<std::size_t>(firstBytes, samples.size()));
    buffer->Unlock(first, firstBytes, second, secondBytes);
  }
  auto made = std::make_shared<DSoundBuffer>(std::move(buffer));
  // Expired entries are dropped here so the list does not grow with sounds that are gone.
  std::erase_if(buffers_, [](const std::weak_ptr<SoundBuffer>& kept) { return kept.expired(); });
  buffers_.push_back(made);
  return made;
}

// Stop keeps a buffer's play position, so Play goes on where the sound stood.
void DSoundDevice::PauseSounds() {
  // A buffer already stopped is not remembered, so ResumeSounds leaves it silent.
  for (const std::weak_ptr<SoundBuffer>& kept : buffers_) {
    const SoundBufferPtr buffer = kept.lock();
    if (!buffer || !buffer->IsPlaying()) continue;
    // The cast holds because every entry in buffers_ was made as a DSoundBuffer by CreateBuffer.
    pausedSounds_.push_back({buffer, static_cast<DSoundBuffer&>(*buffer).IsLooping()});
    buffer->Stop();
  }
}

void DSoundDevice::ResumeSounds() {
  for (const PausedSound& paused : pausedSounds_) {
    // Sounds released while paused are skipped; the list is cleared either way, so a second resume
    // plays nothing.
    if (const SoundBufferPtr buffer = paused.buffer.lock()) buffer->Play(paused.looped);
  }
  pausedSounds_.clear();
}

void DSoundDevice::SetGraphWindow(HWND window, UINT message) {
  graphWindow_ = window;
  graphMessage_ = message;
}

// Only the window changes; the message set by SetGraphWindow is kept.
void DSoundDevice::MoveToWindow(HWND window) {
  if (directSound_) directSound_->SetCooperativeLevel(window, DSSCL_NORMAL);
  graphWindow_ = window;
  // The notify window is changed only when a graph exists; otherwise CreateGraph hooks it later
  // from graphWindow_.
  if (events_) events_->SetNotifyWindow(reinterpret_cast<OAHWND>(window), graphMessage_, 0);
}

bool DSoundDevice::CreateGraph() {
  if (graph_) return true;
  // COM is initialised once per device and undone in ReleaseGraph.
  if (!comInitialized_) {
    const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    comInitialized_ = SUCCEEDED(init);  // S_FALSE too: it must be balanced
  }
  ComPtr<IGraphBuilder> graph;
  if (FAILED(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER,
                              IID_IGraphBuilder, reinterpret_cast<void**>(graph.GetAddressOf()))) ||
      !Query(graph.Get(), IID_IMediaControl, control_) || !Query(graph.Get(), IID_IMediaSeeking, seeking_) ||
      !Query(graph.Get(), IID_IMediaEventEx, events_) || !Query(graph.Get(), IID_IBasicAudio, basicAudio_)) {
    // Interfaces already queried are released, and COM is uninitialised, so a later call starts
    // clean.
    ReleaseGraph();
    return false;
  }
  graph_ = std::move(graph);
  // Without a window set, events still queue and can be taken with TakeGraphEvents, but no message
  // is posted.
  if (graphWindow_) events_->SetNotifyWindow(reinterpret_cast<OAHWND>(graphWindow_), graphMessage_, 0);
  return true;
}

// Every filter leaves the graph, so that the next file's filters are the only ones.
void DSoundDevice::EmptyGraph() {
  // The graph is stopped before its filters are removed.
  control_->Stop();
  ComPtr<IEnumFilters> filters;
  if (FAILED(graph_->EnumFilters(filters.GetAddressOf()))) return;
  std::vector<ComPtr<IBaseFilter>> found;
  ComPtr<IBaseFilter> filter;
  while (filters->Next(1, filter.ReleaseAndGetAddressOf(), nullptr) == S_OK) found.push_back(filter);
  // The filters are removed only after the enumeration has ended, so the graph is not changed
  // while it is being enumerated.
  for (const auto& each : found) graph_->RemoveFilter(each.Get());
}

bool DSoundDevice::PlayFile(const std::u16string& path) {
  if (!graph_) return false;
  EmptyGraph();
  // Each UTF-16 unit is copied into wchar_t, which holds 16-bit units on Windows.
  const std::wstring file(path.begin(), path.end());
  // Without its audio stream rendered a file would never complete.
  const HRESULT rendered = graph_->RenderFile(file.c_str(), nullptr);
  // VFW_S_AUDIO_NOT_RENDERED is a success code, so it is tested apart from FAILED.
  if (FAILED(rendered) || rendered == VFW_S_AUDIO_NOT_RENDERED) {
    EmptyGraph();
    return false;
  }
  // Seeks to zero and runs, as any restart does.
  RestartFile();
  return true;
}

void DSoundDevice::RestartFile() {
  if (!graph_) return;
  LONGLONG start = 0;
  // Only the start position is set; the stop position is left as it was.
  seeking_->SetPositions(&start, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning);
  control_->Run();
}

void DSoundDevice::StopGraph() {
  if (control_) control_->Stop();
}

void DSoundDevice::SetGraphVolume(std::int32_t volume) {
  if (basicAudio_) basicAudio_->put_Volume(volume);
}

// GetEvent with a timeout of 0 fails once the queue is empty, which ends the loop.
std::vector<std::int32_t> DSoundDevice::TakeGraphEvents() {
  std::vector<std::int32_t> codes;
  if (!events_) return codes;
  long code = 0;
  LONG_PTR first = 0, second = 0;
  while (SUCCEEDED(events_->GetEvent(&code, &first, &second, 0))) {
    events_->FreeEventParams(code, first, second);
    codes.push_back(static_cast<std::int32_t>(code));
  }
  return codes;
}

// Events unhooked first, so that no message comes for a graph that is gone; then stopped and
// emptied, so that no filter thread outlives the graph.
void DSoundDevice::ReleaseGraph() {
  // Every step checks its interface, so this is harmless after a failed CreateGraph or a second
  // call.
  if (events_) events_->SetNotifyWindow(0, 0, 0);
  if (control_) control_->Stop();
  if (graph_ && control_) EmptyGraph();
  basicAudio_.Reset();
  events_.Reset();
  seeking_.Reset();
  control_.Reset();
  graph_.Reset();
  if (comInitialized_) {
    CoUninitialize();
    comInitialized_ = false;
  }
}

}  // namespace audio::dsound

// WAV sounds: stored fields, loading, and playing looped or at random intervals.
#include "sound/DS_WAV_Constructor.h"

#include "audio/Volume.h"
#include "audio/WavReader.h"
#include "base/CrtRandom.h"
#include "base/DebugLog.h"
#include "resources/DS_DocResManager.h"
#include "resources/LinkFields.h"

// Lists the link to the WAV file as its own field, then the inherited sound fields inside the
// block of the DS_Sound_Ctrl part.
void DS_WAV_Constructor::Describe(FieldVisitor& fields) {
  resources::DescribeLink(fields, "wavLink", wavLink);
  document::DescribeBasePart(fields, DS_Sound_Ctrl::kPart, [&] { DescribeSoundFields(fields); });
}

void DS_WAV_Constructor::OnDeviceCreated() {
  const std::string name = base::Utf16ToUtf8(wavLink.Name());
  DS_DocResManager* manager = DS_DocResManager::Current();
  // The file lookup runs only when there is a current manager; with none, the sound takes the same
  // no-file-data path and log line.
  const DocFileData* file = manager ? manager->GetFileData(wavLink) : nullptr;
  if (!file) {
    base::DebugLog("sound \"" + name + "\" skipped: the link has no file data");
    return;
  }
  const audio::WavResult wav = audio::ReadWav(file->bytes);
  if (!wav.ok) {
    base::DebugLog("sound \"" + name + "\" skipped: " + wav.error);
    return;
  }
  audio::Device* device = audio::CurrentDevice();
  // With no device, or when the device gives no buffer, the sound stays silent without a log line,
  // unlike the two cases above.
  if (!device) return;
  buffer_ = device->CreateBuffer(wav.wav.format, wav.wav.samples);
  if (!buffer_) return;
  // Volume and pan are read once here, when the buffer is made.
  buffer_->SetVolume(audio::SoundVolume(volume.Value()));
  buffer_->SetPan(audio::SoundPan(pan.Value()));
}

void DS_WAV_Constructor::PlayFromStart(bool looped) {
  if (buffer_ && buffer_->Rewind()) buffer_->Play(looped);
}

void DS_WAV_Constructor::Start() {
  // Play mode 0 loops from Start; any other mode plays single shots from FrameMove instead.
  if (playMode.Value() == 0) PlayFromStart(true);
}

void DS_WAV_Constructor::Stop() {
  if (buffer_) buffer_->Stop();
}

void DS_WAV_Constructor::PlayOnce() {
  PlayFromStart(false);
}

// The first frame plays at once: the next time starts at 0.
void DS_WAV_Constructor::FrameMove(float seconds) {
  // Equal times wait, and a NaN time never plays, since the test is written as "not greater than".
  if (playMode.Value() == 0 || !(seconds > nextPlayTime_)) return;
  PlayFromStart(false);
  const float minimum = static_cast<float>(minimumInterval.Value());
  const float maximum = static_cast<float>(maximumInterval.Value());
  // Example: minimum 2, maximum 5 and a random value of 0.5 give the next shot 2 + 0.5 × 3 = 3.5
  // seconds after this frame.
  nextPlayTime_ = seconds + (minimum + base::RandUnit() * (maximum - minimum));
}

std::unique_ptr<DS_Sound_Ctrl> DS_WAV_Constructor::Clone() const {
  // The copy carries buffer_ and nextPlayTime_ over from this sound.
  return std::make_unique<DS_WAV_Constructor>(*this);
}

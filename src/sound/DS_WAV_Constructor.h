// A sound made from a WAV file embedded in the document (or in a resource library), played
// through a buffer of the current sound device. Its clones share that buffer.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "audio/Device.h"
#include "resources/DS_FileLink3.h"
#include "sound/DS_Sound_Ctrl.h"

class DS_WAV_Constructor : public DescribedClass<DS_WAV_Constructor, DS_Sound_Ctrl> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_WAV_Constructor";
  static constexpr std::int32_t kVersion = 1;

  void Describe(FieldVisitor& fields) override;

  // Reads the linked WAV and makes the buffer with the sound's volume and pan. A link without
  // data or a WAV that is refused leaves the sound silent (one debug-log line).
  void OnDeviceCreated() override;
  void Start() override;
  void Stop() override;
  void PlayOnce() override;
  void FrameMove(float seconds) override;
  std::unique_ptr<DS_Sound_Ctrl> Clone() const override;

  const audio::SoundBufferPtr& buffer() const { return buffer_; }
  float nextPlayTime() const { return nextPlayTime_; }

  DS_FileLink3 wavLink;

 private:
  // From the start, looped or once; nothing when the buffer refuses to rewind.
  void PlayFromStart(bool looped);

  audio::SoundBufferPtr buffer_;
  float nextPlayTime_ = 0;  // framework time of the next one-shot
};

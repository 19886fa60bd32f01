// The base of a slide's sound constructors: volume, pan and how the sound plays (looped while
// its slide is current, or once at random intervals). A slide turns each into a DS_Sound that
// owns a loaded clone. Its operations are in their fixed slot order.
#pragma once

#include <cstdint>
#include <memory>

#include "objects/DS_ABObj_Constructor.h"
#include "parameters/MediaParamT.h"

class DS_Sound_Ctrl : public DS_ABObj_Constructor {
 public:
  static constexpr document::BasePart kPart{u"DS_Sound_Ctrl", 2};

  // A DS_Sound around a loaded clone.
  std::shared_ptr<DS_ABObj> CreateObject() override;

  // Loads the sound onto the current sound device. Loading only loads; nothing plays yet.
  virtual void OnDeviceCreated() = 0;
  // The slide became current: a looping sound starts from its beginning.
  virtual void Start() = 0;
  virtual void Stop() = 0;
  virtual void PlayOnce() = 0;
  // A one-shot sound plays when its time has come and draws its next time.
  virtual void FrameMove(float seconds) = 0;
  virtual std::unique_ptr<DS_Sound_Ctrl> Clone() const = 0;

  // This level's fields (the body of its part kPart), then the constructor part.
  void DescribeSoundFields(FieldVisitor& fields);

  MediaParamT<std::uint32_t> volume{100};         // 0..100
  MediaParamT<std::uint32_t> pan{50};             // 0..100, 50 is the centre
  MediaParamT<std::uint32_t> playMode{0};         // 0 loops while the slide is current; else one-shots
  MediaParamT<std::uint32_t> minimumInterval{0};  // seconds between one-shots, at least
  MediaParamT<std::uint32_t> maximumInterval{5};  // and at most
};

// The process-wide sound device pointer.
#include "audio/Device.h"

namespace audio {
namespace {

Device* current = nullptr;

}  // namespace

Device* CurrentDevice() {
  return current;
}

void SetCurrentDevice(Device* device) {
  current = device;
}

}  // namespace audio

/*
 * Picks the output the game plays through, falling back to the silent null device when sound is
 * muted or OpenAL does not open, so callers get a device either way.
 */
#include "engine/audio/AudioDevice.h"

#include <iostream>

#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/OpenAlDevice.h"

namespace engine {

std::unique_ptr<AudioDevice> AudioDevice::OpenNull() { return std::make_unique<NullAudioDevice>(); }

std::unique_ptr<AudioDevice> AudioDevice::OpenDefault(bool mute) {
  if (mute) return OpenNull();
  std::string error;
  if (auto device = OpenAlDevice::Open(error)) return device;
  std::cerr << "fleetforge: no sound (" << error << "); playing on silently\n";
  return OpenNull();
}

}  // namespace engine

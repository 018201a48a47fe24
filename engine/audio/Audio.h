#pragma once
// Audio is the sound system: the one device the game hears, and the per-frame step that moves
// every AudioSource's model on and makes the device mirror it.
//
// The application installs it once in its world and picks the device:
//
//   engine::Audio::Install(world);                                  // an end-of-frame system
//   engine::Audio::SetDevice(engine::AudioDevice::OpenDefault(mute)); // OpenAL or silence
//   ...
//   engine::Audio::Shutdown();                                      // before the world ends
//
// Until a device is set the null device is used, so tests and tools that never set one run
// silently with exact channel states.
//
// The step is also the mix's master stage: a voice's gain is its channel's volume times its
// clip's Level(), and when the channels playing could together go over full scale in a speaker in
// the coming frame (each counted at its clip's peak over that stretch, as if all peaks met), every
// voice is turned down alike for as long as that lasts, so many effects at once never clip, on
// any output (a browser's has no limiter of its own). It works on the channel model alone, so
// the same happens on every device. Install once per world: a source's model moves once per
// frame however often the step runs, but a recording device would record the frame twice.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioSource;
class World;

class Audio {
 public:
  // Adds the audio step to the world's end-of-frame systems; returns the system id
  // (World::RemoveSystem takes it away again).
  static int Install(World& world);
  // The step itself: every source of `world` advances by the frame's unscaled seconds and the
  // device is brought up to date, then told the frame has ended.
  static void Update(World& world);

  // Replaces the device (nullptr: the null device). Voices on the old device are dropped and the
  // playing sources start again on the new one where the model has them.
  static void SetDevice(std::unique_ptr<AudioDevice> device);
  static AudioDevice& Device();
  // The master stage's gain on every voice in the last step (1 when nothing had to give).
  static float MasterGain();
  // Lets the device prepare these clips now rather than at their first Play.
  static void Preload(const std::vector<const AudioClip*>& clips);
  // Closes the device (the null device afterwards).
  static void Shutdown() { SetDevice(nullptr); }

 private:
  friend class AudioSource;
  static void Register(AudioSource* source);
  static void Unregister(AudioSource* source);
  static void Sync(AudioSource& source);
};

}  // namespace engine

#pragma once
// An AudioDevice is where the channels are heard: the OpenAL Soft output, a loopback that renders
// on request (tests, recordings), or nothing at all (the null device).
//
// The device only mirrors the channel model kept by AudioSource (see Audio): a voice is one
// channel's presence on the device, started from an offset with a gain, a pitch and a loop flag,
// changed while it plays and stopped. Voice ids are > 0; 0 means "no voice" (the device is full
// or silent). Devices are used from the game thread only.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// What a voice should sound like right now.
struct VoiceState {
  float gain = 1;   // the channel's volume (0..1) × its clip's Level(); 0 while the channel is
                    // muted (it keeps playing)
  float pitch = 1;  // speed and pitch factor, >= 0; 1.2 plays 20% faster and higher
  bool loop = false;
  bool operator==(const VoiceState&) const = default;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // What the device is, for logs: "null", "OpenAL Soft: <output name>", "loopback 44100 Hz".
  virtual std::string Describe() const = 0;
  virtual bool IsNull() const { return false; }

  virtual int CreateVoice() = 0;  // 0 when none is left
  virtual void DestroyVoice(int voice) = 0;
  // Starts `clip` on the voice `offset` seconds in (0 = the start), replacing what it played.
  virtual void Play(int voice, const AudioClip& clip, float offset, const VoiceState& state) = 0;
  // Changes a playing voice's gain, pitch or loop flag without restarting it.
  virtual void Apply(int voice, const VoiceState& state) = 0;
  virtual void Stop(int voice) = 0;
  // Whether the device itself still sounds the voice (it may lag the model by a frame).
  virtual bool VoicePlaying(int voice) const = 0;
  // Makes the device's copy of a clip now, so the first Play costs nothing.
  virtual void Preload(const AudioClip&) {}
  // Called once per game frame after every voice is up to date, with the frame's unscaled
  // seconds (1/30): a streamed clip's next blocks are made here, on the game thread, and a
  // recording device renders that much sound.
  virtual void EndFrame(float /*unscaledDelta*/) {}

  // The output the game plays through: the system's default OpenAL output, or, when none opens,
  // the null device after one line on stderr. `mute` (the --mute flag) gives the null device.
  static std::unique_ptr<AudioDevice> OpenDefault(bool mute = false);
  static std::unique_ptr<AudioDevice> OpenNull();
};

}  // namespace engine

#pragma once
// An AudioSource is one sound channel on an object: it plays one clip at a time with a volume,
// a pitch, a loop flag and a mute flag.
//
// The channel's state is our own model, the same with any device: Play() starts the clip from the
// start, and every frame the audio system (Audio) moves the position on by the frame's unscaled
// seconds × pitch, so a pause of the game does not hold the sound. A playing source stops by
// itself at the clip's end unless it loops (then it wraps). The frame Play() is called in (or,
// called between frames, the next one) counts as the start: the position first moves in the frame
// after. The device mirrors the model at the end of every frame; a muted source keeps playing,
// silent.
//
// Deactivating the object (or disabling the component) stops the source; a source that is not
// active and enabled does not start.
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  const AudioClip* clip = nullptr;  // what the next Play() plays
  float volume = 1;                 // 0..1 (values outside are clamped on the device)
  float pitch = 1;                  // speed and pitch factor; 1.2 is 20 % faster and higher
  bool loop = false;
  bool mute = false;  // silent while it keeps playing

  // Starts `clip` from its start (restarts it when already playing).
  void Play();
  void Stop();
  bool IsPlaying() const { return _playing; }
  // The clip being played (it stays what Play() started even if `clip` changes meanwhile).
  const AudioClip* PlayingClip() const { return _playing ? _playingClip : nullptr; }
  // Seconds into the playing clip (clip time: pitch 2 covers 2 s of clip per real second).
  double Position() const { return _playing ? _position : 0.0; }

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  friend class Audio;
  // The model's step for one frame (once per frame, whatever calls it).
  void Advance(uint64_t frame, float unscaledDelta);

  const AudioClip* _playingClip = nullptr;
  bool _playing = false;
  bool _endedByItself = false;  // the last stop was the clip running out (the device ends alone)
  bool _justStarted = false;    // Play() since the last audio step: that step does not move it
  double _position = 0;         // seconds into _playingClip
  uint64_t _frame = 0;          // the last frame stepped (a second step in a frame does nothing)
  bool _registered = false;

  // The device's mirror, kept by Audio.
  int _voice = 0;
  uint32_t _playSerial = 0;  // + 1 at every Play()
  uint32_t _sentSerial = 0;  // the Play() the device has started
  bool _deviceRunning = false;
  VoiceState _sent;
};

}  // namespace engine

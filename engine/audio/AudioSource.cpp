/*
 * Keeps a channel's playback state without touching the device. Play and Stop set the state,
 * Advance steps it once a frame, and the serial and flags record what happened for the audio
 * system.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

void AudioSource::Awake() {
  Audio::Register(this);
  _registered = true;
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (_registered) Audio::Unregister(this);
  _registered = false;
}

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) return;
  ++_playSerial;
  _playingClip = clip;
  _position = 0;
  _endedByItself = false;
  _justStarted = true;
  // Advance uses the clip unchecked while _playing is set, so a null or empty clip must leave it
  // false.
  _playing = clip && clip->Frames() > 0;
}

void AudioSource::Stop() {
  _playing = false;
  _endedByItself = false;
  _position = 0;
}

void AudioSource::Advance(uint64_t frame, float unscaledDelta) {
  if (!_playing || frame == _frame) return;
  _frame = frame;
  if (_justStarted) {
    _justStarted = false;  // the frame it started in
    return;
  }
  _position += double(unscaledDelta) * std::max(pitch, 0.0f);
  double length = _playingClip->Length();
  if (_position < length) return;
  if (loop && length > 0) {
    // Keeps the overshoot: a 1 s clip that reaches 1.02 goes on from 0.02.
    _position = std::fmod(_position, length);
    return;
  }
  _playing = false;
  _endedByItself = true;
  _position = 0;
}

}  // namespace engine

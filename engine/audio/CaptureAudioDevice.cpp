/*
 * Passes voices on to a loopback mixer and writes what it renders to a WAV file, one game frame at
 * a time.
 */
#include "engine/audio/CaptureAudioDevice.h"

#include <iostream>

namespace engine {

std::unique_ptr<CaptureAudioDevice> CaptureAudioDevice::Open(const std::string& path,
                                                             std::string& error) {
  std::unique_ptr<CaptureAudioDevice> d(new CaptureAudioDevice());
  d->_mix = OpenAlDevice::OpenLoopback(error, AudioClip::k_SampleRate, true);
  if (!d->_mix) return nullptr;
  if (!d->_wav.Open(path, 2, AudioClip::k_SampleRate, error)) return nullptr;
  d->_path = path;
  return d;
}

CaptureAudioDevice::~CaptureAudioDevice() {
  if (_wav.IsOpen() && !_wav.Close())
    std::cerr << "fleetforge: the sound recording " << _path << " is incomplete\n";
}

void CaptureAudioDevice::EndFrame(float unscaledDelta) {
  _mix->EndFrame(unscaledDelta);
  _owed += double(unscaledDelta) * AudioClip::k_SampleRate;
  // Whole sample frames are rendered and the fraction is carried over, so rounding does not add up
  // to drift. A frame of 1/64 s owes 689.0625: 689 are written and 0.0625 stays.
  int frames = int(_owed);
  if (frames <= 0) return;
  _owed -= frames;
  if (_buffer.size() < size_t(frames) * 2) _buffer.resize(size_t(frames) * 2);
  _mix->Render(_buffer.data(), frames);
  _wav.Write(_buffer.data(), size_t(frames));
}

}  // namespace engine

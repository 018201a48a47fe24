#include "engine/audio/AudioClip.h"

#include <atomic>
#include <utility>

namespace engine {

namespace {
std::atomic<uint64_t> g_nextClipId{1};
}

AudioClip::AudioClip() : _id(g_nextClipId++) {}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels)
    : _name(std::move(name)),
      _samples(std::move(samples)),
      _channels(channels == 2 ? 2 : 1),
      _id(g_nextClipId++) {
  // A stereo clip holds whole frames only.
  if (_channels == 2 && _samples.size() % 2) _samples.pop_back();
}

AudioClip::AudioClip(AudioClip&& other) noexcept
    : _name(std::move(other._name)),
      _samples(std::move(other._samples)),
      _channels(other._channels),
      _id(std::exchange(other._id, 0)) {}

AudioClip& AudioClip::operator=(AudioClip&& other) noexcept {
  if (this != &other) {
    _name = std::move(other._name);
    _samples = std::move(other._samples);
    _channels = other._channels;
    _id = std::exchange(other._id, 0);
  }
  return *this;
}

}  // namespace engine

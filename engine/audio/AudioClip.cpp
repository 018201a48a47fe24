/*
 * Builds sound clips and measures how loud they get. The held constructors fill the PCM, derive
 * the frame count from it and then measure one peak per block, so PeakBetween can answer without
 * scanning samples. Streamed stores a maker function and a given peak instead, and PeakBetween and
 * Floats choose their path by whether that maker is set.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

namespace engine {

namespace {
// Starts at 1 because 0 marks a moved-from clip. Atomic, since background providers make clips on
// threads of their own.
std::atomic<uint64_t> g_nextClipId{1};
}

// Scales by 32767 on both sides of zero, so -1 and 1 become -32767 and 32767 and FromPcm undoes it
// evenly; 0.5 gives 16383.5, rounded to 16384.
int16_t AudioClip::ToPcm(float v) {
  return int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

AudioClip::AudioClip() : _id(g_nextClipId++) {}

AudioClip::AudioClip(std::string name, const std::vector<float>& samples, int channels, float level)
    : _name(std::move(name)),
      _channels(channels == 2 ? 2 : 1),
      _level(std::max(level, 0.0f)),
      _id(g_nextClipId++) {
  // A stereo clip holds whole frames only.
  const size_t n = samples.size() - (_channels == 2 ? samples.size() % 2 : 0);
  _pcm.resize(n);
  for (size_t i = 0; i < n; ++i) _pcm[i] = ToPcm(samples[i]);
  _frames = n / size_t(_channels);
  MeasurePeaks();
}

AudioClip::AudioClip(std::string name, std::vector<int16_t> pcm, int channels, float level)
    : _name(std::move(name)),
      _pcm(std::move(pcm)),
      _channels(channels == 2 ? 2 : 1),
      _level(std::max(level, 0.0f)),
      _id(g_nextClipId++) {
  // An odd last sample has no right-hand partner; dropping it keeps the size a whole number of
  // frames.
  if (_channels == 2 && _pcm.size() % 2) _pcm.pop_back();
  _pcm.shrink_to_fit();
  _frames = _pcm.size() / size_t(_channels);
  MeasurePeaks();
}

void AudioClip::MeasurePeaks() {
  const size_t ch = size_t(_channels);
  // Rounds up so a short last block gets an entry: at 441 frames a block, 1000 frames give 3.
  _peaks.assign((_frames + k_peakBlock - 1) / k_peakBlock, 0.0f);
  for (size_t i = 0; i < _pcm.size(); ++i) {
    // Dividing by the channels first turns the sample index into a frame, so left and right share
    // an entry.
    float& p = _peaks[i / ch / k_peakBlock];
    p = std::max(p, std::fabs(FromPcm(_pcm[i])));
  }
  _peak = 0;
  for (float p : _peaks) _peak = std::max(_peak, p);
}

float AudioClip::PeakBetween(double from, double to) const {
  if (_open) return _peak;
  if (_peaks.empty() || to < from) return 0;
  const double perBlock = double(k_peakBlock) / k_SampleRate;
  const size_t n = _peaks.size();
  if (to - from >= Length()) return _peak;
  size_t a = size_t(std::max(from, 0.0) / perBlock), b = size_t(std::max(to, 0.0) / perBlock);
  float p = 0;
  for (size_t i = a; i <= b && i < n; ++i) p = std::max(p, _peaks[i]);
  // In a clip of 10 blocks, 0.085 to 0.125 s gives a = 8 and b = 12: blocks 8 and 9 above, then 0
  // to 2 here.
  if (b >= n) {  // on from the start
    const size_t wrapped = std::min(b - n, n - 1);
    for (size_t i = 0; i <= wrapped; ++i) p = std::max(p, _peaks[i]);
  }
  return p;
}

AudioClip AudioClip::Streamed(std::string name, int channels, size_t frames, StreamMaker open,
                              float level, float peak) {
  AudioClip c;
  c._name = std::move(name);
  c._channels = channels == 2 ? 2 : 1;
  // Without a maker the clip counts as held but has no samples, so its length must be 0 or Floats
  // would read past the PCM.
  c._frames = open ? frames : 0;
  c._open = std::move(open);
  c._level = std::max(level, 0.0f);
  c._peak = std::clamp(peak, 0.0f, 1.0f);
  return c;
}

// The source's frame count and id go to 0: its samples are gone, and no two clips may share an id.
AudioClip::AudioClip(AudioClip&& other) noexcept
    : _name(std::move(other._name)),
      _pcm(std::move(other._pcm)),
      _peaks(std::move(other._peaks)),
      _peak(other._peak),
      _open(std::move(other._open)),
      _frames(std::exchange(other._frames, 0)),
      _channels(other._channels),
      _level(other._level),
      _id(std::exchange(other._id, 0)) {}

AudioClip& AudioClip::operator=(AudioClip&& other) noexcept {
  if (this != &other) {
    _name = std::move(other._name);
    _pcm = std::move(other._pcm);
    _peaks = std::move(other._peaks);
    _peak = other._peak;
    _open = std::move(other._open);
    _frames = std::exchange(other._frames, 0);
    _channels = other._channels;
    _level = other._level;
    _id = std::exchange(other._id, 0);
  }
  return *this;
}

std::vector<float> AudioClip::Floats() const {
  const size_t count = _frames * size_t(_channels);
  std::vector<float> out(count);
  if (!_open) {
    for (size_t i = 0; i < count; ++i) out[i] = FromPcm(_pcm[i]);
    return out;
  }
  std::unique_ptr<AudioStream> stream = _open();
  std::vector<int16_t> block(8192 * size_t(_channels));
  size_t done = 0;
  while (done < _frames) {
    const size_t want = std::min<size_t>(8192, _frames - done);
    const size_t got = stream->Read(block.data(), want, false);
    for (size_t i = 0; i < got * size_t(_channels); ++i)
      out[done * size_t(_channels) + i] = FromPcm(block[i]);
    done += got;
    // The stream ended early; the rest of out keeps the zeros it was created with.
    if (got < want) break;
  }
  return out;
}

}  // namespace engine

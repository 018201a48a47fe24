#pragma once
// An AudioClip is a named piece of sound at k_SampleRate (44100 Hz), mono or stereo, of one of
// two kinds:
//
//  - held: its samples kept in memory as 16-bit PCM, interleaved (L R L R ... for stereo), which
//    is what a short effect needs; made from floats in [-1, 1] or from PCM;
//  - streamed: made as it plays, block by block, by an AudioStream the clip opens for each
//    channel that plays it (the music: a minute of it would otherwise sit in memory whole).
//    Only its length is known up front; a stream that loops runs on past the end and wraps.
//
// A clip has its own loudness in the mix, Level(): a factor on the volume it is played at (it
// may be over 1, so a clip the game plays at volume 0.1 can still be heard over the music),
// kept apart from the samples so those keep their full 16-bit resolution.
//
// Clips are made once (synthesised at start-up) and never change after they are handed to the
// resources; devices key their buffers by Id(), which no two clips share.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A clip's sound made on request, in order: each Read carries on where the last one ended.
class AudioStream {
 public:
  virtual ~AudioStream() = default;
  // Writes up to `frames` frames of interleaved 16-bit PCM into `out`; with `loop` it carries on
  // from the start when it reaches the clip's end, else it stops there. Returns the frames
  // written (fewer than asked only at the end of a clip that does not loop).
  virtual size_t Read(int16_t* out, size_t frames, bool loop) = 0;
  // Goes to `frame` frames into the clip (0 = the start, as a fresh stream is).
  virtual void Seek(size_t frame) = 0;
  // Bytes this stream holds while it plays (its voices, delay lines and buffers).
  virtual size_t Bytes() const { return 0; }
};

class AudioClip {
 public:
  static constexpr int k_SampleRate = 44100;  // frames per second of every clip
  using StreamMaker = std::function<std::unique_ptr<AudioStream>()>;

  AudioClip();
  // A held clip from floats in [-1, 1] (clamped), interleaved; `channels` 1 (mono) or 2.
  AudioClip(std::string name, const std::vector<float>& samples, int channels = 1, float level = 1);
  // A held clip from 16-bit PCM, interleaved.
  AudioClip(std::string name, std::vector<int16_t> pcm, int channels, float level = 1);
  // A streamed clip of `frames` frames; `open` makes a fresh stream at the clip's start; `peak`
  // is the most its samples reach (0..1), which the mix's headroom counts on.
  static AudioClip Streamed(std::string name, int channels, size_t frames, StreamMaker open,
                            float level = 1, float peak = 1);
  AudioClip(AudioClip&&) noexcept;
  AudioClip& operator=(AudioClip&&) noexcept;
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return _name; }
  int Channels() const { return _channels; }
  int SampleRate() const { return k_SampleRate; }
  float Level() const { return _level; }
  bool IsStreamed() const { return bool(_open); }
  // A held clip's PCM (empty for a streamed one).
  const std::vector<int16_t>& Pcm() const { return _pcm; }
  // The sound as floats in [-1, 1], interleaved: a held clip's samples, or a streamed clip read
  // once through from its start (for tools and tests: a streamed clip is long).
  std::vector<float> Floats() const;
  // A fresh stream at the start of a streamed clip (nullptr for a held one).
  std::unique_ptr<AudioStream> OpenStream() const { return _open ? _open() : nullptr; }
  size_t Frames() const { return _frames; }
  // Seconds of sound, Frames() / 44100 (0.08 for a button click, about 70 for the music).
  float Length() const { return float(double(Frames()) / k_SampleRate); }
  // The most its samples reach (0..1, either channel) between `from` and `to` seconds into the
  // clip, to the nearest hundredth of a second outward; past the end it goes on from the start
  // (a looping clip). A streamed clip reports its peak throughout.
  float PeakBetween(double from, double to) const;
  // The memory the clip itself holds: its samples (a streamed clip holds none).
  size_t Bytes() const {
    return _pcm.capacity() * sizeof(int16_t) + _peaks.capacity() * sizeof(float) + _name.capacity();
  }
  // Unique for the life of the program (a moved-from clip keeps none: 0).
  uint64_t Id() const { return _id; }

  static constexpr size_t k_peakBlock = k_SampleRate / 100;  // frames per entry of _peaks

  static int16_t ToPcm(float v);
  static float FromPcm(int16_t v) { return float(v) * (1.0f / 32767.0f); }

 private:
  void MeasurePeaks();
  std::string _name;
  std::vector<int16_t> _pcm;
  std::vector<float> _peaks;  // a held clip's peak in each hundredth of a second
  float _peak = 0;            // the whole clip's
  StreamMaker _open;
  size_t _frames = 0;
  int _channels = 1;
  float _level = 1;
  uint64_t _id = 0;
};

}  // namespace engine

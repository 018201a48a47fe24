/*
 * Turns float samples into a 16-bit PCM WAVE file that can grow while it is written. Open puts
 * down a header with a data size of 0, Write appends samples and counts frames, and Close seeks
 * back to write the header again with the true size. A failed write sets a flag and later calls go
 * on, so the result is known only from Close.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

void Put16(unsigned char* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
void Put32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

// The 44-byte header of a PCM file with `dataBytes` of samples.
void Header(unsigned char* h, int channels, int rate, uint32_t dataBytes) {
  std::memcpy(h, "RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
  Put32(h + 4, 36 + dataBytes);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  Put32(h + 16, 16);
  Put16(h + 20, 1);  // PCM
  Put16(h + 22, uint16_t(channels));
  Put32(h + 24, uint32_t(rate));
  Put32(h + 28, uint32_t(rate * channels * 2));
  Put16(h + 32, uint16_t(channels * 2));
  Put16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  Put32(h + 40, dataBytes);
}

}  // namespace

bool WavWriter::Open(const std::string& path, int channels, int sampleRate, std::string& error) {
  Close();
  _channels = channels == 2 ? 2 : 1;
  _frames = 0;
  _failed = false;
  _file = std::fopen(path.c_str(), "wb");
  if (!_file) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  unsigned char header[44];
  Header(header, _channels, sampleRate, 0);
  _failed = std::fwrite(header, 1, sizeof header, _file) != sizeof header;
  _rate = sampleRate;
  return true;
}

void WavWriter::Write(const float* samples, size_t frames) {
  if (!_file || frames == 0) return;
  unsigned char chunk[4096];
  size_t total = frames * size_t(_channels), done = 0;
  while (done < total) {
    // Counted in samples, not frames: at most 2048 fit in the chunk at 2 bytes each.
    size_t n = std::min(total - done, sizeof chunk / 2);
    for (size_t i = 0; i < n; ++i) {
      float v = std::clamp(samples[done + i], -1.0f, 1.0f);
      // Scaling by 32767 keeps both ends in range: 1.0 gives 32767 and -1.0 gives -32767.
      Put16(chunk + 2 * i, uint16_t(int16_t(std::lround(v * 32767.0f))));
    }
    if (std::fwrite(chunk, 2, n, _file) != n) _failed = true;
    done += n;
  }
  _frames += frames;
}

bool WavWriter::Close() {
  // A second Close, such as the destructor's, repeats the first one's verdict.
  if (!_file) return !_failed;
  unsigned char header[44];
  Header(header, _channels, _rate, uint32_t(_frames * size_t(_channels) * 2));
  if (std::fseek(_file, 0, SEEK_SET) != 0 || std::fwrite(header, 1, sizeof header, _file) != 44)
    _failed = true;
  if (std::fclose(_file) != 0) _failed = true;
  _file = nullptr;
  return !_failed;
}

bool WavWriter::WriteClip(const std::string& path, const AudioClip& clip, std::string& error) {
  WavWriter w;
  if (!w.Open(path, clip.Channels(), clip.SampleRate(), error)) return false;
  const std::vector<float> samples = clip.Floats();
  w.Write(samples.data(), samples.size() / size_t(clip.Channels()));
  if (!w.Close()) {
    error = "could not finish writing " + path;
    return false;
  }
  return true;
}

}  // namespace engine

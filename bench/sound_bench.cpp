// What the game's sound costs in memory and time: every clip made as the game makes it, handed to
// a real OpenAL Soft mixer (its loopback device, so no sound card is needed) and the music played
// for a while, frame by frame as the game plays it.
//
// Memory is read from the allocator (bytes in use, which OpenAL Soft's own allocations are part
// of) and from the process (resident set), at each step:
//   made     the clips the sound folder holds, as the game's code keeps them
//   uploaded every effect given to the mixer (its buffers), the music started
//   playing  after `--seconds` of play (the music's blocks made and queued as it goes)
// and, for comparison, what the same sounds would hold kept whole as float samples with the
// mixer's copy beside them (the music was so held before it was streamed: 53.5 MiB).
// Time: the making of the clips, and the game thread's sound work per frame while the music plays
// (median and worst frame), which is what a frame pays for music made as it plays.
//
//   build/bench/sound_bench [--seconds S]
//
// Last line: sound_bytes=B (allocator bytes held for sound once playing) clip_bytes=C.
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "content/sound/SoundLibrary.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioResources.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlDevice.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

size_t HeapInUse() {
  struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

size_t RssBytes() {
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("VmRSS:", 0) == 0) return size_t(std::atoll(line.c_str() + 6)) * 1024;
  return 0;
}

double Mib(long long bytes) { return double(bytes) / (1024.0 * 1024.0); }

using Clock = std::chrono::steady_clock;
double MsSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 20;
  for (int i = 1; i + 1 < argc; ++i)
    if (!std::strcmp(argv[i], "--seconds")) seconds = std::atof(argv[i + 1]);

  std::string error;
  auto device = OpenAlDevice::OpenLoopback(error);
  if (!device) {
    std::fprintf(stderr, "sound_bench: %s\n", error.c_str());
    return 1;
  }
  OpenAlDevice* mixer = device.get();
  Time::Reset();
  World world;
  Audio::Install(world);
  Audio::SetDevice(std::move(device));
  std::vector<float> out(2 * 44100);
  mixer->Render(out.data(), 1024);  // the mixer's own start-up allocations, before the count

  const size_t heap0 = HeapInUse(), rss0 = RssBytes();
  const auto t0 = Clock::now();
  sound::RegisterSounds();
  const std::vector<const AudioClip*>& clips = AudioResources::LoadAll(sound::k_folder);
  const double makeMs = MsSince(t0);
  const size_t heapMade = HeapInUse(), rssMade = RssBytes();

  Audio::Preload(clips);
  const AudioClip* music = AudioResources::Load(sound::k_folder, "music");
  auto* channel = world.Create("Music")->AddComponent<AudioSource>();
  channel->clip = music;
  channel->loop = true;
  channel->volume = 0.1f;
  channel->Play();
  const auto tStart = Clock::now();
  world.Step(Time::kFrameTime);  // the music's first half second is made here
  const double startMs = MsSince(tStart);
  const size_t heapUploaded = HeapInUse(), rssUploaded = RssBytes();

  // Play on, frame by frame: the audio step (where music made as it plays is made) and the
  // mixer rendering the frame's sound, as the output would pull it.
  std::vector<double> frameMs;
  const int frames = int(seconds * 30);
  for (int f = 0; f < frames; ++f) {
    const auto t = Clock::now();
    world.Step(Time::kFrameTime);
    frameMs.push_back(MsSince(t));
    mixer->Render(out.data(), 1470);
  }
  const size_t heapPlaying = HeapInUse(), rssPlaying = RssBytes();
  std::sort(frameMs.begin(), frameMs.end());

  size_t clipBytes = 0, wholeFloat = 0;
  for (const AudioClip* c : clips) {
    clipBytes += c->Bytes();
    wholeFloat += c->Frames() * size_t(c->Channels()) * sizeof(float);
  }
  std::printf("clips: %zu (music %s, %.1f s)\n", clips.size(), music ? "yes" : "no",
              music ? double(music->Length()) : 0.0);
  std::printf("making the clips: %.0f ms\n", makeMs);
  std::printf("%-10s %14s %14s\n", "step", "heap MiB", "rss MiB");
  std::printf("%-10s %14.2f %14.2f\n", "made", Mib((long long)heapMade - (long long)heap0),
              Mib((long long)rssMade - (long long)rss0));
  std::printf("%-10s %14.2f %14.2f\n", "uploaded", Mib((long long)heapUploaded - (long long)heap0),
              Mib((long long)rssUploaded - (long long)rss0));
  std::printf("%-10s %14.2f %14.2f\n", "playing", Mib((long long)heapPlaying - (long long)heap0),
              Mib((long long)rssPlaying - (long long)rss0));
  std::printf(
      "the frame the music starts in: %.3f ms; every later frame: median %.3f ms, worst "
      "%.3f ms\n",
      startMs, frameMs[frameMs.size() / 2], frameMs.back());
  std::printf(
      "held by the clips %.2f MiB, the mixer's clip buffers %.2f MiB, the music's stream "
      "%.2f MiB\n",
      Mib((long long)clipBytes), Mib((long long)mixer->ClipBufferBytes()),
      Mib((long long)mixer->StreamBytes()));
  std::printf(
      "the same sounds held whole as float samples and given so to the mixer (as they were "
      "before the music streamed): %.2f MiB\n",
      Mib((long long)(2 * wholeFloat)));
  std::printf("sound_bytes=%lld clip_bytes=%zu\n", (long long)heapPlaying - (long long)heap0,
              clipBytes);
  Audio::Shutdown();
  AudioResources::Clear();
  return 0;
}

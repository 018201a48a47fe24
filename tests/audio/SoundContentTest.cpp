// The synthesised sounds: every clip the game plays exists, each is short, clean and below the
// level the mix allows, each has the character its name promises, and the music loops.
//
// To listen: FLEETFORGE_SOUND_DIR=/some/folder ./test_audio --gtest_filter='SoundContent.*Wav*'
// writes every clip there as a WAV (then `sox clip.wav -n stat`).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "ClipStats.h"
#include "content/sound/SeaShanty.h"
#include "content/sound/SoundEffects.h"
#include "content/sound/SoundLibrary.h"
#include "engine/audio/AudioResources.h"
#include "engine/audio/WavWriter.h"

using namespace engine;
using audiotest::CentroidHz;
using audiotest::PeakDb;

namespace {

// What each effect must be. Centroids: a click or a tick is bright, a boom or a horn is dark.
struct Expect {
  const char* name;
  float minLength, maxLength;      // seconds
  float minCentroid, maxCentroid;  // Hz
};

const Expect k_effects[] = {
    {"Button_Press", 0.03f, 0.15f, 900, 3000},
    {"merge", 0.4f, 1.2f, 900, 4000},
    {"icon-grid1", 0.05f, 0.25f, 100, 900},
    {"plop1", 0.05f, 0.3f, 500, 1600},
    {"ship-water-splash2", 0.4f, 1.2f, 800, 4000},
    {"sunken-ship", 1.2f, 3.0f, 100, 700},
    {"swoop", 0.2f, 0.6f, 1000, 6000},
    {"shot", 0.15f, 0.6f, 500, 4000},
    {"harpoon", 0.2f, 0.8f, 400, 3000},
    {"knife-launch1", 0.1f, 0.5f, 3000, 9000},
    {"enemy_hit", 0.1f, 0.4f, 100, 1300},
    {"explosion", 1.2f, 2.5f, 100, 800},
    {"horn", 1.0f, 2.5f, 150, 900},
    {"win", 0.8f, 2.5f, 1000, 4000},
    {"defeat", 0.8f, 2.5f, 300, 1500},
    {"legendary-pasives", 0.8f, 2.0f, 2000, 8000},
    {"ComplimentText", 0.4f, 1.2f, 1000, 4000},
    {"CoinDrop", 0.04f, 0.2f, 2500, 9000},
};

TEST(SoundContent, EveryClipTheGamePlaysIsInTheSoundsFolderOnce) {
  AudioResources::Clear();
  sound::RegisterSounds();
  sound::RegisterSounds();  // a second registration adds nothing
  const auto& clips = AudioResources::LoadAll(sound::k_folder);
  std::set<std::string> names;
  for (const AudioClip* c : clips) EXPECT_TRUE(names.insert(c->Name()).second) << c->Name();
  for (const Expect& e : k_effects) EXPECT_TRUE(names.count(e.name)) << e.name;
  EXPECT_TRUE(names.count("music"));
  EXPECT_EQ(names.size(), std::size(k_effects) + 1);
  // Made once: a second load hands out the same clips.
  EXPECT_EQ(&AudioResources::LoadAll(sound::k_folder), &clips);
  EXPECT_EQ(AudioResources::Load(sound::k_folder, "merge"), clips[1]);
  AudioResources::Clear();
}

TEST(SoundContent, EffectsAreShortCleanNearFullScaleAndInCharacter) {
  std::vector<AudioClip> clips = sound::MakeEffects();
  ASSERT_EQ(clips.size(), std::size(k_effects));
  for (size_t i = 0; i < clips.size(); ++i) {
    const AudioClip& c = clips[i];
    const Expect& e = k_effects[i];
    SCOPED_TRACE(e.name);
    ASSERT_EQ(c.Name(), e.name);
    EXPECT_EQ(c.Channels(), 1);
    EXPECT_GE(c.Length(), e.minLength);
    EXPECT_LE(c.Length(), e.maxLength);
    // Made near full scale, never over it: the volumes they are played at make the mix.
    EXPECT_FALSE(c.IsStreamed());
    const std::vector<float> samples = c.Floats();
    float peak = PeakDb(samples);
    EXPECT_NEAR(peak, sound::k_effectPeakDb, 0.05f);
    // Starts and ends on silence: no click at either end.
    EXPECT_LT(std::fabs(samples.front()), 1e-3f);
    EXPECT_LT(std::fabs(samples.back()), 1e-3f);
    float centroid = CentroidHz(c);
    EXPECT_GE(centroid, e.minCentroid);
    EXPECT_LE(centroid, e.maxCentroid);
  }
}

TEST(SoundContent, NoiseIsSeededSoEveryRunMakesTheSameClip) {
  for (const char* name : {"explosion", "ship-water-splash2", "merge"}) {
    AudioClip a = sound::MakeEffect(name), b = sound::MakeEffect(name);
    EXPECT_EQ(a.Pcm(), b.Pcm()) << name;
  }
  EXPECT_EQ(sound::MakeEffect("no-such-sound").Frames(), 0u);
}

// Reads `frames` frames of a stream in pieces of `piece` frames, looping.
std::vector<int16_t> ReadStream(AudioStream& stream, size_t frames, size_t piece) {
  std::vector<int16_t> out(2 * frames);
  for (size_t done = 0; done < frames;) {
    const size_t n = std::min(piece, frames - done);
    EXPECT_EQ(stream.Read(out.data() + 2 * done, n, true), n);
    done += n;
  }
  return out;
}

float Db16(const std::vector<int16_t>& pcm, size_t from, size_t to) {
  std::vector<float> f;
  for (size_t i = from; i < to; ++i) f.push_back(AudioClip::FromPcm(pcm[i]));
  return audiotest::RmsDb(f);
}

TEST(SoundContent, MusicIsAStreamedStereoLoopOfOverAMinuteNearFullScale) {
  AudioClip music = sound::MakeMusic();
  EXPECT_EQ(music.Name(), "music");
  EXPECT_EQ(music.Channels(), 2);
  EXPECT_TRUE(music.IsStreamed());
  EXPECT_EQ(music.Frames(), sound::ShantyGrid::k_length);
  EXPECT_GE(music.Length(), 60.0f);
  EXPECT_LT(music.Bytes(), 100u) << "a streamed clip holds no samples";
  // Once through: near full scale and never over it, sounding all the way (no dead bar).
  const std::vector<float> s = music.Floats();
  ASSERT_EQ(s.size(), 2 * music.Frames());
  const float peak = PeakDb(s);
  if (std::getenv("FF_PRINT_LEVELS")) std::printf("music peak %.2f dBFS\n", peak);
  EXPECT_LE(peak, audiotest::PeakDb({sound::k_musicPeak}));
  EXPECT_GE(peak, -3.0f);
  for (size_t sec = 0; sec + 1 < size_t(music.Length()); ++sec) {
    std::vector<float> part(s.begin() + long(sec * 2 * 44100),
                            s.begin() + long((sec + 1) * 2 * 44100));
    EXPECT_GT(audiotest::RmsDb(part), -40.0f) << "second " << sec;
  }
}

TEST(SoundContent, MusicLoopsWithNoSeamAndPlaysTheSameEachTimeRoundHoweverItIsRead) {
  AudioClip music = sound::MakeMusic();
  const size_t n = music.Frames(), extra = 10 * 44100;
  std::unique_ptr<AudioStream> whole = music.OpenStream(), pieces = music.OpenStream();
  const std::vector<int16_t> a = ReadStream(*whole, n + extra, 11025);
  // Read in odd pieces (as the device's blocks and a frame's share of one cut it): the same.
  EXPECT_TRUE(ReadStream(*pieces, n + extra, 1470) == a);
  // The loop point is no jump: the step across it is no bigger than the steps inside usually are.
  double meanStep = 0;
  for (size_t i = 1; i < n; ++i) meanStep += std::abs(a[2 * i] - a[2 * (i - 1)]);
  meanStep /= double(n - 1);
  for (size_t ch = 0; ch < 2; ++ch) {
    const int seam = std::abs(a[2 * n + ch] - a[2 * (n - 1) + ch]);
    EXPECT_LT(seam, 4 * meanStep) << "channel " << ch;
  }
  // The end's notes and room ring on into the start the second time round ...
  EXPECT_GT(Db16(a, 2 * n, 2 * n + 4410) - Db16(a, 0, 4410), 0.5f);
  // ... and once they have died away, the second time round is the first.
  int most = 0;
  for (size_t i = 2 * 8 * 44100; i < 2 * extra; ++i)
    most = std::max(most, std::abs(a[2 * n + i] - a[i]));
  EXPECT_LE(most, 2) << "16-bit steps apart";
}

TEST(SoundContent, MusicStartedPartWayLandsOnTheSameMusic) {
  // A device that starts the music again (a new output) seeks to where the channel was.
  AudioClip music = sound::MakeMusic();
  const size_t at = 8 * sound::ShantyGrid::k_eighth * 6 + 1234;  // inside the ninth bar
  std::unique_ptr<AudioStream> through = music.OpenStream(), jumped = music.OpenStream();
  const std::vector<int16_t> all = ReadStream(*through, at + 10 * 44100, 4096);
  jumped->Seek(at);
  const std::vector<int16_t> after = ReadStream(*jumped, 10 * 44100, 4096);
  EXPECT_GT(Db16(after, 0, 2 * 44100), -30.0f) << "the notes sounding there sound";
  // Only the room starts empty: once its tail has gone round, the two are the same.
  int most = 0;
  for (size_t i = 2 * 8 * 44100; i < after.size(); ++i)
    most = std::max(most, std::abs(after[i] - all[2 * at + i]));
  EXPECT_LE(most, 2);
}

TEST(SoundContent, ClipsWriteAsWavFilesSoxCanRead) {
  const char* dir = std::getenv("FLEETFORGE_SOUND_DIR");
  std::filesystem::path out = dir ? std::filesystem::path(dir)
                                  : std::filesystem::temp_directory_path() /
                                        ("fleetforge-sounds-" + std::to_string(::getpid()));
  std::filesystem::create_directories(out);
  std::vector<AudioClip> clips = sound::MakeEffects();
  if (dir) clips.push_back(sound::MakeMusic());
  for (const AudioClip& c : clips) {
    std::string path = (out / (c.Name() + ".wav")).string(), error;
    ASSERT_TRUE(WavWriter::WriteClip(path, c, error)) << error;
    // The header says what the clip is: 16-bit PCM, its channels, 44100 Hz, every frame.
    std::ifstream f(path, std::ios::binary);
    std::vector<unsigned char> h(44);
    f.read(reinterpret_cast<char*>(h.data()), 44);
    auto u16 = [&](int at) { return unsigned(h[size_t(at)]) | unsigned(h[size_t(at) + 1]) << 8; };
    auto u32 = [&](int at) { return u16(at) | u16(at + 2) << 16; };
    EXPECT_EQ(std::string(h.begin(), h.begin() + 4), "RIFF");
    EXPECT_EQ(u16(20), 1u);
    EXPECT_EQ(u16(22), unsigned(c.Channels()));
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(u16(34), 16u);
    const size_t samples = c.Frames() * size_t(c.Channels());
    EXPECT_EQ(u32(40), samples * 2);
    EXPECT_EQ(std::filesystem::file_size(path), 44 + samples * 2);
  }
  if (!dir) std::filesystem::remove_all(out);
}

}  // namespace

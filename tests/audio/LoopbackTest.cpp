// The real OpenAL Soft mixer, rendered through its loopback device without a sound card: the
// game's own clips played on channels come out audible, unclipped, muted when muted, and ended
// when the model says they end; a headless run records exactly its frames' worth of sound.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "ClipStats.h"
#include "content/sound/SeaShanty.h"
#include "content/sound/SoundEffects.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/CaptureAudioDevice.h"
#include "engine/audio/OpenAlDevice.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;
using audiotest::PeakDb;
using audiotest::RmsDb;

namespace {

class LoopbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Audio::Install(world);
    std::string error;
    auto device = OpenAlDevice::OpenLoopback(error);
    ASSERT_NE(device, nullptr) << error;
    mixer = device.get();
    Audio::SetDevice(std::move(device));
  }
  void TearDown() override { Audio::Shutdown(); }

  AudioSource* Channel(const AudioClip& clip) {
    auto* s = world.Create("channel")->AddComponent<AudioSource>();
    s->clip = &clip;
    return s;
  }
  // Renders `seconds` of the mix (stereo, interleaved).
  std::vector<float> Render(double seconds) {
    std::vector<float> out(2 * size_t(seconds * 44100));
    mixer->Render(out.data(), int(out.size() / 2));
    return out;
  }

  World world;
  OpenAlDevice* mixer = nullptr;
  AudioClip explosion = sound::MakeEffect("explosion");
  AudioClip click = sound::MakeEffect("Button_Press");
};

TEST_F(LoopbackTest, ClipsOnChannelsComeOutAudibleUnclippedAndEndWithTheClip) {
  AudioSource* boom = Channel(explosion);
  AudioSource* tap = Channel(click);
  boom->Play();
  tap->Play();
  world.Step(Time::kFrameTime);  // the device starts what the frame played
  std::vector<float> heard = Render(explosion.Length());
  float peak = PeakDb(heard);
  EXPECT_LE(peak, 0.0f);    // two full-scale effects together, still not clipped
  EXPECT_GT(peak, -12.0f);  // and plainly there
  EXPECT_GT(RmsDb(heard), -40.0f);
  EXPECT_LT(RmsDb(Render(0.2)), -90.0f);  // nothing after the longest clip's end
}

// Every clip the game has, alone on a channel at full volume, as the mixer plays it: near full
// scale and never over it, and loud enough over its length to be heard (the music and the
// longest effects have quiet passages, short clicks are all attack).
TEST_F(LoopbackTest, EveryClipComesOutNearFullScaleUnclippedAndAudible) {
  std::vector<AudioClip> clips = sound::MakeEffects();
  clips.push_back(sound::MakeMusic());
  for (const AudioClip& clip : clips) {
    SCOPED_TRACE(clip.Name());
    AudioSource* channel = Channel(clip);
    channel->volume = std::min(1.0f, 1.0f / clip.Level());  // the clip's samples as they are
    const float gainDb = 20 * std::log10(channel->volume * clip.Level());
    channel->Play();
    world.Step(Time::kFrameTime);
    std::vector<float> heard = Render(clip.Length());
    channel->Stop();
    world.Step(Time::kFrameTime);
    Render(0.05);
    float peak = PeakDb(heard) - gainDb, rms = RmsDb(heard) - gainDb;
    // The mixer puts a mono clip in the middle, 4.5 dB down in each speaker; the music is stereo.
    EXPECT_LE(peak, 0.0f);
    EXPECT_GE(peak, clip.Channels() == 2 ? -2.0f : -6.0f);
    if (std::getenv("FF_PRINT_LEVELS"))
      std::printf("%-20s peak %6.1f dBFS  rms %6.1f dBFS\n", clip.Name().c_str(), peak, rms);
    EXPECT_GE(rms, -32.0f) << "peak " << peak;
    world.Destroy(channel->GetObject());
  }
}

// A clip's level multiplies the volume it is played at, over 1 too: a quiet call of a clip that
// must be heard over the music still comes out loud.
TEST_F(LoopbackTest, AClipsLevelScalesItsVolumeEvenPastOne) {
  std::vector<float> tone(44100);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.1f * std::sin(float(i) * 0.0627f);
  AudioClip plain("plain", tone), loud("loud", tone, 1, 4.0f);
  float heard[2];
  int k = 0;
  for (const AudioClip* clip : {&plain, &loud}) {
    AudioSource* channel = Channel(*clip);
    channel->volume = 0.5f;
    channel->Play();
    world.Step(Time::kFrameTime);
    heard[k++] = RmsDb(Render(0.5));
    channel->Stop();
    world.Step(Time::kFrameTime);
    Render(0.05);
  }
  EXPECT_NEAR(heard[1] - heard[0], 12.0f, 0.2f);  // × 4
}

TEST_F(LoopbackTest, AMutedChannelPlaysOnInSilence) {
  AudioSource* boom = Channel(explosion);
  boom->loop = true;
  boom->Play();
  world.Step(Time::kFrameTime);
  EXPECT_GT(RmsDb(Render(0.2)), -40.0f);
  boom->mute = true;
  world.Step(Time::kFrameTime);
  Render(0.02);  // the gain change is smoothed over a few milliseconds
  EXPECT_LT(PeakDb(Render(0.3)), -90.0f);
  EXPECT_TRUE(boom->IsPlaying());
  EXPECT_TRUE(mixer->VoicePlaying(1));
  boom->mute = false;
  world.Step(Time::kFrameTime);
  EXPECT_GT(RmsDb(Render(0.3)), -40.0f);
}

TEST_F(LoopbackTest, PitchShortensTheSoundAsTheModelSays) {
  AudioSource* boom = Channel(explosion);
  boom->pitch = 2.0f;
  boom->Play();
  world.Step(Time::kFrameTime);
  int frames = 0;
  while (boom->IsPlaying() && frames < 200) {
    world.Step(Time::kFrameTime);
    ++frames;
  }
  EXPECT_EQ(frames, int(std::ceil(explosion.Length() / 2 / Time::kFrameTime)));
  std::vector<float> first = Render(explosion.Length() / 2 + 0.02);
  EXPECT_GT(RmsDb(first), -45.0f);
  EXPECT_LT(PeakDb(Render(0.3)), -90.0f);  // at double speed it is over in half the time
}

// The music is made as it plays: frame by frame the device queues the next blocks of the stream,
// and what comes out is the stream itself (stereo straight to the speakers), gapless across
// the device's blocks, silent when muted while it plays on, and gone when stopped.
TEST_F(LoopbackTest, StreamedMusicComesOutAsTheStreamMakesItFrameByFrame) {
  AudioClip music = sound::MakeMusic();
  AudioSource* channel = Channel(music);
  channel->loop = true;
  channel->volume = 0.5f / music.Level();  // half the stream's own samples
  channel->Play();
  std::vector<float> heard;
  auto frame = [&] {
    world.Step(Time::kFrameTime);
    std::vector<float> f = Render(1470.0 / 44100);
    heard.insert(heard.end(), f.begin(), f.end());
  };
  for (int i = 0; i < 90; ++i) frame();  // three seconds: a dozen of the device's blocks
  std::unique_ptr<AudioStream> direct = music.OpenStream();
  std::vector<int16_t> pcm(heard.size());
  direct->Read(pcm.data(), pcm.size() / 2, true);
  // The output is the stream, sample for sample (to the mixer's rounding).
  size_t offset = 0, worst = 0;
  float most = 0;
  for (size_t i = 2 * offset; i < heard.size(); ++i) {
    const float d = std::fabs(heard[i] - 0.5f * AudioClip::FromPcm(pcm[i - 2 * offset]));
    if (d > 2e-3f && most <= 2e-3f) worst = i;
    most = std::max(most, d);
  }
  EXPECT_LT(most, 2e-3f) << "at sample " << worst / 2;
  EXPECT_TRUE(mixer->VoicePlaying(1));
  EXPECT_LT(mixer->StreamBytes(), 512u * 1024u) << "a few blocks, not the whole tune";

  channel->mute = true;
  frame();
  heard.clear();
  for (int i = 0; i < 15; ++i) frame();
  EXPECT_LT(PeakDb(heard), -90.0f);
  EXPECT_TRUE(mixer->VoicePlaying(1)) << "muted, it plays on";
  channel->mute = false;
  channel->Stop();
  frame();
  EXPECT_FALSE(mixer->VoicePlaying(1));
  heard.clear();
  frame();
  EXPECT_LT(PeakDb(heard), -90.0f);
}

TEST(AudioCapture, AHeadlessRunRecordsExactlyItsFramesOfSound) {
  Time::Reset();
  World world;
  Audio::Install(world);
  auto path = std::filesystem::temp_directory_path() /
              ("fleetforge-capture-test-" + std::to_string(::getpid()) + ".wav");
  std::string error;
  auto capture = CaptureAudioDevice::Open(path.string(), error);
  ASSERT_NE(capture, nullptr) << error;
  CaptureAudioDevice* raw = capture.get();
  Audio::SetDevice(std::move(capture));
  AudioClip click = sound::MakeEffect("Button_Press");
  auto* s = world.Create("channel")->AddComponent<AudioSource>();
  s->clip = &click;
  s->Play();
  for (int i = 0; i < 30; ++i) world.Step(Time::kFrameTime);
  EXPECT_EQ(raw->FramesWritten(), 44100u);  // 30 frames of 1/30 s: one second, no frame lost
  Audio::Shutdown();                        // closes the file
  ASSERT_EQ(std::filesystem::file_size(path), 44u + 44100u * 4u);
  std::ifstream f(path, std::ios::binary);
  f.seekg(44);
  std::vector<int16_t> pcm(44100 * 2);
  f.read(reinterpret_cast<char*>(pcm.data()), std::streamsize(pcm.size() * 2));
  std::vector<float> heard(pcm.begin(), pcm.end());
  for (float& v : heard) v /= 32767.0f;
  EXPECT_GT(PeakDb(heard), -20.0f);  // the click is in the recording
  std::vector<float> tail(heard.begin() + 2 * 22050, heard.end());
  EXPECT_LT(PeakDb(tail), -80.0f);  // and over long before the second ends
  std::filesystem::remove(path);
}

}  // namespace

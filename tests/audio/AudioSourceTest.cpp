// The channel model of AudioSource, driven by real frames of a World with the audio step
// installed, and the device mirroring it (seen through a recording device).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AudioTestClips.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// The outside world's side of the channels: remembers what it was told.
class RecordingDevice : public AudioDevice {
 public:
  struct Call {
    std::string what;  // "play", "apply", "stop", "destroy"
    int voice;
    float offset;
    VoiceState state;
  };
  std::vector<Call>* calls;
  explicit RecordingDevice(std::vector<Call>* c) : calls(c) {}
  std::string Describe() const override { return "recording"; }
  int CreateVoice() override { return ++_last; }
  void DestroyVoice(int v) override { calls->push_back({"destroy", v, 0, {}}); }
  void Play(int v, const AudioClip&, float offset, const VoiceState& s) override {
    calls->push_back({"play", v, offset, s});
  }
  void Apply(int v, const VoiceState& s) override { calls->push_back({"apply", v, 0, s}); }
  void Stop(int v) override { calls->push_back({"stop", v, 0, {}}); }
  bool VoicePlaying(int) const override { return false; }

 private:
  int _last = 0;
};

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Audio::Install(world);
  }
  void TearDown() override {
    Audio::SetDevice(nullptr);
    Time::Reset();
  }
  AudioSource* MakeSource(const AudioClip* c) {
    auto* s = world.Create("channel")->AddComponent<AudioSource>();
    s->clip = c;
    return s;
  }
  // Steps frames until the source stops; the number of frames it was heard in.
  int FramesUntilStopped(AudioSource* s, int limit = 1000) {
    int frames = 0;
    while (s->IsPlaying() && frames < limit) {
      world.Step(Time::kFrameTime);
      ++frames;
    }
    return frames;
  }

  World world;
  AudioClip clip = audiotest::Tone("tone", 0.51);  // 15.3 frames long at pitch 1
  std::vector<RecordingDevice::Call> calls;        // outlives the device (TearDown drops it)
};

TEST_F(AudioSourceTest, StopsByItselfAtTheEndAfterLengthOverPitchSeconds) {
  struct Case {
    float pitch;
    int frames;  // the starting frame, then until 0.51 s of clip time have passed
  };
  for (Case c : {Case{1.0f, 17}, Case{2.0f, 9}, Case{0.5f, 32}, Case{1.2f, 14}}) {
    AudioSource* s = MakeSource(&clip);
    s->pitch = c.pitch;
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(FramesUntilStopped(s), c.frames) << "pitch " << c.pitch;
    EXPECT_EQ(s->PlayingClip(), nullptr);
    EXPECT_EQ(s->Position(), 0.0);
  }
}

TEST_F(AudioSourceTest, LoopingWrapsAndKeepsPlaying) {
  AudioSource* s = MakeSource(&clip);
  s->loop = true;
  s->Play();
  for (int i = 0; i < 40; ++i) world.Step(Time::kFrameTime);
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_NEAR(s->Position(), 39.0 / 30.0 - 2 * 0.51, 1e-4);  // the first frame is the start
  // Turning the loop off lets it run out from where it is.
  s->loop = false;
  EXPECT_EQ(FramesUntilStopped(s), 7);  // 0.28 s + 7 frames passes 0.51 s
}

TEST_F(AudioSourceTest, UnscaledTimeMovesItThroughAPause) {
  AudioSource* s = MakeSource(&clip);
  s->Play();
  Time::timeScale = 0;
  for (int i = 0; i < 3; ++i) world.Step(Time::kFrameTime);
  EXPECT_NEAR(s->Position(), 2.0 / 30.0, 1e-6);
}

// Plays its source during the frame's Update, as game code does.
struct PlaysInUpdate : Component {
  AudioSource* source = nullptr;
  bool go = false;
  void Update() override {
    if (go) source->Play();
    go = false;
  }
};

TEST_F(AudioSourceTest, TheFrameOfPlayCountsAsItsStart) {
  AudioSource* s = MakeSource(&clip);
  auto* player = world.Create("player")->AddComponent<PlaysInUpdate>();
  player->source = s;
  world.Step(Time::kFrameTime);
  player->go = true;
  world.Step(Time::kFrameTime);
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_EQ(s->Position(), 0.0);
  world.Step(Time::kFrameTime);
  EXPECT_NEAR(s->Position(), 1.0 / 30.0, 1e-6);
  // Play again while playing: from the start.
  player->go = true;
  world.Step(Time::kFrameTime);
  EXPECT_EQ(s->Position(), 0.0);
}

TEST_F(AudioSourceTest, WhatDoesNotPlay) {
  AudioClip empty("empty", {});
  AudioSource* none = MakeSource(nullptr);
  none->Play();
  EXPECT_FALSE(none->IsPlaying());
  AudioSource* hollow = MakeSource(&empty);
  hollow->Play();
  EXPECT_FALSE(hollow->IsPlaying());
  AudioSource* hidden = MakeSource(&clip);
  hidden->GetObject()->SetActive(false);
  hidden->Play();
  EXPECT_FALSE(hidden->IsPlaying());
  // Deactivating a playing channel stops it; so does Stop().
  AudioSource* a = MakeSource(&clip);
  AudioSource* b = MakeSource(&clip);
  a->Play();
  b->Play();
  world.Step(Time::kFrameTime);
  a->GetObject()->SetActive(false);
  b->Stop();
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_FALSE(b->IsPlaying());
}

TEST_F(AudioSourceTest, DeviceMirrorsTheModel) {
  Audio::SetDevice(std::make_unique<RecordingDevice>(&calls));
  AudioSource* s = MakeSource(&clip);
  s->volume = 0.5f;
  s->pitch = 1.2f;
  s->Play();
  s->Play();  // twice in a frame: started once
  world.Step(Time::kFrameTime);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].what, "play");
  EXPECT_EQ(calls[0].state, (VoiceState{0.5f, 1.2f, false}));
  EXPECT_EQ(calls[0].offset, 0.0f);

  // Nothing changed: nothing sent. Muting keeps it playing at gain 0, without a restart.
  world.Step(Time::kFrameTime);
  s->mute = true;
  world.Step(Time::kFrameTime);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].what, "apply");
  EXPECT_EQ(calls[1].state.gain, 0.0f);
  EXPECT_TRUE(s->IsPlaying());

  // A clip that runs out ends on the device by itself: no stop is sent.
  FramesUntilStopped(s);
  EXPECT_EQ(calls.size(), 2u);

  // A Stop() is sent; a volume above 1 reaches the device clamped.
  s->mute = false;
  s->volume = 3;
  s->Play();
  world.Step(Time::kFrameTime);
  EXPECT_EQ(calls.back().state.gain, 1.0f);
  s->Stop();
  world.Step(Time::kFrameTime);
  EXPECT_EQ(calls.back().what, "stop");
}

TEST_F(AudioSourceTest, ANewDeviceTakesOverWhereTheModelIs) {
  AudioSource* s = MakeSource(&clip);
  s->loop = true;
  s->Play();
  for (int i = 0; i < 10; ++i) world.Step(Time::kFrameTime);  // 0.3 s in
  Audio::SetDevice(std::make_unique<RecordingDevice>(&calls));
  world.Step(Time::kFrameTime);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].what, "play");
  EXPECT_NEAR(calls[0].offset, 10.0 / 30.0, 1e-5);
  EXPECT_TRUE(calls[0].state.loop);
  // Destroying the channel frees its voice.
  world.Destroy(s->GetObject());
  world.Step(Time::kFrameTime);
  EXPECT_EQ(calls.back().what, "destroy");
}

}  // namespace

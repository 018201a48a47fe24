// The sound service in a real World stepped frame by frame, with small clips of known lengths
// in the "Sounds" folder and the channel model of the audio system (no sound device needed).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "Managers/SoundManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioResources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"

using namespace engine;

namespace {

// A silent clip of `seconds`.
AudioClip Clip(const std::string& name, double seconds) {
  return AudioClip(name, std::vector<float>(size_t(seconds * AudioClip::k_SampleRate), 0.0f));
}

// Asks for effects from inside the frame's Update, as game code does.
struct Caller : Component {
  std::vector<std::string> next;  // played during the next Update, then forgotten
  void Update() override {
    for (const std::string& name : next) SoundManager::s_Instance->Play(name, 0.5f, 1.0f);
    next.clear();
  }
};

class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    AudioResources::Clear();
    AudioResources::RegisterProvider("Sounds", [] {
      std::vector<AudioClip> clips;
      clips.push_back(Clip("merge", 0.49));        // heard in 16 frames: its first and 15 more
      clips.push_back(Clip("Button_Press", 0.2));  // 6 frames
      clips.push_back(Clip("CoinDrop", 0.1));
      clips.push_back(Clip("music", 2.0));
      return clips;
    });
    SettingsStore::Get().DeleteKey(SoundManager::k_MusicKey);
    SettingsStore::Get().DeleteKey(SoundManager::k_SoundKey);
    Audio::Install(*world);
  }
  void TearDown() override {
    world.reset();  // the service and its channels go before the clips they point at
    AudioResources::Clear();
    SettingsStore::Get().DeleteKey(SoundManager::k_MusicKey);
    SettingsStore::Get().DeleteKey(SoundManager::k_SoundKey);
  }

  SoundManager* Make() {
    Object* o = world->Instantiate(SoundManagerTemplate);
    caller = world->Create("caller")->AddComponent<Caller>();
    return o->GetComponent<SoundManager>();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->Step(Time::kFrameTime);
  }
  int Busy(const SoundManager& sm) const {
    int n = 0;
    for (AudioSource* s : sm.SfxSources) n += s->IsPlaying();
    return n;
  }

  std::optional<World> world{std::in_place};
  Caller* caller = nullptr;
};

TEST_F(SoundManagerTest, TemplateBuildsTheServiceWithItsChannels) {
  SoundManager* sm = Make();
  ASSERT_EQ(SoundManager::s_Instance, sm);
  EXPECT_EQ(sm->SfxSources.size(), 10u);
  ASSERT_NE(sm->MusicSource, nullptr);
  EXPECT_EQ(sm->audioClips.size(), 4u);
  EXPECT_FALSE(sm->MusicMuted);
  EXPECT_FALSE(sm->SfxMuted);
  EXPECT_TRUE(sm->GetObject()->IsDontDestroyOnLoad());  // a root of its own survives loads
  EXPECT_EQ(sm->GetObject()->FindChild("Sfx9")->GetComponent<AudioSource>(), sm->SfxSources[9]);
}

TEST_F(SoundManagerTest, OneSoundPerClipNamePerFrame) {
  SoundManager* sm = Make();
  caller->next = {"merge", "merge", "Button_Press", "merge"};
  Step();
  EXPECT_EQ(Busy(*sm), 2);                     // one "merge", one "Button_Press"
  EXPECT_TRUE(sm->currentFrameClips.empty());  // emptied at the end of the frame
  caller->next = {"merge"};
  Step();
  EXPECT_EQ(Busy(*sm), 3);  // the next frame's "merge" sounds again
  ASSERT_NE(sm->SfxSources[2]->PlayingClip(), nullptr);
  EXPECT_EQ(sm->SfxSources[2]->PlayingClip()->Name(), "merge");
  // A burst of fifty asks in one frame is one sound.
  caller->next.assign(50, "CoinDrop");
  Step();
  EXPECT_EQ(Busy(*sm), 4);
}

TEST_F(SoundManagerTest, ANameWithoutAClipStillBlocksTheNameForTheFrame) {
  SoundManager* sm = Make();
  caller->next = {"no-such-clip", "no-such-clip", "merge"};
  Step();
  EXPECT_EQ(Busy(*sm), 1);
  sm->Play("no-such-clip");
  ASSERT_EQ(sm->currentFrameClips.size(), 1u);
  EXPECT_EQ(sm->currentFrameClips[0], "no-such-clip");
  sm->Play("no-such-clip");
  EXPECT_EQ(sm->currentFrameClips.size(), 1u);
}

// A name that no clip has plays nothing, as before, and is listed once for the tests, with not a
// word on stderr (the game logs nothing); a clip the game declares that is not made yet, and a
// clip that is, are no mistake.
TEST_F(SoundManagerTest, ANameNoClipHasIsListedOnceWhileKnownNamesPlayAsBefore) {
  SoundManager* sm = Make();
  struct Case {
    const char* name;
    bool stray;  // no clip has it, nor is it a name the game declares
    int busy;    // channels sounding after the three frames: one new sound a frame
  };
  for (const Case c : {Case{"no-such-clip", true, 0}, Case{clips::Horn.Name(), false, 0},
                       Case{"merge", false, 3}}) {
    SCOPED_TRACE(c.name);
    testing::internal::CaptureStderr();
    for (int frame = 0; frame < 3; ++frame) {  // asked in three frames running
      caller->next = {c.name};
      Step();
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "");
    EXPECT_EQ(std::count(sm->StrayNames().begin(), sm->StrayNames().end(), c.name),
              c.stray ? 1 : 0);
    EXPECT_EQ(Busy(*sm), c.busy);
  }
  EXPECT_EQ(sm->StrayNames(), std::vector<std::string>{"no-such-clip"});
}

TEST_F(SoundManagerTest, WithEveryChannelBusyANewEffectIsDroppedAndInterruptsNothing) {
  SoundManager* sm = Make();
  for (int i = 0; i < 10; ++i) {
    caller->next = {"merge"};
    Step();
  }
  ASSERT_EQ(Busy(*sm), 10);
  std::vector<double> before;
  for (AudioSource* s : sm->SfxSources) before.push_back(s->Position());
  caller->next = {"Button_Press"};
  Step();
  for (size_t i = 0; i < 10; ++i) {
    AudioSource* s = sm->SfxSources[i];
    EXPECT_EQ(s->PlayingClip()->Name(), "merge") << i;
    EXPECT_NEAR(s->Position(), before[i] + Time::kFrameTime, 1e-6) << i;  // not restarted
  }
  // When the first one runs out, its channel is the one taken next.
  Step(5);
  EXPECT_FALSE(sm->SfxSources[0]->IsPlaying());
  EXPECT_TRUE(sm->SfxSources[1]->IsPlaying());
  caller->next = {"Button_Press"};
  Step();
  ASSERT_NE(sm->SfxSources[0]->PlayingClip(), nullptr);
  EXPECT_EQ(sm->SfxSources[0]->PlayingClip()->Name(), "Button_Press");
  EXPECT_EQ(sm->SfxSources[0]->volume, 0.5f);
}

TEST_F(SoundManagerTest, PlayMusicWhileItPlaysNeitherRestartsNorChangesTheVolume) {
  SoundManager* sm = Make();
  sm->PlayMusic("music", 0.1f);
  Step(10);
  double at = sm->MusicSource->Position();
  EXPECT_GT(at, 0.0);
  sm->PlayMusic("music", 0.1f);
  sm->PlayMusic("music", 0.7f);
  Step();
  EXPECT_NEAR(sm->MusicSource->Position(), at + Time::kFrameTime, 1e-6);
  EXPECT_EQ(sm->MusicSource->volume, 0.1f);
  // Unknown music changes nothing; the music loops past its end.
  sm->PlayMusic("no-such-music", 0.5f);
  Step(60);
  EXPECT_TRUE(sm->MusicSource->IsPlaying());
  EXPECT_TRUE(sm->MusicSource->loop);
  EXPECT_EQ(sm->MusicSource->PlayingClip()->Name(), "music");
  sm->StopMusic();
  EXPECT_FALSE(sm->MusicSource->IsPlaying());
}

TEST_F(SoundManagerTest, StoredSwitchesReadAsMutedUnlessExactlyOne) {
  struct Case {
    std::optional<int> stored;
    bool muted;
  };
  for (Case c :
       {Case{std::nullopt, false}, Case{1, false}, Case{0, true}, Case{2, true}, Case{-1, true}}) {
    world.emplace();
    Audio::Install(*world);
    if (c.stored) {
      SettingsStore::Get().SetInt("MUSIC_ON", *c.stored);
      SettingsStore::Get().SetInt("SOUND_ON", *c.stored);
    } else {
      SettingsStore::Get().DeleteKey("MUSIC_ON");
      SettingsStore::Get().DeleteKey("SOUND_ON");
    }
    SoundManager* sm = Make();
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
    EXPECT_EQ(sm->MusicMuted, c.muted);
    EXPECT_EQ(sm->SfxMuted, c.muted);
    // What starts while muted starts muted.
    sm->PlayMusic("music", 0.1f);
    sm->Play("merge");
    EXPECT_EQ(sm->MusicSource->mute, c.muted);
    EXPECT_EQ(sm->SfxSources[0]->mute, c.muted);
  }
}

TEST_F(SoundManagerTest, MutingSilencesWhatIsSoundingKeepsItRunningAndIsStored) {
  SoundManager* sm = Make();
  sm->PlayMusic("music", 0.1f);
  caller->next = {"merge", "Button_Press"};
  Step(2);
  sm->MuteSFX(true);
  sm->MuteMusic(true);
  EXPECT_TRUE(sm->SfxMuted);
  EXPECT_TRUE(sm->MusicMuted);
  EXPECT_TRUE(sm->SfxSources[0]->mute);
  EXPECT_TRUE(sm->SfxSources[1]->mute);
  EXPECT_TRUE(sm->SfxSources[9]->mute);  // idle channels too
  EXPECT_TRUE(sm->MusicSource->mute);
  EXPECT_EQ(SettingsStore::Get().GetInt("SOUND_ON", -1), 0);
  EXPECT_EQ(SettingsStore::Get().GetInt("MUSIC_ON", -1), 0);
  double music = sm->MusicSource->Position();
  Step();
  EXPECT_TRUE(sm->SfxSources[0]->IsPlaying());
  EXPECT_TRUE(sm->MusicSource->IsPlaying());
  EXPECT_NEAR(sm->MusicSource->Position(), music + Time::kFrameTime, 1e-6);

  sm->MuteSFX(false);
  sm->MuteMusic(false);
  EXPECT_FALSE(sm->SfxSources[0]->mute);
  EXPECT_FALSE(sm->MusicSource->mute);
  EXPECT_EQ(SettingsStore::Get().GetInt("SOUND_ON", -1), 1);
  EXPECT_EQ(SettingsStore::Get().GetInt("MUSIC_ON", -1), 1);
}

TEST_F(SoundManagerTest, ASecondServiceDestroysItselfAndTheFirstClearsItsInstance) {
  SoundManager* first = Make();
  Object* second = world->Instantiate(SoundManagerTemplate);
  EXPECT_EQ(SoundManager::s_Instance, first);
  EXPECT_FALSE(second->Alive());
  Step();
  EXPECT_EQ(SoundManager::s_Instance, first);
  world->Destroy(first->GetObject());
  Step();
  EXPECT_EQ(SoundManager::s_Instance, nullptr);
  Step();  // its end-of-frame clearing went with it
}

TEST_F(SoundManagerTest, TheMusicPlaysOnAcrossASceneLoad) {
  world->RegisterScene("Menu", [](World& w) { w.Create("menu root"); });
  SoundManager* sm = Make();
  sm->PlayMusic("music", 0.1f);
  Step(3);
  double at = sm->MusicSource->Position();
  world->LoadScene("Menu");
  Step();
  ASSERT_EQ(SoundManager::s_Instance, sm);
  Step();
  EXPECT_GT(sm->MusicSource->Position(), at);
}

}  // namespace

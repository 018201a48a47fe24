// The game's mix as a player hears it: a scripted piece of real play (the free ship set on the
// board, crew bought and dropped, two of them merged, then the wave fought to its end) recorded
// through the OpenAL Soft mixer frame by frame, with the music and the effects on tracks of
// their own. Then the levels: the effects' loudness sits 6 to 10 dB over the music bed (and still
// over it through a phone's small speaker), the drop and the merge land near -6 dBFS, the fight's
// hits are no quieter than the build phase's sounds, and nothing clips.
//
// FF_MIX_WAV=/some/file.wav writes the recording, FF_PRINT_LEVELS=1 prints the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

#include "ClipStats.h"
#include "Game/GameTypes.h"
#include "Game/Inventory.h"
#include "Game/Piece.h"
#include "Game/PieceData.h"
#include "MixRecorder.h"
#include "content/sound/Synth.h"
#include "engine/audio/Audio.h"
#include "tests/scenes/PlaythroughRun.h"

using namespace playthrough;
using audiotest::MixRecorder;

namespace {

float Db(double linear) { return linear > 0 ? float(20 * std::log10(linear)) : -200.0f; }

// RMS and peak over sample frames [from, to) of a stereo track, both channels.
struct Level {
  float rmsDb = -200, peakDb = -200;
};
Level Measure(const std::vector<float>& track, size_t from, size_t to) {
  to = std::min(to, track.size() / 2);
  double sum = 0;
  float peak = 0;
  for (size_t i = 2 * from; i < 2 * to; ++i) {
    sum += double(track[i]) * track[i];
    peak = std::max(peak, std::fabs(track[i]));
  }
  Level l;
  if (to > from) l.rmsDb = Db(std::sqrt(sum / double(2 * (to - from))));
  l.peakDb = Db(peak);
  return l;
}

// What a phone's small speaker gives back of a track: little below 400 Hz (12 dB an octave).
std::vector<float> PhoneSpeaker(const std::vector<float>& track) {
  sound::Biquad left, right;
  left.SetHighPass(400), right.SetHighPass(400);
  std::vector<float> out(track.size());
  for (size_t i = 0; i + 1 < track.size(); i += 2) {
    out[i] = left.Process(track[i]);
    out[i + 1] = right.Process(track[i + 1]);
  }
  return out;
}

float Median(std::vector<float> v) {
  if (v.empty()) return -200;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// What the recording says about one effect: its starts' peaks and their loudness (the loudest
// 100 ms of its first half second, a "momentary" level short enough for a click), medians over
// the starts. Starts with another effect starting within 80 ms are left out when there are others,
// so the level read is the effect's own.
struct EffectLevel {
  int count = 0;
  float peakDb = -200, loudDb = -200;
  float phoneDb = -200;  // the loudness through a phone's speaker
};

class Mix : public PlaythroughRun {
 protected:
  const std::set<std::string> ships = {"basic_ship_1", "basic_ship_2", "defense_ship"};

  void SetUp() override {
    PlaythroughRun::SetUp();
    beforeLoading = [this] {
      auto device = std::make_unique<MixRecorder>();
      recorder = device.get();
      engine::Audio::SetDevice(std::move(device));
    };
  }

  // Puts a piece of that kind and level into the strip.
  void Grant(PieceType type, int level) {
    PieceData data = *PieceData::Find(type);
    data.Level = level;
    Inventory* strip = Inventory::s_Instance;
    ASSERT_NE(strip, nullptr);
    if (Piece* piece = strip->CreatePiece(data)) strip->AddPiece(piece);
    Play("wait 0.4");
  }
  // Where a strip piece is held so that its anchor cell lands on the cell it is dropped on: a
  // piece of even extent has its anchor half a cell off its middle.
  static Point Grip(const json& piece) {
    const PieceData* data = nullptr;
    for (const PieceData& r : PieceData::PieceList())
      if (std::string(ToString(r.Type)) == piece["Type"]) data = &r;
    Point at = At(piece["world"]);
    if (!data) return at;
    at.x -= float((data->Width - 1) % 2) * 0.5f;
    at.y -= float((data->Height - 1) % 2) * 0.5f;
    return at;
  }
  // Drags the strip's ship of that kind to the first board place that takes it.
  bool DropShip(const std::string& type) {
    for (auto [x, y] : {std::pair{5, 0}, {0, 0}, {5, 5}, {0, 5}, {3, 0}}) {
      const json d = Dump();
      const size_t before = d["board"]["pieces"].size();
      const json piece = Strip(d, type);
      if (piece.is_null()) return false;
      Play(DragLine(Grip(piece), Cell(d, x, y)));
      if (Dump()["board"]["pieces"].size() > before) return true;
    }
    return false;
  }
  // Drags the strip's piece of that kind to the first free deck place that takes it.
  bool DropOnDeck(const std::string& type, int level = -1) {
    json d = Dump();
    std::set<std::pair<int, int>> taken;
    for (const json& q : d["board"]["pieces"])
      taken.insert({q["Coords"][0].get<int>(), q["Coords"][1].get<int>()});
    for (const json& c : d["board"]["connectionCells"]) {
      const int x = c[0].get<int>(), y = c[1].get<int>();
      if (taken.count({x, y})) continue;
      const json piece = Strip(Dump(), type, level);
      if (piece.is_null()) return false;
      const size_t before = Dump()["inventory"].size();
      Play(DragLine(Grip(piece), Cell(d, x, y)));
      if (Dump()["inventory"].size() < before) return true;
    }
    return false;
  }

  EffectLevel Effect(const std::string& name, const std::vector<float>& phone) const {
    std::vector<float> peaks, louds, phones;
    const size_t near = MixRecorder::k_rate * 8 / 100;
    auto alone = [&](const MixRecorder::Start& s) {
      for (const MixRecorder::Start& o : recorder->starts)
        if (&o != &s && o.frame + near > s.frame && o.frame < s.frame + near) return false;
      return true;
    };
    bool any = false;
    for (const MixRecorder::Start& s : recorder->starts) any |= s.name == name && alone(s);
    for (const MixRecorder::Start& s : recorder->starts) {
      if (s.name != name || (any && !alone(s))) continue;
      const size_t window = MixRecorder::k_rate / 10, step = MixRecorder::k_rate / 100;
      const size_t end =
          s.frame + std::max(window, std::min(s.frames, size_t(MixRecorder::k_rate / 2)));
      peaks.push_back(Measure(recorder->effects, s.frame, end).peakDb);
      float loud = -200, phoneLoud = -200;
      for (size_t at = s.frame; at + window <= end; at += step) {
        loud = std::max(loud, Measure(recorder->effects, at, at + window).rmsDb);
        phoneLoud = std::max(phoneLoud, Measure(phone, at, at + window).rmsDb);
      }
      louds.push_back(loud);
      phones.push_back(phoneLoud);
    }
    return {int(peaks.size()), Median(peaks), Median(louds), Median(phones)};
  }

  MixRecorder* recorder = nullptr;
};

TEST_F(Mix, EffectsSitOverTheMusicBedAndNothingClipsInBuildAndFight) {
  Start(Profile::Returning, /*playerStage=*/0, /*seed=*/7);
  ASSERT_NE(recorder, nullptr);
  ASSERT_EQ(Dump()["scene"], "Game");
  Play("wait 3");  // the music alone for a while: the bed

  // The build phase: the free ship onto the board, crew set on its deck, two equal crew merged.
  const size_t buildFrom = recorder->Frames();
  json d = Dump();
  Play(DragLine(Strip(d, "basic_ship_1"), Cell(d, 2, 3)));
  Play("wait 0.8");
  ASSERT_FALSE(OnBoard(Dump(), "basic_ship_1").is_null());
  Grant(PieceType::basic_ship_2, 0);
  ASSERT_TRUE(DropShip("basic_ship_2"));
  Play("wait 0.8");
  Grant(PieceType::Rifleman, 1);
  ASSERT_TRUE(DropOnDeck("Rifleman"));
  Play("wait 0.8");
  Grant(PieceType::Swordman, 0);
  ASSERT_TRUE(DropOnDeck("Swordman"));
  Play("wait 0.8");
  Grant(PieceType::Swordman, 0);
  {
    d = Dump();
    const json onDeck = OnBoard(d, "Swordman", 0);
    ASSERT_FALSE(onDeck.is_null());
    Play(DragLine(Strip(d, "Swordman", 0), At(onDeck["world"])));
    EXPECT_FALSE(OnBoard(Dump(), "Swordman", 1).is_null()) << "the two Swordmen merged";
  }
  Play("wait 0.8");
  Grant(PieceType::Bomber, 1);
  DropOnDeck("Bomber");
  Play("wait 1");
  const size_t buildTo = recorder->Frames();

  // The fight, to its end, twice.
  Play("click BattleButton\nwait 0.1");
  const size_t fightFrom = recorder->Frames();
  EXPECT_GE(FightOut(60), 0) << "the first wave ended";
  const size_t fightTo = recorder->Frames();
  Play("wait 1");
  if (Dump()["battle"]["State"] == "Buy" && Shown(Dump(), "BattleButton")) {
    Play("click BattleButton\nwait 0.1");
    FightOut(60);
    Play("wait 1");
  }

  if (const char* path = std::getenv("FF_MIX_WAV")) {
    EXPECT_TRUE(recorder->Write(path));
  }

  // The bed: the music track's RMS while it plays under the build phase and the fight.
  const Level bed = Measure(recorder->music, buildFrom, fightTo);
  const Level bedBuild = Measure(recorder->music, buildFrom, buildTo);
  const Level bedFight = Measure(recorder->music, fightFrom, fightTo);
  const Level all = Measure(recorder->Mix(), 0, recorder->Frames());
  const Level fxBuild = Measure(recorder->effects, buildFrom, buildTo);
  const Level fxFight = Measure(recorder->effects, fightFrom, fightTo);

  const std::vector<float> phoneEffects = PhoneSpeaker(recorder->effects);
  const Level phoneBed = Measure(PhoneSpeaker(recorder->music), buildFrom, fightTo);
  std::map<std::string, EffectLevel> effects;
  for (const MixRecorder::Start& s : recorder->starts) {
    if (!effects.count(s.name)) effects[s.name] = Effect(s.name, phoneEffects);
  }

  if (std::getenv("FF_PRINT_LEVELS")) {
    std::printf("music bed rms %6.1f dBFS (build %6.1f, fight %6.1f), peak %6.1f; phone %6.1f\n",
                bed.rmsDb, bedBuild.rmsDb, bedFight.rmsDb, bed.peakDb, phoneBed.rmsDb);
    std::printf("effects rms   build %6.1f dBFS, fight %6.1f dBFS\n", fxBuild.rmsDb, fxFight.rmsDb);
    std::printf("full mix peak %6.1f dBFS, rms %6.1f dBFS over %.1f s\n", all.peakDb, all.rmsDb,
                double(recorder->Frames()) / MixRecorder::k_rate);
    for (const auto& [name, e] : effects)
      std::printf(
          "  %-20s x%-4d peak %6.1f dBFS  100 ms rms %6.1f dBFS  over the bed %+5.1f dB"
          "  phone: over its bed %+5.1f dB\n",
          name.c_str(), e.count, e.peakDb, e.loudDb, e.loudDb - bed.rmsDb,
          e.phoneDb - phoneBed.rmsDb);
  }

  // Nothing clips: the whole run's mix stays under full scale with a decibel to spare.
  EXPECT_LT(all.peakDb, -1.0f);
  ASSERT_TRUE(effects.count("icon-grid1") && effects.count("merge"));
  // The drop and the merge, the build phase's own sounds, near -6 dBFS.
  for (const char* name : {"icon-grid1", "merge"}) {
    SCOPED_TRACE(name);
    EXPECT_NEAR(effects[name].peakDb, -6.0f, 1.5f);
  }
  // Effects 6 to 10 dB over the bed (their momentary loudness against the music's RMS).
  for (const char* name : {"icon-grid1", "merge", "enemy_hit", "shot", "explosion"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(effects.count(name));
    const float over = effects[name].loudDb - bed.rmsDb;
    EXPECT_GE(over, 6.0f);
    EXPECT_LE(over, 10.5f);
  }
  // On a phone's small speaker, which gives back little of the thuds' and the music's lows, the
  // build phase's sounds and the hits still stand out of the bed.
  for (const char* name : {"icon-grid1", "merge", "enemy_hit", "shot", "explosion"}) {
    SCOPED_TRACE(name);
    EXPECT_GE(effects[name].phoneDb - phoneBed.rmsDb, 3.0f);
  }
  // The fight is not the quiet part: its effects sound at least as loud as the build phase's.
  EXPECT_GE(fxFight.rmsDb, fxBuild.rmsDb);
  // The bed is the same under both.
  EXPECT_NEAR(bedBuild.rmsDb, bedFight.rmsDb, 3.0f);
}

// A busy fight: an upgraded fleet of five ships and every kind of crew and weapon, wave after
// wave. Many effects at once still leave the mix under full scale (the master stage cuts the few
// frames that need it), and the hits stay over the music.
TEST_F(Mix, ABusyFightWithEveryWeaponStaysUnderFullScale) {
  beforeLoading = [this, device = beforeLoading] {
    device();
    Player::SetAttackIncrement(10);
    Player::SetHealthIncrement(10);
    for (int t = 0; t < EnumCount<PieceType>(); ++t) Player::SetPieceLevel(PieceType(t), 4);
  };
  Start(Profile::Returning, /*playerStage=*/4, /*seed=*/7);
  ASSERT_NE(recorder, nullptr);
  json d = Dump();
  Play(DragLine(Strip(d, "basic_ship_1"), Cell(d, 2, 3)));
  for (auto [type, level] : std::vector<std::pair<PieceType, int>>{{PieceType::basic_ship_2, 2},
                                                                   {PieceType::defense_ship, 2},
                                                                   {PieceType::basic_ship_2, 1},
                                                                   {PieceType::defense_ship, 1}}) {
    Grant(type, level);
    DropShip(std::string(ToString(type)));
  }
  for (auto [type, level] : std::vector<std::pair<PieceType, int>>{{PieceType::Bomber, 3},
                                                                   {PieceType::Rifleman, 3},
                                                                   {PieceType::Harpoon, 3},
                                                                   {PieceType::Cannon, 3},
                                                                   {PieceType::Swordman, 3},
                                                                   {PieceType::Sawblade, 3},
                                                                   {PieceType::Bomber, 2},
                                                                   {PieceType::Rifleman, 2},
                                                                   {PieceType::Harpoon, 2},
                                                                   {PieceType::Cannon, 2},
                                                                   {PieceType::Swordman, 2},
                                                                   {PieceType::Sawblade, 2}}) {
    Grant(type, level);
    DropOnDeck(std::string(ToString(type)));
  }
  ASSERT_GE(Dump()["board"]["pieces"].size(), 10u) << "a fleet of ships and crew";

  const size_t fightFrom = recorder->Frames();
  for (int wave = 0; wave < 5 && Shown(Dump(), "BattleButton"); ++wave) {
    Play("click BattleButton\nwait 0.1");
    FightOut(60);
    Play("wait 1.5");
  }
  const size_t fightTo = recorder->Frames();
  if (const char* path = std::getenv("FF_BUSY_WAV")) {
    EXPECT_TRUE(recorder->Write(path));
  }
  const Level bed = Measure(recorder->music, fightFrom, fightTo);
  const Level all = Measure(recorder->Mix(), 0, recorder->Frames());
  const Level fx = Measure(recorder->effects, fightFrom, fightTo);
  size_t starts = 0;
  for (const MixRecorder::Start& s : recorder->starts)
    starts += s.frame >= fightFrom && s.name != "CoinDrop";
  int ducked = 0;
  float deepest = 1;
  for (float g : recorder->masterGains) {
    ducked += g < 0.999f;
    deepest = std::min(deepest, g);
  }
  if (std::getenv("FF_PRINT_LEVELS"))
    std::printf(
        "busy fight: %.1f s, %zu effects started (coin ticks aside); mix peak %6.1f dBFS, effects "
        "rms %6.1f, "
        "bed rms %6.1f; master stage cut %d of %zu frames, at most %.1f dB\n",
        double(fightTo - fightFrom) / MixRecorder::k_rate, starts, all.peakDb, fx.rmsDb, bed.rmsDb,
        ducked, recorder->masterGains.size(), Db(deepest));
  EXPECT_GT(starts, 50u) << "a busy fight";

  EXPECT_LT(all.peakDb, -1.0f);
  // The hits still carry over the music among all the rest.
  const std::vector<float> phone = PhoneSpeaker(recorder->effects);
  for (const char* name : {"enemy_hit", "shot", "harpoon"}) {
    SCOPED_TRACE(name);
    const EffectLevel e = Effect(name, phone);
    if (std::getenv("FF_PRINT_LEVELS"))
      std::printf("  %-20s x%-4d peak %6.1f dBFS  100 ms rms %6.1f dBFS  over the bed %+5.1f dB\n",
                  name, e.count, e.peakDb, e.loudDb, e.loudDb - bed.rmsDb);
    EXPECT_GT(e.count, 0);
    EXPECT_GE(e.loudDb - bed.rmsDb, 6.0f);
  }
}

}  // namespace

/*
 * Holds the stage rows and enemy formations as constant tables and answers which formation pool a
 * wave uses. The accessors all go through Build, which fills the tables on the first call and
 * hands out references to the same data from then on. PoolForWave maps a wave index to a pool
 * using the counts of the row it is called on, while Boss, and through it Waves, also depends on
 * the player's current stage.
 */
#include "Game/StageData.h"

#include "Managers/Player.h"

namespace {

struct Tables {
  std::vector<StageData> stages;
  std::vector<WaveLayout> easy, medium, hard, boss;
};

// Sets only the wave counts; the board size and time of day keep the defaults of StageData.
StageData Row(int easy, int medium, int hard) {
  StageData s;
  s.EasyWaves = easy;
  s.MediumWaves = medium;
  s.HardWaves = hard;
  return s;
}

const Tables& Build() {
  // A function-local static is initialised once, even when several threads arrive together. It is
  // const and lives until the program ends, so callers may keep the references and pointers they
  // get.
  static const Tables s_tables = [] {
    constexpr auto B = EnemyArchetype::Base;
    constexpr auto S = EnemyArchetype::Special;
    constexpr auto X = EnemyArchetype::Boss;
    constexpr float third = 1.0f / 3.0f;
    constexpr float twoThirds = 2.0f / 3.0f;
    // The parameter type is spelled out because a nested brace list cannot be deduced. The
    // elements are copied into the layout's vector, so the temporary list may end with the call.
    auto L = [](std::initializer_list<WaveElement> elements) { return WaveLayout{elements}; };

    Tables t;
    // clang-format off
    // One formation a line: (x, y) in fractions of the spawn area, then the archetype.
    t.stages = {Row(2, 3, 2), Row(2, 2, 3), Row(2, 1, 4), Row(2, 3, 2), Row(2, 1, 4)};
    // Easy formations have two Base enemies each, medium ones three to six enemies with at most
    // two Special, and hard ones five to seven with two or three Special.
    t.easy = {
        L({{{0, 0.25f}, B}, {{0, 0.75f}, B}}),
        L({{{0, third}, B}, {{0, twoThirds}, B}}),
        L({{{0, 0.4f}, B}, {{0, 0.6f}, B}}),
        L({{{0.25f, 0}, B}, {{0.25f, 1}, B}}),
    };
    t.medium = {
        L({{{0, 0}, B}, {{twoThirds, 0.25f}, S}, {{0, 1}, S}}),
        L({{{0, 0.75f}, B}, {{0.5f, 0}, B}, {{0.5f, 1}, B}, {{0, 0.5f}, B}}),
        L({{{0.25f, 0.75f}, B}, {{0.5f, 0}, B}, {{0.5f, 1}, B}, {{0.25f, 0.25f}, B}}),
        L({{{0.4f, 0}, B}, {{0, 0.25f}, B}, {{0, 0.5f}, B}, {{0, 0.75f}, B}, {{0.4f, 1}, B}}),
        L({{{0.5f, 0}, B}, {{0, 0.5f}, S}, {{0.5f, 1}, B}}),
        L({{{0, 0}, B}, {{0, 0.5f}, B}, {{0, 0.75f}, B}, {{0, 1}, B}, {{0.5f, 2.0f / 7.0f}, B}, {{0.5f, 5.0f / 7.0f}, B}}),
        L({{{0.2f, 0}, B}, {{0.6f, 0.5f}, B}, {{0.2f, 1}, B}, {{0, 0.5f}, S}}),
    };
    t.hard = {
        L({{{0, 0}, B}, {{third, 0.25f}, S}, {{twoThirds, 0.5f}, S}, {{third, 0.75f}, S}, {{0, 1}, B}}),
        L({{{0, 0}, B}, {{0, 0.5f}, B}, {{0, 0.75f}, B}, {{0, 1}, B}, {{third, 0.25f}, S}, {{0, 0.5f}, S}, {{third, 0.75f}, S}}),
        L({{{0.5f, 0}, S}, {{0.25f, 0.2f}, B}, {{0, 0.4f}, B}, {{0.25f, 0.6f}, B}, {{0.5f, 0.8f}, S}}),
        L({{{0, 0}, B}, {{0.5f, 0.2f}, S}, {{0.25f, 0.4f}, S}, {{0.5f, 0.6f}, S}, {{0, 0.8f}, B}}),
        L({{{0, 0.2f}, B}, {{0.5f, 0.3f}, S}, {{0, 0.5f}, B}, {{0.5f, 0.7f}, S}, {{0, 0.8f}, S}}),
        L({{{0, 0}, B}, {{0, 1}, B}, {{0.25f, 0.2f}, S}, {{0.25f, 0.8f}, S}, {{0.5f, 0.4f}, B}, {{0.5f, 0.6f}, B}}),
    };
    t.boss = {L({{{0.8f, 3.0f / 7.0f}, X}})};
    // clang-format on
    return t;
  }();
  return s_tables;
}

}  // namespace

// The fifth stage of every world (index 4, 9, ...; a stored negative index counts the same way
// below 0), without the overflow of Stage() + 1 at the top of the int range.
bool StageData::Boss() const {
  // The remainder takes the sign of the stage in C++: 9 gives 4 and -6 gives -1, both boss stages.
  const int inWorld = Player::Stage() % 5;
  return inWorld == 4 || inWorld == -1;
}

int StageData::Waves() const { return EasyWaves + MediumWaves + HardWaves + (Boss() ? 1 : 0); }

const std::vector<WaveLayout>* StageData::PoolForWave(int waveIndex, bool bossWave) const {
  // The flag wins over the index, so the caller decides when the boss comes; neither the index nor
  // Boss() is checked here.
  if (bossWave) return &BossLayouts();
  int end = 0;
  // `end` grows to the first index past each group. With counts 2, 3 and 2, indices 0 and 1 are
  // easy, 2 to 4 medium, 5 and 6 hard, and 7 gives nullptr. A count of zero or less is skipped
  // before it can change `end`.
  if (EasyWaves > 0 && waveIndex < (end += EasyWaves)) return &EasyLayouts();
  if (MediumWaves > 0 && waveIndex < (end += MediumWaves)) return &MediumLayouts();
  if (HardWaves > 0 && waveIndex < (end += HardWaves)) return &HardLayouts();
  return nullptr;
}

const std::vector<StageData>& StageData::Stages() { return Build().stages; }
const std::vector<WaveLayout>& StageData::EasyLayouts() { return Build().easy; }
const std::vector<WaveLayout>& StageData::MediumLayouts() { return Build().medium; }
const std::vector<WaveLayout>& StageData::HardLayouts() { return Build().hard; }
const std::vector<WaveLayout>& StageData::BossLayouts() { return Build().boss; }

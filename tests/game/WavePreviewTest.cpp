// The build phase's preview of the next wave is the very draw the wave makes: for every wave of
// a table of stages (bosses among them) the previewed enemies are the ones the wave then places,
// kind by kind and in order, and previewing does not change what the wave draws.
#include "BattleFixture.h"
#include "UI/WaveInfo.h"

namespace {

class WavePreviewTest : public BattleFixture {};

TEST_F(WavePreviewTest, ThePreviewIsTheWaveThatFollowsOnEveryWaveOfAStage) {
  for (int stage : {0, 3, 4, 9, 13, 14, 22}) {
    SCOPED_TRACE(testing::Message() << "stage " << stage);
    TearDown();
    SetUp();
    Player::SetStage(stage);
    Build();
    EnemyManager* enemies = EnemyManager::s_Instance;
    ASSERT_NE(enemies, nullptr);
    bool sawBoss = false;
    for (int wave = 0; wave < gm->CurrentStageData.Waves(); ++wave) {
      gm->Wave = wave;
      const std::vector<const EnemyData*> preview = enemies->PreviewWave();
      // Looking twice draws nothing: the second look is the same.
      ASSERT_EQ(enemies->PreviewWave(), preview);
      const size_t before = enemies->Enemies.size();
      enemies->GenerateWave();
      ASSERT_EQ(enemies->Enemies.size() - before, preview.size()) << "wave " << wave;
      for (size_t i = 0; i < preview.size(); ++i)
        EXPECT_EQ(enemies->Enemies[before + i]->Data.Type, preview[i]->Type) << "wave " << wave;
      const std::vector<WavePreview::Kind> kinds = WavePreview::Count(preview);
      int counted = 0;
      for (const WavePreview::Kind& k : kinds) {
        counted += k.Count;
        EXPECT_EQ(k.Boss, EnemyData::Find(k.Type)->IsBoss);
      }
      EXPECT_EQ(counted, int(preview.size()));
      const bool boss = gm->IsBossWave();
      sawBoss = sawBoss || boss;
      EXPECT_EQ(!kinds.empty() && kinds.front().Boss, boss)
          << "wave " << wave << ": the boss leads";
    }
    EXPECT_EQ(sawBoss, stage % 5 == 4) << "boss stages end with a boss wave";
  }
}

}  // namespace

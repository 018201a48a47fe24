/*
 * Writes the player's current values as one object through whichever DumpWriter the caller passes.
 * WriteProfile emits the single values, then the upgrade counters as an array, then one level per
 * piece type. DumpProfile runs it over a JSON writer and returns the result.
 */
#include "scenes/ProfileDump.h"

#include <algorithm>
#include <cstdio>

#include "BuildInfo.h"
#include "Game/PieceData.h"
#include "Managers/Player.h"
#include "engine/store/SettingsStore.h"

void WriteProfile(engine::DumpWriter& out) {
  engine::SettingsStore& store = engine::SettingsStore::Get();
  out.BeginObject();
  out.Field(Player::k_stageKey, Player::Stage())
      .Field(Player::k_gemsKey, Player::Gems())
      .Field(Player::k_stageRewardCollectedKey, Player::StageRewardCollected())
      .Field(Player::k_attackIncrementKey, Player::AttackIncrement())
      .Field(Player::k_healthIncrementKey, Player::HealthIncrement())
      .Field(Player::k_gemIncrementKey, Player::GemIncrement())
      .Field(Player::k_luckIncrementKey, Player::LuckIncrement())
      .Field(Player::k_maxMergeKey, Player::MaxMerge())
      .Field(Player::k_newUserKey, Player::NewUser())  // true: still a new player
      .Field(Player::k_newUserMenuKey, Player::NewUserMenu())
      // What BuildVersion reads, without storing the running version on a fresh install.
      .Field(Player::k_saveDataVersionKey,
             store.GetString(Player::k_saveDataVersionKey, FLEETFORGE_VERSION));
  out.Key(Player::k_upgradesKey);
  // The counters are written without names, so a reader can tell them apart only by their position
  // in Player::Upgrades().
  out.BeginArray();
  for (int counter : Player::Upgrades()) out.Value(counter);
  out.End();
  for (int i = 0; i < EnumCount<PieceType>(); ++i) {
    const auto type = static_cast<PieceType>(i);
    // Player::PieceLevelKey's name, put together without a string of its own.
    char key[64];
    const std::string_view name = ToString(type);
    // A string_view need not end in a null, so its size is passed as the precision.
    const int length =
        std::snprintf(key, sizeof key, "Player_%.*sLevel", int(name.size()), name.data());
    // snprintf returns the full length even when it cuts the text, so the length is capped at the
    // 63 characters that fit: a 60-character name gives 7 + 60 + 5 = 72, capped to 63.
    out.Field(std::string_view(key, size_t(std::min<int>(length, sizeof key - 1))),
              Player::GetPieceLevel(type));
  }
  out.End();
}

nlohmann::json DumpProfile() {
  nlohmann::json p;
  engine::JsonDumpWriter writer(p);
  WriteProfile(writer);
  return p;
}

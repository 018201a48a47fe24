#include "scenes/ProfileDump.h"

#include "BuildInfo.h"
#include "Game/PieceData.h"
#include "Managers/Player.h"
#include "engine/store/SettingsStore.h"

using nlohmann::json;

json DumpProfile() {
  engine::SettingsStore& store = engine::SettingsStore::Get();
  json p = {
      {Player::k_stageKey, Player::Stage()},
      {Player::k_gemsKey, Player::Gems()},
      {Player::k_stageRewardCollectedKey, Player::StageRewardCollected()},
      {Player::k_attackIncrementKey, Player::AttackIncrement()},
      {Player::k_healthIncrementKey, Player::HealthIncrement()},
      {Player::k_gemIncrementKey, Player::GemIncrement()},
      {Player::k_luckIncrementKey, Player::LuckIncrement()},
      {Player::k_maxMergeKey, Player::MaxMerge()},
      {Player::k_newUserKey, Player::NewUser()},  // true: still a new player
      {Player::k_newUserMenuKey, Player::NewUserMenu()},
      // What BuildVersion reads, without storing the running version on a fresh install.
      {Player::k_saveDataVersionKey,
       store.GetString(Player::k_saveDataVersionKey, FLEETFORGE_VERSION)},
  };
  json upgrades = json::array();
  for (int counter : Player::Upgrades()) upgrades.push_back(counter);
  p[Player::k_upgradesKey] = upgrades;
  for (int i = 0; i < EnumCount<PieceType>(); ++i) {
    const auto type = static_cast<PieceType>(i);
    p[Player::PieceLevelKey(type)] = Player::GetPieceLevel(type);
  }
  return p;
}

#include "devtools/SpendingRule.h"

#include <algorithm>
#include <tuple>

#include "Game/PieceData.h"
#include "Game/StageData.h"
#include "Managers/Player.h"
#include "UI/UpgradeLevelConfigs.h"
#include "engine/store/SettingsStore.h"

namespace tools {

namespace {

// The collection's order: ships, then crew, then weapons, each in catalogue order.
int FamilyRank(PieceSuperType t) {
  switch (t) {
    case PieceSuperType::Ship:
      return 0;
    case PieceSuperType::Crew:
      return 1;
    case PieceSuperType::Weapon:
      return 2;
    default:
      return -1;  // ammunition and food have no levels
  }
}

// A tree slot is bought on the current level while its counter is above the tree's level.
bool Bought(const Player::UpgradeCounters& counters, int slot) {
  return counters[size_t(slot)] > Player::UpgradeLevel();
}

}  // namespace

std::optional<Purchase> NextPurchase() {
  const int gems = Player::Gems();
  std::optional<Purchase> best;
  // Lower is better: price, then tree before card, then level, then collection order.
  std::tuple<int, int, int, int> bestKey{};
  auto offer = [&](const Purchase& p, std::tuple<int, int, int, int> key) {
    if (p.cost > gems || p.cost <= 0) return;
    if (!best || key < bestKey) {
      best = p;
      bestKey = key;
    }
  };
  const Player::UpgradeCounters counters = Player::Upgrades();
  const auto& dependencies = UpgradeLevelConfigs::DependenciesByIndex();
  for (int slot = 0; slot < Player::k_upgradeSlots; ++slot) {
    if (Bought(counters, slot)) continue;
    bool open = true;
    if (auto it = dependencies.find(slot); it != dependencies.end())
      for (int need : it->second) open = open && Bought(counters, need);
    if (!open) continue;
    const int cost = Player::GetUpgradeCost(slot);
    offer({Purchase::Kind::TreeSlot, slot, PieceType::Swordman, cost}, {cost, 0, 0, slot});
  }
  int order = 0;
  for (int family = 0; family < 3; ++family)
    for (const PieceData& p : PieceData::PieceList()) {
      if (FamilyRank(p.SuperType) != family) continue;
      ++order;
      if (p.StageUnlock > Player::Stage()) continue;
      const int level = Player::GetPieceLevel(p.Type);
      const int cost = Player::GetCollectionUpgradeCost(level + 1);
      offer({Purchase::Kind::Card, 0, p.Type, cost}, {cost, 1, level, order});
    }
  return best;
}

void Apply(const Purchase& p) {
  engine::SettingsStore::Batch purchase;  // the gems and what they buy, as one commit
  Player::AddGems(-p.cost);
  if (p.kind == Purchase::Kind::Card) {
    Player::SetPieceLevel(p.type, Player::GetPieceLevel(p.type) + 1);
    return;
  }
  // The slot's effect is read on the tree level it was bought on.
  const UpgradeType type =
      UpgradeLevelConfigs::GetLevelData(Player::UpgradeLevel())[size_t(p.slot)].Type;
  Player::Upgrade(p.slot);
  Player::AddUpgradeSteps(type);
}

int SpendAll() {
  int made = 0;
  while (auto p = NextPurchase()) {
    Apply(*p);
    ++made;
  }
  return made;
}

void PlayedProfile(int stage) {
  Player::SetNewUser(false);
  Player::SetNewUserMenu(false);
  for (int k = 0; k < stage; ++k) {
    Player::SetStage(k);
    const int waves = StageData::Stages().front().Waves();
    Player::AddGems(Player::GetStageReward(k, waves, waves - 1, true));
    Player::SetStage(k + 1);
    SpendAll();
  }
  Player::SetStage(stage);
  Player::SetStageRewardCollected(stage);
}

}  // namespace tools

/*
 * Keeps the player's saved progress in static caches over the settings store and turns it into
 * costs, rewards and world numbers. The int getters go through Read, which asks the store once and
 * then answers from memory; their setters go through Write, which updates both sides together. The
 * upgrade counters, the version text and the piece levels follow the same pattern with caches of
 * their own. After the store is replaced, ClearCache must run, or cached values of the old one
 * keep being returned.
 */
#include "Managers/Player.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>

#include "BuildInfo.h"
#include "Game/PieceData.h"
#include "engine/core/StateReset.h"
#include "engine/store/SettingsStore.h"

namespace {

engine::SettingsStore& Store() { return engine::SettingsStore::Get(); }

// Guards the index into s_pieceLevels, which has one entry per PieceType value; a number cast from
// outside the enum would otherwise reach past the array.
bool IsPieceType(PieceType type) {
  const int i = static_cast<int>(type);
  return i >= 0 && i < EnumCount<PieceType>();
}

// A decimal integer with optional surrounding spaces and sign; anything else is none.
std::optional<int> ParseDecimal(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  // from_chars takes a leading minus but not a plus, so one plus is dropped here: " +7 " gives 7,
  // while "++7" is none.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return std::nullopt;
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Rejects a number outside the int range and one with leftover text, such as "12x", where
  // parsing stops before the end.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

int Player::Read(CachedInt& cached) {
  if (!cached.value) cached.value = Store().GetInt(cached.key, 0);
  return *cached.value;
}

void Player::Write(CachedInt& cached, int value) {
  cached.value = value;
  Store().SetInt(cached.key, value);
}

int Player::Stage() { return Read(s_stage); }
void Player::SetStage(int value) { Write(s_stage, value); }
int Player::Gems() { return Read(s_gems); }
void Player::SetGems(int value) { Write(s_gems, value); }
void Player::AddGems(int amount) {
  // Added in 64 bits, because an int sum could overflow before the clamp sees it. A negative
  // amount lowers the balance, which isn't stopped at 0.
  const long long sum = static_cast<long long>(Gems()) + amount;
  SetGems(static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
}
void Player::AdvanceStage() {
  if (Stage() < INT_MAX) SetStage(Stage() + 1);
}
int Player::StageRewardCollected() { return Read(s_stageRewardCollected); }
void Player::SetStageRewardCollected(int value) { Write(s_stageRewardCollected, value); }
int Player::AttackIncrement() { return Read(s_attackIncrement); }
void Player::SetAttackIncrement(int value) { Write(s_attackIncrement, value); }
int Player::HealthIncrement() { return Read(s_healthIncrement); }
void Player::SetHealthIncrement(int value) { Write(s_healthIncrement, value); }
int Player::GemIncrement() { return Read(s_gemIncrement); }
void Player::SetGemIncrement(int value) { Write(s_gemIncrement, value); }
int Player::LuckIncrement() { return Read(s_luckIncrement); }
void Player::SetLuckIncrement(int value) { Write(s_luckIncrement, value); }

void Player::AddUpgradeSteps(UpgradeType type) {
  switch (type) {
    case UpgradeType::Attack:
      SetAttackIncrement(AttackIncrement() + 1);
      break;
    case UpgradeType::Health:
      SetHealthIncrement(HealthIncrement() + 1);
      break;
    case UpgradeType::Luck:
      SetLuckIncrement(LuckIncrement() + 1);
      break;
    case UpgradeType::GemBoost:
      SetGemIncrement(GemIncrement() + 1);
      break;
    case UpgradeType::AttackHealth:
      SetAttackIncrement(AttackIncrement() + 2);
      SetHealthIncrement(HealthIncrement() + 2);
      break;
    case UpgradeType::ShipAbility:
    case UpgradeType::NewUnlock:
      break;
  }
}
int Player::MaxMerge() { return Read(s_maxMerge); }
void Player::SetMaxMerge(int value) { Write(s_maxMerge, value); }

int Player::World() { return Stage() / 5; }

int Player::WorldType() {
  // The remainder takes the sign of the dividend in C++: stage -5 gives world -1 and remainder -1,
  // which becomes 2.
  const int m = World() % 3;
  return m < 0 ? m + 3 : m;
}

// Walks the text part by part; a part that fails to parse leaves its zero, so "3,x,2" reads as
// 3,0,2,0,0,0,0.
Player::UpgradeCounters Player::ParseUpgrades(const std::string& text) {
  UpgradeCounters counters{};
  std::string_view rest = text;
  for (int i = 0; i < k_upgradeSlots; ++i) {
    const size_t comma = rest.find(',');
    const std::string_view part = rest.substr(0, comma);
    if (const std::optional<int> v = ParseDecimal(part)) counters[i] = *v;
    if (comma == std::string_view::npos) break;  // fewer than seven parts: the rest stay 0
    rest.remove_prefix(comma + 1);
  }
  return counters;
}

Player::UpgradeCounters Player::Upgrades() {
  if (!s_upgrades) s_upgrades = ParseUpgrades(Store().GetString(k_upgradesKey, k_defaultUpgrades));
  return *s_upgrades;
}

void Player::SetUpgrades(const UpgradeCounters& value) {
  s_upgrades = value;
  std::string text;
  for (int i = 0; i < k_upgradeSlots; ++i) {
    if (i > 0) text += ',';
    text += std::to_string(value[i]);
  }
  Store().SetString(k_upgradesKey, text);
}

void Player::Upgrade(int slotIndex) {
  if (slotIndex < 0 || slotIndex >= k_upgradeSlots) return;
  UpgradeCounters copy = Upgrades();
  if (copy[slotIndex] < INT_MAX) copy[slotIndex] += 1;  // a stored absurd count cannot overflow
  SetUpgrades(copy);
}

int Player::UpgradeLevel() { return Upgrades()[6]; }
bool Player::HasCannonShipUpgrade() { return Upgrades()[4] > 0; }

bool Player::NewUser() { return !Store().HasKey(k_newUserKey); }
void Player::SetNewUser(bool) { Store().SetInt(k_newUserKey, 1); }
bool Player::NewUserMenu() { return !Store().HasKey(k_newUserMenuKey); }
void Player::SetNewUserMenu(bool) { Store().SetInt(k_newUserMenuKey, 1); }

// The first read also writes: it goes through SetBuildVersion, which stores the text again even
// when the key was already there.
std::string Player::BuildVersion() {
  if (!s_buildVersion) {
    SetBuildVersion(Store().GetString(k_saveDataVersionKey, FLEETFORGE_VERSION));
  }
  return *s_buildVersion;
}

void Player::SetBuildVersion(const std::string& value) {
  s_buildVersion = value;
  Store().SetString(k_saveDataVersionKey, value);
}

// The text from ToString is part of the saved key, so changing it would leave levels stored under
// the old key unread.
std::string Player::PieceLevelKey(PieceType type) {
  std::string key = "Player_";
  key += ToString(type);
  key += "Level";
  return key;
}

int Player::GetPieceLevel(PieceType type) {
  if (!IsPieceType(type)) return 0;
  std::optional<int>& cached = s_pieceLevels[static_cast<size_t>(type)];
  if (!cached) cached = Store().GetInt(PieceLevelKey(type), 0);
  return *cached;
}

void Player::SetPieceLevel(PieceType type, int value) {
  if (!IsPieceType(type)) return;
  s_pieceLevels[static_cast<size_t>(type)] = value;
  Store().SetInt(PieceLevelKey(type), value);
}

// Kinds still locked stay empty in the cache and are read from the store when GetPieceLevel first
// asks for them.
void Player::UpdatePieceLevels() {
  s_pieceLevels.fill(std::nullopt);
  const int stage = Stage();
  for (const PieceData& piece : PieceData::PieceList()) {
    if (piece.StageUnlock <= stage) GetPieceLevel(piece.Type);
  }
}

// Put back by every runtime, at its start and its end (engine/core/StateReset.h).
const engine::StateReset s_cacheReset{&Player::ClearCache};

void Player::ClearCache() {
  // A new CachedInt has to join this list, or it would keep its value from the old store.
  for (CachedInt* c : {&s_stage, &s_gems, &s_stageRewardCollected, &s_attackIncrement,
                       &s_healthIncrement, &s_gemIncrement, &s_luckIncrement, &s_maxMerge}) {
    c->value.reset();
  }
  s_upgrades.reset();
  s_buildVersion.reset();
  s_pieceLevels.fill(std::nullopt);
}

// Slot 4 at tree level 3 costs 30 x (0.5 x 3 + 1) = 75. A negative slot takes the base of 20.
int Player::GetUpgradeCost(int slot) {
  const float base = slot <= 3 ? 20.0f : (slot <= 5 ? 30.0f : 50.0f);
  return Arith::Ceiling(base * (0.5f * static_cast<float>(UpgradeLevel()) + 1.0f));
}

int Player::GetStageReward(int stage, int maxWave, int wave, bool win) {
  // At least one wave, so the division below is never by zero; with wave clamped to that count,
  // the fraction stays between 0 and 1.
  maxWave = std::max(maxWave, 1);
  const int w = std::clamp(wave, 0, maxWave);
  // The logarithm in double, the rest in single precision. A stage below 0 has no logarithm;
  // the result is then NaN or 0 and the floor below pays 1 gem.
  const float exponent =
      static_cast<float>(stage) + static_cast<float>(std::log2(static_cast<double>(stage) + 1.0));
  // Stage 0 has exponent 0 and a base of 12; stage 3 has 3 + log2(4) = 5, which gives about 21.1.
  const float base = Arith::Pow(1.12f, exponent) * 12.0f;
  // A win ignores the wave count. A loss after 5 of 10 waves pays 0.7 x 0.5^1.5, about 0.25 of the
  // base, which is 3 gems at stage 0 without gem steps.
  const float factor =
      win ? 1.0f : 0.7f * Arith::Pow(static_cast<float>(w) / static_cast<float>(maxWave), 1.5f);
  const float r = base * factor * (1.0f + 0.05f * static_cast<float>(GemIncrement()));
  const int gems = Arith::RoundHalfToEven(r);
  return gems < 2 ? 1 : gems;
}

int Player::GetCollectionUpgradeCost(int level) {
  return Arith::RoundHalfToEven(10.0f * Arith::Pow(1.18f, static_cast<float>(level)));
}

engine::Color Player::GetDamageColor(DamageType damageType) {
  switch (damageType) {
    case DamageType::Slash:
      return {0.956f, 0.27f, 0.89f, 1};
    case DamageType::Pierce:
      return {1.0f, 0.15f, 0.086f, 1};
    case DamageType::Explosive:
      return {0.87f, 0.733f, 0.086f, 1};
    default:
      return {1, 1, 1, 1};
  }
}

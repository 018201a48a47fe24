#pragma once
// GameManager drives one stage in the battle scene "Game". It alternates between a build phase
// (State Buy: buy, place and merge pieces) and a combat phase (State Combat: one wave), counts the
// waves, holds the stage's coins and the wave's ammunition, heals the fleet from the food pieces
// during combat, pays the coins between waves with a short timeline and ends the stage.
//
//   Wave   0-based index of the current wave; -1 before the first build phase.
//   Coins  the stage's balance (3 for a new player, 10 otherwise), never stored.
//   Ammo   ammunition left in this wave: 3 at every build phase, plus the ammunition pieces'
//          AmmoGen when the wave starts; weapon units take one per charge.
//
// Every frame of combat it checks the two endings: no ship afloat is a loss; no enemy left is a
// cleared wave. Both in one frame end the stage once, as a loss. The end of a stage opens the
// game-over screen (Gameover) one second later, on unscaled time.
//
// Scene references are set by the scene builders before the first frame; each may be null, and
// what needs a missing one is skipped.
#include <vector>

#include "Game/GameTypes.h"
#include "Game/StageData.h"
#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {
class Object;
class Slider;
class SpriteRenderer;
class UIImage;
class UIText;
}  // namespace engine

class BossBar;
class Gameover;
class Onboarding;
class Piece;
class PieceGrid;
class ShopPanel;

class GameManager : public engine::Component {
 public:
  static inline GameManager* s_Instance = nullptr;

  static constexpr int k_waveCoins = 10;  // paid after every cleared wave but the last
  static constexpr int k_waveAmmo = 3;    // granted at the start of every build phase
  static constexpr int k_newUserCoins = 3;
  static constexpr int k_startCoins = 10;
  static constexpr float k_endDelay = 1.0f;  // seconds (unscaled) before the game-over screen

  GameState State = GameState::Buy;
  int Wave = -1;
  int Coins = 0;
  int Ammo = 0;
  StageData CurrentStageData;
  OnboardingPhases onboardingPhase = OnboardingPhases::MoveShip;
  // Food pieces on the board; the board adds a food piece when placed and removes it when it
  // leaves the board.
  std::vector<Piece*> FoodPieces;

  // Scene references.
  engine::Template PersistentSetTemplate;  // the services that outlive scene changes
  PieceGrid* Grid = nullptr;
  ::Gameover* Gameover = nullptr;
  engine::UIImage* Background = nullptr;               // interface background, or
  engine::SpriteRenderer* BackgroundSprite = nullptr;  // a world background
  ::Onboarding* Onboarding = nullptr;
  engine::Object* TopPanel = nullptr;
  engine::UIText* WaveText = nullptr;
  engine::Slider* WaveSlider = nullptr;
  engine::UIText* CoinsText = nullptr;
  ::ShopPanel* ShopPanel = nullptr;
  engine::Object* AmmoParent = nullptr;
  engine::UIText* AmmoText = nullptr;
  engine::Object* FoodParent = nullptr;
  engine::UIImage* Food1FillImage = nullptr;
  engine::Object* AmmoLabel = nullptr;  // the board's ammunition income label (its container)
  engine::Object* CoinLabel = nullptr;  // the board's coin income label (its container)
  BossBar* BossHealthBar = nullptr;

  // The camera's orthographic size for the build phase: 0.5625 / aspect x 7 on screens as
  // narrow as 9:16 or narrower, 7 on wider ones (ViewFit x 7).
  float OrthoSize() const;
  static float ViewFit();
  // The stage has a boss and this is its last wave.
  bool IsBossWave() const;

  void InitBuy();
  // Starts a wave; the Battle button calls it before launching the ships.
  void InitCombat();
  // Coins += value (may be negative); the counter counts to the new total over 0.5 s.
  void UpdateCoins(int value);
  // Ammo += value; the counter counts over 0.5 s, white while Ammo > 0, red at 0.
  void UpdateAmmo(int value);
  void InitFoodBehaviour();
  void PrewarmDamageNumbers();
  void StopFoodBehaviour();
  // Whether the fleet can still hurt the enemy: a ship afloat carries a living crew unit, a
  // living weapon holding a charge (or with ammunition left to load one) or a side cannon. When
  // it cannot, food stops healing (the timer stops and hides at its next tick), so a wave that
  // nothing can win any more ends in the loss of the fleet instead of going on for ever.
  bool FleetCanStillDealDamage() const;

  // The first-run tutorial; all three do nothing for a returning player.
  void ExecuteOnboarding();
  void AdvanceOnboarding();
  void ExecuteAndAdvanceOnboarding();

  // The between-wave timeline (dead when none runs) and the food timer.
  const engine::Sequence& NextWaveSequence() const { return _nextWaveSequence; }
  const engine::Tween& FoodTween() const { return _foodTween; }
  int FoodLevels() const { return _foodLevels; }
  float FoodHealAmount() const { return _foodHealAmount; }
  // Whether the stage has ended and whether it was won (valid once ended).
  bool StageEnded() const { return _stageEnded; }
  bool StageWon() const { return _stageWon; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetCamera(float orthoSize);
  void RefreshWaveText();
  void FoodTick();
  void EndStage(bool win);
  void PlayNextWaveTimeline();
  void HideForNewUser();
  // The shop to fill: the wired one, else the scene's.
  ::ShopPanel* Shop() const;

  int _foodLevels = 0;        // sum of (Level + 1) over FoodPieces at combat start
  float _foodHealAmount = 0;  // percent of maximum health per tick
  engine::Tween _foodTween;
  engine::Sequence _nextWaveSequence;
  bool _stageEnded = false;
  bool _stageWon = false;
};

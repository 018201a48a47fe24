#include "Managers/GameManager.h"

#include <algorithm>
#include <set>
#include <string>

#include "Game/CombatShip.h"
#include "Game/Inventory.h"
#include "Game/Onboarding.h"
#include "Game/Piece.h"
#include "Game/PieceGrid.h"
#include "Game/ShipManager.h"
#include "Game/ShopPanel.h"
#include "Game/Troop.h"
#include "Managers/Atlas.h"
#include "Managers/EnemyManager.h"
#include "Managers/FXManager.h"
#include "Managers/Player.h"
#include "Managers/ProjectileManager.h"
#include "Managers/ResourcesManager.h"
#include "Managers/RewardManager.h"
#include "Managers/SoundManager.h"
#include "Managers/TroopManager.h"
#include "Managers/TutorialManager.h"
#include "Tools/AtlasPrewarm.h"
#include "UI/BossBar.h"
#include "UI/Gameover.h"
#include "Util/ExtensionTools.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiTweens.h"

using engine::Tweens;

namespace {

constexpr float k_counterTime = 0.5f;  // seconds a counter takes to reach its new value
constexpr float k_sliderTime = 0.3f;   // seconds of the wave bar's move (unscaled)
constexpr float k_boardScaleTime = 0.3f;
const engine::Vec3 k_wavePayoutPoint{0, -2, 0};

bool PersistentServicesComplete() {
  return SoundManager::s_Instance && ResourcesManager::s_Instance && FXManager::s_Instance &&
         RewardManager::s_Instance && TutorialManager::s_Instance;
}

// The counter counts from what it shows to the new total.
void ShowCount(engine::UIText* label, int value) {
  if (label) ExtensionTools::AnimateNumberLabel(value, label, k_counterTime);
}

void Hide(engine::Object* o) {
  if (o) o->SetActive(false);
}

template <class C>
void HideOwner(C* component) {
  if (component) component->GetObject()->SetActive(false);
}

}  // namespace

void GameManager::Awake() {
  s_Instance = this;
  if (!PersistentServicesComplete() && PersistentSetTemplate) {
    GetObject()->GetWorld().Instantiate(PersistentSetTemplate);
    if (SoundManager::s_Instance) SoundManager::s_Instance->PlayMusic(clips::Music, 0.1f);
  }
}

void GameManager::OnDestroy() {
  if (s_Instance == this) s_Instance = nullptr;
}

// How much taller than the 9:16 reference the build-phase view is: 0.5625 / aspect on screens
// narrower than 9:16 (the board keeps its width), and 1 on wider ones such as 4:3 tablets, where
// keeping the width would crop the top panel over the board (there the height is kept instead).
float GameManager::ViewFit() {
  engine::Camera* camera = engine::Camera::Main();
  const float aspect = camera ? camera->Aspect() : 0.5625f;
  return aspect > 0 ? std::max(1.0f, 0.5625f / aspect) : 1.0f;
}

float GameManager::OrthoSize() const { return ViewFit() * 7; }

void GameManager::SetCamera(float orthoSize) {
  if (engine::Camera* camera = engine::Camera::Main()) camera->orthographicSize = orthoSize;
}

bool GameManager::IsBossWave() const {
  return CurrentStageData.Boss() && Wave >= CurrentStageData.Waves() - 1;
}

void GameManager::RefreshWaveText() {
  if (WaveText)
    WaveText->SetText("Wave " + std::to_string(Wave + 1) + "/" +
                      std::to_string(CurrentStageData.Waves()));
}

void GameManager::Start() {
  SetCamera(OrthoSize());
  Inventory::s_PositionY = ViewFit() * -3.2f;
  if (BossHealthBar) BossHealthBar->Hide();
  Wave = -1;
  Coins = Player::NewUser() ? k_newUserCoins : k_startCoins;
  Ammo = 0;
  StopFoodBehaviour();
  if (CoinsText) CoinsText->SetText(std::to_string(Coins));
  if (WaveSlider) WaveSlider->SetValue(0);
  _foodLevels = 0;
  _foodHealAmount = 0;
  _stageEnded = false;
  // Difficulty comes from the player's stage through the enemies' stats; the layout is the
  // first row's.
  if (!StageData::Stages().empty()) CurrentStageData = StageData::Stages().front();
  RefreshWaveText();
  const std::string background =
      "background_upper_" + std::string(ToString(CurrentStageData.DayTime));
  if (Background) Background->sprite = Atlas::GetSprite("Background", background);
  if (BackgroundSprite) BackgroundSprite->sprite = Atlas::GetSprite("Background", background);
  FoodPieces.clear();

  if (Player::NewUser()) {
    onboardingPhase = OnboardingPhases::MoveShip;
    // The tutorial stage: two easy waves on an 8 x 8 morning board, after the intro popup.
    auto startTutorial = [this] {
      StageData tutorial;
      tutorial.GridSize = {8, 8};
      tutorial.DayTime = DayTime::morning;
      tutorial.EasyWaves = 2;
      tutorial.MediumWaves = 0;
      tutorial.HardWaves = 0;
      CurrentStageData = tutorial;
      if (Grid) Grid->Init(CurrentStageData);
      InitBuy();
    };
    if (Onboarding)
      Onboarding->Launch(startTutorial);
    else
      startTutorial();  // no popup in this scene: straight to the tutorial stage
  } else {
    if (Grid) Grid->Init(CurrentStageData);
    InitBuy();
  }

  // First frame: the shop's stock, and for a new player the controls hidden until the tutorial
  // shows them one by one.
  if (::ShopPanel* shop = Shop()) shop->Init();
  if (Player::NewUser()) HideForNewUser();
}

::ShopPanel* GameManager::Shop() const { return ShopPanel ? ShopPanel : ::ShopPanel::s_Instance; }

void GameManager::HideForNewUser() {
  Hide(TopPanel);
  if (Inventory* inventory = Inventory::s_Instance) {
    Hide(inventory->Sell);
    HideOwner(inventory->SummonButtonImage);
    HideOwner(inventory->BattleButtonImage);
  }
  if (::ShopPanel* shop = Shop()) {
    HideOwner(shop->RerollButton);
    HideOwner(shop->CloseButton);
  }
  Hide(AmmoLabel);
  Hide(CoinLabel);
}

void GameManager::InitBuy() {
  State = GameState::Buy;
  if (AmmoParent) AmmoParent->SetActive(false);
  Ammo = 0;
  Wave += 1;
  UpdateAmmo(k_waveAmmo);
  if (Grid) Grid->UpdateCoinAndAmmoLabels();
  RefreshWaveText();
  const int waves = CurrentStageData.Waves();
  if (WaveSlider)
    engine::UiTweens::Value(WaveSlider, waves > 0 ? float(Wave) / float(waves) : 0.0f, k_sliderTime)
        .SetUpdate(true);
  auto opened = [this] {
    if (Inventory::s_Instance) Inventory::s_Instance->Init();
    SetCamera(OrthoSize());
  };
  if (Grid) {
    Tweens::Scale(Grid->GetObject(), 1.0f, k_boardScaleTime).OnComplete(opened);
  } else {
    opened();
  }
}

void GameManager::InitCombat() {
  if (Player::NewUser() && TutorialManager::s_Instance) TutorialManager::s_Instance->Close();
  if (Grid && Grid->ShipCount() <= 3) SetCamera(OrthoSize() - 1);
  if (AmmoParent) AmmoParent->SetActive(true);
  State = GameState::Combat;
  _stageEnded = false;
  if (Grid) {
    // Each ammunition piece once, however many cells it covers.
    std::set<const Piece*> counted;
    for (const auto& column : Grid->Pieces)
      for (const Piece* piece : column)
        if (piece && piece->Data.SuperType == PieceSuperType::Ammo && counted.insert(piece).second)
          UpdateAmmo(piece->Data.AmmoGen());
  }
  if (EnemyManager::s_Instance) EnemyManager::s_Instance->GenerateWave();
  InitFoodBehaviour();
  // The shots' pictures are painted a few a frame while the fleet sails in, so the wave's first
  // shot finds its page ready instead of painting it then (the enemies' pages are painted as
  // they come into view). Once per scene: a painted page stays painted.
  AtlasPrewarm* warm = GetObject()->GetComponent<AtlasPrewarm>();
  if (!warm) warm = GetObject()->AddComponent<AtlasPrewarm>();
  warm->Add("Projectiles");
}

void GameManager::UpdateCoins(int value) {
  Coins += value;
  ShowCount(CoinsText, Coins);
}

void GameManager::UpdateAmmo(int value) {
  Ammo += value;
  ShowCount(AmmoText, Ammo);
  if (AmmoText) AmmoText->color = Ammo > 0 ? engine::Color{1, 1, 1, 1} : engine::Color{1, 0, 0, 1};
}

void GameManager::InitFoodBehaviour() {
  if (FoodPieces.empty()) return;
  if (FoodParent) FoodParent->SetActive(true);
  if (Food1FillImage) Food1FillImage->fillAmount = 0;
  _foodLevels = 0;
  for (const Piece* food : FoodPieces)
    if (food) _foodLevels += food->Data.Level + 1;
  const Piece* first = FoodPieces.front();
  if (!first) return;
  _foodHealAmount = float(first->Data.EffectValue) * float(_foodLevels);
  _foodTween.Kill();
  engine::UIImage* fill = Food1FillImage;
  _foodTween = Tweens::Float(0, 1, first->Data.GetShotCooldown(),
                             [fill](float v) {
                               if (fill) fill->fillAmount = v;
                             })
                   .SetLoops(-1, engine::LoopType::Restart)
                   .OnStepComplete([this] { FoodTick(); })
                   .SetLink(GetObject());
}

namespace {

// A food heal of `share` of `max`, no more than what is missing: health never passes its
// maximum while the bar already shows full. A fighter at full health is not healed at all (no
// green 0, no flash, no bar popping up).
float FoodHeal(float share, float health, float max) {
  return std::clamp(share * max, 0.0f, std::max(max - health, 0.0f));
}

}  // namespace

bool GameManager::FleetCanStillDealDamage() const {
  const ShipManager* ships = ShipManager::s_Instance;
  if (!ships) return false;
  for (const CombatShip* ship : ships->Ships) {
    if (!ship->IsAfloat()) continue;
    if (ship->HasSideCannon()) return true;
    for (const Troop* t : ship->Troops) {
      if (t->IsDead()) continue;
      if (t->IsCrew() || (t->IsWeapon() && (t->HasAmmo() || Ammo > 0))) return true;
    }
  }
  return false;
}

void GameManager::FoodTick() {
  // Nothing aboard can hurt the enemy any more: healing would only hold the wave open.
  if (!FleetCanStillDealDamage()) {
    StopFoodBehaviour();
    return;
  }
  const float share = _foodHealAmount / 100;
  if (TroopManager* troops = TroopManager::s_Instance)
    for (size_t i = 0; i < troops->Troops.size(); ++i) {
      Troop* t = troops->Troops[i];
      const float heal = FoodHeal(share, t->Health, t->PieceData.GetHealth(-1));
      if (heal > 0) t->TakeDamage(-heal, DamageType::None);
    }
  if (ShipManager* ships = ShipManager::s_Instance)
    for (size_t i = 0; i < ships->Ships.size(); ++i) {
      CombatShip* s = ships->Ships[i];
      const float heal = FoodHeal(share, s->Health, s->GetHealth());
      if (heal > 0) s->TakeDamage(-heal, DamageType::None);
    }
}

void GameManager::StopFoodBehaviour() {
  if (FoodParent) FoodParent->SetActive(false);
  _foodTween.Kill();
}

void GameManager::Update() {
  if (State != GameState::Combat) return;
  ShipManager* ships = ShipManager::s_Instance;
  const bool fleetLost = !ships || ships->AliveCount() == 0;
  if (fleetLost) {
    // A loss wins over a wave cleared in the same frame: the stage ends once.
    State = GameState::Gameover;
    SetCamera(OrthoSize());
    if (ProjectileManager::s_Instance) ProjectileManager::s_Instance->Clean();
    StopFoodBehaviour();
    EndStage(false);
    return;
  }
  if (EnemyManager* enemies = EnemyManager::s_Instance)
    if (!enemies->Enemies.empty()) return;

  State = GameState::Gameover;
  if (ProjectileManager::s_Instance) ProjectileManager::s_Instance->Clean();
  StopFoodBehaviour();
  if (Wave >= CurrentStageData.Waves() - 1) {
    if (WaveSlider) engine::UiTweens::Value(WaveSlider, 1, k_sliderTime).SetUpdate(true);
    EndStage(true);
    return;
  }
  PlayNextWaveTimeline();
}

void GameManager::PlayNextWaveTimeline() {
  _nextWaveSequence.Kill();
  // The coins fly to the counter: a new player, whose top panel the tutorial still hides, sees
  // it come before they do.
  if (Player::NewUser() && TopPanel) TopPanel->SetActive(true);
  std::vector<CombatShip*> goldShips;
  if (ShipManager* ships = ShipManager::s_Instance)
    for (CombatShip* ship : ships->Ships)
      if (ship->Type() == PieceType::gold_ship && ship->IsAfloat()) goldShips.push_back(ship);

  engine::Object* coins = CoinsText ? CoinsText->GetObject() : nullptr;
  _nextWaveSequence = Tweens::Sequence();
  engine::Sequence& s = _nextWaveSequence;
  s.AppendInterval(0.8f);
  if (!goldShips.empty()) {
    s.AppendInterval(0.8f);
    for (CombatShip* ship : goldShips) {
      const int pay = ship->Piece ? ship->Piece->Data.GoldCoinGen() : 0;
      s.Append(Tweens::Scale(ship->GetObject(), 1.3f, 0.2f)
                   .SetLoops(2, engine::LoopType::Yoyo)
                   .SetEase(engine::Ease::OutCubic));
      s.JoinCallback([ship, pay, coins] {
        const engine::Vec3 at = ship->GetObject()->Position();
        if (FXManager::s_Instance) FXManager::s_Instance->GoldFX(at);
        if (ResourcesManager::s_Instance)
          ResourcesManager::s_Instance->ShowCoinResources(pay, coins, at, 0.5f);
      });
      s.AppendInterval(0.4f);
      s.AppendCallback([this, pay] { UpdateCoins(pay); });
      s.AppendInterval(0.4f);
    }
  }
  s.AppendCallback([coins] {
    if (FXManager::s_Instance) FXManager::s_Instance->GoldFX(k_wavePayoutPoint);
    if (ResourcesManager::s_Instance)
      ResourcesManager::s_Instance->ShowCoinResources(k_waveCoins, coins, k_wavePayoutPoint, 1);
  });
  s.AppendInterval(0.4f);
  s.AppendCallback([this] { UpdateCoins(k_waveCoins); });
  s.AppendInterval(0.4f);
  s.AppendCallback([this] { InitBuy(); });
  s.SetLink(GetObject());
}

void GameManager::EndStage(bool win) {
  _stageEnded = true;
  _stageWon = win;
  // The ending's pictures are painted a few a frame during the delay, not all at once as the
  // screen opens (nor at loading, for the many runs that never get here).
  AtlasPrewarm* warm = GetObject()->GetComponent<AtlasPrewarm>();
  if (!warm) warm = GetObject()->AddComponent<AtlasPrewarm>();
  for (const char* picture : {win ? "gameover_win_header" : "gameover_lose_header",
                              win ? "gameover_win_image" : "gameover_lose_image", "gameover_glow"})
    warm->Add(std::string("UI/") + picture);
  ::Gameover* screen = Gameover;
  Tweens::DelayedCall(
      k_endDelay,
      [screen, win] {
        if (screen) screen->Open(win);
      },
      true)
      .SetLink(GetObject());
}

void GameManager::ExecuteOnboarding() {
  if (!Player::NewUser()) return;
  Onboarding::ExecuteStep(onboardingPhase);
}

void GameManager::AdvanceOnboarding() {
  if (!Player::NewUser()) return;
  onboardingPhase = static_cast<OnboardingPhases>(static_cast<int>(onboardingPhase) + 1);
}

void GameManager::ExecuteAndAdvanceOnboarding() {
  ExecuteOnboarding();
  AdvanceOnboarding();
}

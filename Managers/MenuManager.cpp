/*
 * Runs the menu scene: sets up its pages, switches between them, keeps the gem label and upgrade
 * arrows in step with the balance, and walks a new player through a first upgrade. Awake makes the
 * shared services if one is missing, so that Start can ask the reward chest whether the tutorial
 * must wait; Update then polls for the chest to close. Page changes go through ShowPage, except
 * the first, which Start assembles itself. The tutorial is a stored step that the tab handlers
 * test and advance, and each step locks controls that a later one must release.
 */
#include "Managers/MenuManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>

#include "Game/PieceData.h"
#include "Managers/CollectionManager.h"
#include "Managers/FXManager.h"
#include "Managers/Player.h"
#include "Managers/ResourcesManager.h"
#include "Managers/RewardManager.h"
#include "Managers/SoundManager.h"
#include "Managers/TutorialManager.h"
#include "Managers/UpgradeManager.h"
#include "UI/BottomTabButton.h"
#include "UI/CollectionCard.h"
#include "UI/LevelPathManager.h"
#include "UI/MenuPropManager.h"
#include "Util/ExtensionTools.h"
#include "engine/core/Object.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIText.h"

using namespace engine;

// The switch has no default, so a compiler with switch warnings can point out a Page value added
// without a name. The empty string is left for a number outside the enumeration.
const char* PageName(Page page) {
  switch (page) {
    case Page::None:
      return "None";
    case Page::Game:
      return "Game";
    case Page::Upgrade:
      return "Upgrade";
  }
  return "";
}

const char* TutorialMenuStepName(TutorialMenuStep step) {
  switch (step) {
    case TutorialMenuStep::FocusUpgrade:
      return "FocusUpgrade";
    case TutorialMenuStep::FocusUpgradeCard:
      return "FocusUpgradeCard";
    case TutorialMenuStep::FocusUpgradeButton:
      return "FocusUpgradeButton";
    case TutorialMenuStep::FocusCloseUpgrade:
      return "FocusCloseUpgrade";
    case TutorialMenuStep::FocusGame:
      return "FocusGame";
    case TutorialMenuStep::FocusPlay:
      return "FocusPlay";
  }
  return "";
}

namespace {

void PlayButtonSound() {
  if (SoundManager::s_Instance) SoundManager::s_Instance->Play(clips::ButtonPress, 1, 1);
}

// Accepts null, so callers can pass optional scene references without testing them.
void Show(Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

void EnableTab(BottomTabButton* tab, bool enabled) {
  if (tab && tab->Button) tab->Button->interactable = enabled;
}

}  // namespace

// Widened before the addition, because adding 1 to the largest int would overflow: 0 gives "Stage
// 1" and 2147483647 gives "Stage 2147483648".
std::string MenuManager::StageLabel(int storedStage) {
  return fmt::format("Stage {0}", static_cast<long long>(storedStage) + 1);
}

// The default of -1 lies below FocusUpgrade (0), so "nothing stored" compares as earlier than
// every step in StartTutorial.
int MenuManager::StoredTutorialStep() { return SettingsStore::Get().GetInt(k_tutorialStepKey, -1); }

void MenuManager::StoreTutorialStep(TutorialMenuStep step) {
  SettingsStore::Get().SetInt(k_tutorialStepKey, static_cast<int>(step));
}

void MenuManager::Awake() {
  s_Instance = this;
  const bool complete = SoundManager::s_Instance && ResourcesManager::s_Instance &&
                        FXManager::s_Instance && RewardManager::s_Instance &&
                        TutorialManager::s_Instance;
  // The music starts only on this path, so coming back to the menu with the services still alive
  // does not start it again.
  if (!complete && PersistentSetTemplate) {
    GetObject()->GetWorld().Instantiate(PersistentSetTemplate);
    if (SoundManager::s_Instance) SoundManager::s_Instance->PlayMusic(clips::Music, 0.1f);
  }
  // Only the height changes; the width set in the scene is kept. A Game page 1920 high gives a
  // blur 480 high.
  if (_seaBlur && _gameRectTransform) {
    Vec2 size = _seaBlur->SizeDelta();
    size.y = k_seaBlurShare * _gameRectTransform->Size().y;
    _seaBlur->SetSizeDelta(size);
  }
  if (_gemText) _gemText->SetText(std::to_string(Player::Gems()));
}

void MenuManager::OnDestroy() {
  // Awake of a newer menu may already have taken the pointer; clearing it without the test would
  // drop that live instance.
  if (s_Instance == this) s_Instance = nullptr;
}

void MenuManager::SetStageTexts() {
  if (WorldText) WorldText->SetText("GRAND LINE");
  if (StageText) StageText->SetText(StageLabel(Player::Stage()));
}

// ShowScreen and PressTab are called separately here instead of ShowPage, whose refresh would run
// UpdatePath on the level path; on this first showing the path gets Init instead.
void MenuManager::Start() {
  ShowScreen(Page::Game);
  if (Collection) Collection->Init();
  if (_levelPath) _levelPath->Init();
  if (_propManager) _propManager->RefreshProps();
  SetStageTexts();
  PressTab(Page::Game);
  ToggleUpgradeArrow();
  // The chest first, then the tutorial: both at once would lay the tutorial's text over the
  // chest and point its hand at a tab the chest covers.
  CheckRewards();
  if (Player::NewUserMenu() && Player::Stage() >= Player::MenuTutorialStage) {
    if (RewardManager::s_Instance && RewardManager::s_Instance->IsOpen())
      _tutorialWaiting = true;
    else
      StartTutorial();
  }
}

void MenuManager::Update() {
  if (!_tutorialWaiting) return;
  if (RewardManager::s_Instance && RewardManager::s_Instance->IsOpen()) return;
  // Cleared before the call so that the tutorial starts once and later frames leave at the first
  // test.
  _tutorialWaiting = false;
  StartTutorial();
}

// The spot counts only while it is active in the hierarchy, so a caller that changes page must
// show the new page first or the box lands at fallbackY.
void MenuManager::TutorialText(std::string_view text, TutorialSpot spot, float fallbackY) {
  TutorialManager* t = TutorialManager::s_Instance;
  if (!t) return;
  float y = fallbackY;
  RectTransform* place = TutorialSpots[static_cast<int>(spot)];
  if (place && t->canvasRectTransform && place->GetObject()->ActiveInHierarchy())
    y = TutorialManager::SwitchToRectTransform(place, t->canvasRectTransform).y;
  t->Text(text, y);
}

// ---- Pages.

void MenuManager::OnFightPressed() {
  PlayButtonSound();
  if (_tutorialRunning && TutorialStep == TutorialMenuStep::FocusPlay)
    if (TutorialManager* t = TutorialManager::s_Instance) {
      t->HideHand();
      t->HideCircle();
    }
  GetObject()->GetWorld().LoadScene("Game");
}

void MenuManager::OnUpgradePressed() {
  if (_page == Page::Upgrade) return;
  PlayButtonSound();
  if (_tutorialRunning && TutorialStep == TutorialMenuStep::FocusUpgrade) {
    // The step moves on before the page opens; the test after OpenUpgrade relies on it to place
    // the text and circle on the card.
    SetStep(TutorialMenuStep::FocusUpgradeCard);
    if (_upgradeTab) {
      _upgradeTab->HideTap();
      _upgradeTab->HideCircle();
    }
    // StartTutorial has already locked the game tab, so with this one locked too the player stays
    // on the upgrade page until FocusGameTab.
    EnableTab(_upgradeTab, false);
    Show(_gemCounter, true);
    // Scrolling is held so that the card cannot slide out from under the circle drawn at its
    // position.
    if (Collection && Collection->ScrollRect) Collection->ScrollRect->SetEnabled(false);
  } else if (_tutorialRunning && TutorialStep == TutorialMenuStep::FocusPlay) {
    if (TutorialManager* t = TutorialManager::s_Instance) {
      t->HideHand();
      t->HideCircle();
    }
  }
  OpenUpgrade();
  ToggleUpgradeArrow();
  // The card is placed once the page is shown, so the circle goes round it where it stands.
  if (_tutorialRunning && TutorialStep == TutorialMenuStep::FocusUpgradeCard)
    if (TutorialManager* t = TutorialManager::s_Instance) {
      TutorialText("Select your ship to upgrade it", TutorialSpot::UpgradePage, 700);
      if (CollectionCard* card = Collection ? Collection->FirstShipCard() : nullptr)
        if (card->Button) t->Circle(card->Button->WorldCenter());
    }
}

void MenuManager::OnGamePressed() {
  if (_page == Page::Game) return;
  PlayButtonSound();
  if (Collection) Collection->InternalCloseInfo();
  CloseTree();
  const bool toPlay = _tutorialRunning && TutorialStep == TutorialMenuStep::FocusGame;
  if (toPlay) {
    if (_gameTab) {
      _gameTab->HideTap();
      _gameTab->HideCircle();
    }
    EnableTab(_upgradeTab, true);
  }
  OpenGame();
  ToggleUpgradeArrow();
  // Comes after OpenGame, so the fight button's page is already showing when its centre is read
  // for the hand and the circle.
  if (toPlay) EnterFocusPlay();
}

// Built afresh on each call, so the rows carry the scene references as they are now, including
// null ones, which the callers test.
std::vector<MenuPage> MenuManager::Pages() const {
  return {
      {Page::Game, _gameRectTransform, _gameTab, &MenuManager::RefreshGamePage},
      {Page::Upgrade, _upgradeRectTransform, _upgradeTab, nullptr},
  };
}

void MenuManager::ShowScreen(Page page) {
  _page = page;
  const std::vector<MenuPage> pages = Pages();
  // The page's screen first, then the others hidden, in the list's order.
  for (const MenuPage& p : pages)
    if (p.page == page) Show(p.screen ? p.screen->GetObject() : nullptr, true);
  for (const MenuPage& p : pages)
    if (p.page != page) Show(p.screen ? p.screen->GetObject() : nullptr, false);
}

void MenuManager::PressTab(Page page) {
  for (const MenuPage& p : Pages())
    if (p.tab) p.tab->SetAsPressed(p.page == page);
}

void MenuManager::ShowPage(Page page) {
  ShowScreen(page);
  PressTab(page);
  // The refresh runs last, when the page's screen is already active.
  for (const MenuPage& p : Pages())
    if (p.page == page && p.onShown) (this->*p.onShown)();
}

void MenuManager::OpenUpgrade() { ShowPage(Page::Upgrade); }

void MenuManager::OpenGame() { ShowPage(Page::Game); }

void MenuManager::RefreshGamePage() {
  if (_levelPath) _levelPath->UpdatePath();
  if (_propManager) _propManager->RefreshProps();
  SetStageTexts();
}

void MenuManager::ToggleUpgradeArrow() {
  const bool can = Collection && Collection->CanBuyUpgrade();
  Show(_upgradeArrowUnpressed, can);
  Show(_upgradeArrowPressed, can);
}

void MenuManager::AddGems(int gems) {
  const int from = Player::Gems();
  // Summed in 64 bits and then clamped: 2147483600 + 100 would overflow an int, but here ends at
  // 2147483647.
  const long long sum = static_cast<long long>(from) + gems;
  const int to = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
  // Stored before the label moves: a second purchase during the count already sees the new
  // balance.
  Player::SetGems(to);
  if (_gemText) ExtensionTools::AnimateNumberLabel(from, to, _gemText, k_gemCount);
  // What the new balance affords shows at once.
  if (Collection) Collection->RefreshUpgradeArrows();
  ToggleUpgradeArrow();
}

void MenuManager::OpenTree() {
  if (!Tree) return;
  PlayButtonSound();
  if (Collection) Collection->InternalCloseInfo();
  Tree->GetObject()->SetActive(true);
  Tree->Init();
}

void MenuManager::CloseTree() {
  // Leaving early when the tree is already closed lets OnGamePressed call this every time without
  // a needless refresh.
  if (!Tree || !Tree->GetObject()->ActiveSelf()) return;
  Tree->GetObject()->SetActive(false);
  // Gems spent in the tree change which cards are affordable.
  if (Collection) Collection->RefreshUpgradeArrows();
  ToggleUpgradeArrow();
}

// ---- New pieces of the stage.

void MenuManager::CheckRewards() {
  const int stage = Player::Stage();
  if (stage == 0) return;
  std::vector<PieceType> kinds;
  for (const PieceData& d : PieceData::PieceList())
    if (d.StageUnlock == stage) kinds.push_back(d.Type);
  // With stage 3 and 2 collected, the chest opens and 3 is stored; on the next visit 3 >= 3 ends
  // here. A stage that unlocks nothing leaves the stored value alone.
  if (kinds.empty() || Player::StageRewardCollected() >= stage) return;
  // Stored before the chest opens, so leaving the game while it is open does not present the same
  // pieces again.
  Player::SetStageRewardCollected(stage);
  if (RewardManager::s_Instance) RewardManager::s_Instance->ShowRewards(kinds);
}

// ---- The menu tutorial.

void MenuManager::SetStep(TutorialMenuStep step) {
  TutorialStep = step;
  StoreTutorialStep(step);
}

void MenuManager::StartTutorial() {
  _tutorialRunning = true;
  // Past the purchase, the steps before it cannot be taken again (the gems are spent): go to
  // the fight button. So too when the first upgrade cannot be afforded.
  const int stored = StoredTutorialStep();
  CollectionCard* ship = Collection ? Collection->FirstShipCard() : nullptr;
  // The cost asked for is that of the next level: level 1 asks for 2. The cap keeps the argument
  // at 1000 or below, so level 1200 also asks for 1000.
  const bool affordable = ship && ship->Data &&
                          Player::Gems() >= Player::GetCollectionUpgradeCost(
                                                std::min(ship->Data->UpgradeLevel(), 999) + 1);
  // Stored values 3 to 5 jump to the fight button; -1 to 2 begin again at FocusUpgrade.
  if (stored >= static_cast<int>(TutorialMenuStep::FocusCloseUpgrade) || !affordable) {
    EnterFocusPlay();
    return;
  }
  SetStep(TutorialMenuStep::FocusUpgrade);
  Show(_settingsButton, false);
  Show(_gemCounter, true);  // the gems the text speaks of
  Show(_treeButton, false);
  EnableTab(_gameTab, false);
  Show(_playContainer, false);
  TutorialText("You've won some gems!\nLet's spend them to improve your fleet",
               TutorialSpot::GamePage, 500);
  if (_upgradeTab) {
    _upgradeTab->ShowTap();
    _upgradeTab->ShowCircle();
  }
}

void MenuManager::FocusGameTab() {
  // Does nothing outside this one step, so a call at any other time cannot move the tutorial.
  if (!_tutorialRunning || TutorialStep != TutorialMenuStep::FocusCloseUpgrade) return;
  SetStep(TutorialMenuStep::FocusGame);
  if (TutorialManager* t = TutorialManager::s_Instance) {
    t->HideCircle();
    TutorialText("Let's go back to the seas!", TutorialSpot::UpgradePage, 500);
  }
  Show(_settingsButton, true);
  // Only the game tab is released here; the upgrade tab stays locked until OnGamePressed handles
  // this step.
  EnableTab(_gameTab, true);
  if (_gameTab) {
    _gameTab->ShowTap();
    _gameTab->ShowCircle();
  }
  if (Collection) {
    // No further upgrade can be bought from here until EnterFocusPlay turns the button back on.
    if (Collection->UpgradeButton) Collection->UpgradeButton->interactable = false;
    if (Collection->ScrollRect) Collection->ScrollRect->SetEnabled(true);
  }
}

// Reached either from OnGamePressed or straight from StartTutorial, so it releases every control
// the earlier steps may have locked or hidden, whichever of them ran. A new step that locks
// something needs its release here.
void MenuManager::EnterFocusPlay() {
  SetStep(TutorialMenuStep::FocusPlay);
  Show(_settingsButton, true);
  Show(_gemCounter, true);
  Show(_treeButton, true);
  EnableTab(_gameTab, true);
  EnableTab(_upgradeTab, true);
  if (Collection) {
    if (Collection->UpgradeButton) Collection->UpgradeButton->interactable = true;
    if (Collection->CloseButton) Collection->CloseButton->interactable = true;
    if (Collection->ScrollRect) Collection->ScrollRect->SetEnabled(true);
  }
  Show(_playContainer, true);
  if (TutorialManager* t = TutorialManager::s_Instance) {
    t->HideText();
    if (_playButton) {
      const Vec3 p = _playButton->WorldCenter();
      // The hand sits a quarter unit right of and below the centre, while the circle stays on it:
      // a button at (0, -3) puts the hand at (0.25, -3.25).
      t->ShowHandTap({p.x + 0.25f, p.y - 0.25f, p.z});
      t->Circle(p);
    }
  }
  // Later visits no longer start the tutorial. _tutorialRunning stays true for this one, so the
  // tab and fight handlers can still remove the hand and circle.
  Player::SetNewUserMenu(false);
}

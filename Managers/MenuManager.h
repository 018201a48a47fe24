#pragma once
// MenuManager drives the "Menu" scene: its pages (Pages(): Game, the stage path and the fight
// button; Upgrade, the collection of piece cards and the way into the upgrade tree), each with
// its screen and its bottom tab, the gem counter, the drifting decorations, the one-time menu
// tutorial that teaches the first piece upgrade, and the check that presents the pieces newly
// unlocked at the current stage in the reward chest.
//
// The scene builder fills the references; the first frame sets the pages up. Gems are spent and
// earned only through AddGems, which stores the new balance at once and lets the label count.
//
// The menu tutorial runs while Player::NewUserMenu() holds and the player has passed stage
// MenuTutorialStage. Its progress is stored ("MENU_TUTORIAL_STEP") so that a player who leaves
// after buying the first upgrade is taken straight to the last step (the fight button) on the
// next visit instead of into steps that need gems already spent; before that purchase it starts
// again from the first step. A player who cannot afford the first upgrade at that point skips
// to the last step too, so the tutorial can never lock the menu. When the reward chest opens on
// the same visit, the chest comes first and the tutorial starts once it is closed.
#include <string>
#include <string_view>
#include <vector>

#include "Game/GameTypes.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

class BottomTabButton;
class CollectionManager;
class LevelPathManager;
class MenuPropManager;
class UpgradeManager;

namespace engine {
class Button;
class Object;
class RectTransform;
class UIText;
}  // namespace engine

enum class Page { None = 0, Game = 1, Upgrade = 2 };

class MenuManager;
// One page of the menu: its screen, its bottom tab, and what it refreshes each time it is shown
// (none: nothing). A new page is a Page value, its row in MenuManager::Pages(), its screen and
// tab in the scene (scenes/MenuScene.cpp) and its name in PageName.
struct MenuPage {
  Page page;
  engine::RectTransform* screen;
  BottomTabButton* tab;
  void (MenuManager::*onShown)();
};

// Where the menu tutorial's text box stands: a free place of each screen, clear of the titles
// and the buttons the steps point at (the scene marks each with an empty rectangle).
enum class TutorialSpot { GamePage = 0, UpgradePage = 1, InfoPanel = 2 };

enum class TutorialMenuStep {
  FocusUpgrade = 0,
  FocusUpgradeCard = 1,
  FocusUpgradeButton = 2,
  FocusCloseUpgrade = 3,
  FocusGame = 4,
  FocusPlay = 5,
};

class MenuManager : public engine::Component {
 public:
  static inline MenuManager* s_Instance = nullptr;

  static constexpr float k_gemCount = 0.5f;       // seconds the gem label counts
  static constexpr float k_seaBlurShare = 0.25f;  // of the Game page's height
  // The store key of the tutorial's progress: the last step reached, -1 when none.
  static constexpr const char* k_tutorialStepKey = "MENU_TUTORIAL_STEP";

  TutorialMenuStep TutorialStep = TutorialMenuStep::FocusUpgrade;
  Page _page = Page::None;

  // Scene references.
  engine::Template PersistentSetTemplate;  // the persistent set, made when missing
  engine::RectTransform* _gameRectTransform = nullptr;
  engine::RectTransform* _upgradeRectTransform = nullptr;
  engine::Object* _playContainer = nullptr;
  engine::Button* _playButton = nullptr;
  engine::RectTransform* _seaBlur = nullptr;
  engine::UIText* WorldText = nullptr;
  engine::UIText* StageText = nullptr;
  LevelPathManager* _levelPath = nullptr;
  MenuPropManager* _propManager = nullptr;
  CollectionManager* Collection = nullptr;
  UpgradeManager* Tree = nullptr;             // the upgrade tree screen
  engine::Object* _treeButton = nullptr;      // the upgrade page's way into the tree
  engine::Object* _settingsButton = nullptr;  // optional
  engine::Object* Settings = nullptr;         // the settings panel, optional
  engine::UIText* _gemText = nullptr;
  engine::Object* _gemCounter = nullptr;
  BottomTabButton* _gameTab = nullptr;
  BottomTabButton* _upgradeTab = nullptr;
  engine::Object* _upgradeArrowUnpressed = nullptr;
  engine::Object* _upgradeArrowPressed = nullptr;
  engine::RectTransform* TutorialSpots[3] = {};  // by TutorialSpot

  void OnFightPressed();
  void OnUpgradePressed();
  void OnGamePressed();
  // The pages, in the order of their tabs.
  std::vector<MenuPage> Pages() const;
  // Shows the page's screen and hides the others, presses its tab, refreshes it.
  void ShowPage(Page page);
  void OpenUpgrade();
  void OpenGame();
  void ToggleUpgradeArrow();
  // Adds (or, negative, spends) gems: stores the new balance now and counts the label to it
  // over 0.5 s. Callers test affordability first.
  void AddGems(int gems);
  void FocusGameTab();
  // The tutorial's text, its box centred on the spot (at `fallbackY` over the middle when the
  // scene has no such spot).
  void TutorialText(std::string_view text, TutorialSpot spot, float fallbackY);
  void CheckRewards();
  // The tree screen, from the upgrade page's control and its own close button.
  void OpenTree();
  void CloseTree();

  // Whether the menu tutorial is running in this visit.
  bool TutorialRunning() const { return _tutorialRunning; }
  // Whether the tutorial is due but waits for the reward chest to be closed first.
  bool TutorialWaiting() const { return _tutorialWaiting; }
  // The stored progress of the tutorial (-1: none).
  static int StoredTutorialStep();
  static void StoreTutorialStep(TutorialMenuStep step);
  // "Stage {n}" for a stored 0-based stage, with no overflow for any stored value.
  static std::string StageLabel(int storedStage);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void StartTutorial();
  void SetStep(TutorialMenuStep step);
  void EnterFocusPlay();
  void SetStageTexts();
  void ShowScreen(Page page);
  void PressTab(Page page);
  void RefreshGamePage();
  bool _tutorialRunning = false;
  bool _tutorialWaiting = false;
};

// Names of the enumerations, as the automation dump writes them.
const char* PageName(Page page);
const char* TutorialMenuStepName(TutorialMenuStep step);

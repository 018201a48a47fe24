#include "scenes/game/GameoverScene.h"

#include "Managers/Atlas.h"
#include "UI/Gameover.h"
#include "UI/GameoverConfetti.h"
#include "engine/automation/StateDump.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiBuilder.h"

using namespace engine;

namespace scenes {

namespace {

constexpr int k_gameoverCanvasOrder = 90;  // over the settings (80), under the tutorial (100)
constexpr int k_confettiPieces = 80;
constexpr Color k_veil = Color::Hex(0x0b1d33, 0);
constexpr Color k_gold = Color::Hex(0xffd35a);
constexpr Color k_cream = Color::Hex(0xfff6e2);

// A transparent picture that the screen fades in.
UIImage* Art(Object* parent, const char* name, Vec2 at, Vec2 size, const char* sprite) {
  UIImage* image =
      UiBuilder::AddImage(parent, name, Anchor::Center, at, size, Atlas::GetSprite("UI", sprite));
  image->preserveAspect = true;
  image->raycastTarget = false;
  image->color.a = 0;
  return image;
}

UIText* Label(Object* parent, const char* name, Vec2 at, Vec2 size, const char* text,
              float fontSize, Color color, float alpha = 0) {
  UIText* t = UiBuilder::AddText(parent, name, Anchor::Center, at, size, text, fontSize);
  t->outlineWidth = fontSize / 10;
  t->color = color;
  t->color.a = alpha;
  return t;
}

}  // namespace

GameoverSceneParts BuildGameover(World& world, Object* parent) {
  GameoverSceneParts parts;
  Object* root = world.Create("GameoverCanvas", parent);
  parts.canvas = root->AddComponent<Canvas>();
  parts.canvas->SetSortOrder(k_gameoverCanvasOrder);
  parts.canvas->planeDistance = 1;
  if (Camera* cam = Camera::Main()) parts.canvas->SetWorldCamera(cam);
  Gameover* g = root->AddComponent<Gameover>();
  parts.gameover = g;

  Object* screen =
      UiBuilder::AddElement(root, "GameoverScreen", Anchor::Stretch, {0, 0}, {0, 0})->GetObject();
  g->Screen = screen;
  parts.screen = screen;
  // The veil catches every tap, so nothing under the screen can be touched.
  g->_background =
      UiBuilder::AddImage(screen, "Background", Anchor::Stretch, {0, 0}, {0, 0}, nullptr, k_veil);

  // Win art and loss art share the places: banner, picture, line of text.
  g->_winHeader = Art(screen, "WinHeader", {0, 580}, {880, 232}, "gameover_win_header");
  g->_winImage = Art(screen, "WinImage", {0, 260}, {430, 430}, "gameover_win_image");
  UIText* winText = Label(screen, "WinText", {0, -10}, {860, 110}, "Stage cleared!", 72, k_cream);
  UIText* loseText =
      Label(screen, "LoseText", {0, -10}, {860, 110}, "Your fleet was sunk", 64, k_cream);
  for (UIText* line : {winText, loseText}) {  // a long line shrinks to stay clear of the edges
    line->autoSize = true;
    line->minSize = line->fontSize * 0.6f;
  }
  g->_winText = winText;
  g->_title = Art(screen, "LoseHeader", {0, 580}, {880, 232}, "gameover_lose_header");
  g->_extra1 = Art(screen, "LoseImage", {0, 260}, {430, 430}, "gameover_lose_image");
  g->_extra2 = loseText;

  // The reward: a label, the glow turning behind the gem, the gem and its number.
  g->_rewardText = Label(screen, "RewardText", {0, -130}, {700, 90}, "Reward", 60, k_gold);
  g->_glow = Art(screen, "Glow", {0, -300}, {560, 560}, "gameover_glow");
  g->_glow->color = Color::Hex(0xffe9a0, 0);
  g->_reward = Art(screen, "Reward", {0, -300}, {200, 200}, "icon_gem");
  g->_reward->color.a = 1;
  g->_reward->GetObject()->localScale = {0, 0, 1};
  g->_gemSprite = Atlas::GetSprite("UI", "icon_gem");
  g->_rewardQty =
      Label(screen, "RewardQty", {0, -490}, {500, 130}, "0", 120, k_gold, 1);  // clear of the gem
  g->_rewardQty->GetObject()->SetActive(false);
  // A piece's name and description: kept for rewards that are pieces, hidden for gems.
  g->_name = Label(screen, "Name", {0, -600}, {800, 80}, "", 54, k_cream, 1);
  UIImage* descriptionBG = UiBuilder::AddImage(screen, "DescriptionBG", Anchor::Center, {0, -700},
                                               {820, 140}, Atlas::GetSprite("UI", "panel"));
  descriptionBG->type = UIImage::Type::Sliced;
  descriptionBG->raycastTarget = false;
  g->_descriptionBG = descriptionBG->GetObject();
  g->_descriptionText =
      Label(g->_descriptionBG, "DescriptionText", {0, 0}, {760, 120}, "", 40, k_cream, 1);
  g->_name->GetObject()->SetActive(false);
  g->_descriptionBG->SetActive(false);

  // Confetti over the art, under the tap text.
  RectTransform* area = UiBuilder::AddElement(screen, "Confetti", Anchor::Stretch, {0, 0}, {0, 0});
  GameoverConfetti* confetti = area->GetObject()->AddComponent<GameoverConfetti>();
  confetti->Colors = {Color::Hex(0xffd35a), Color::Hex(0xe5513f), Color::Hex(0x3a9ce9),
                      Color::Hex(0x55c84a), Color::Hex(0xc03ad8), Color::Hex(0xfff4dc)};
  for (int i = 0; i < k_confettiPieces; ++i) {
    UIImage* piece = UiBuilder::AddImage(area->GetObject(), "Piece", Anchor::Center, {0, 0},
                                         {26, 40}, Atlas::GetSprite("UI", "confetti"));
    piece->raycastTarget = false;
    piece->GetObject()->SetActive(false);
    confetti->Pieces.push_back(piece);
  }
  g->_confetti = confetti;

  g->_tapText = Label(screen, "TapText", {0, -690}, {800, 100}, "Tap to continue", 62, k_cream);
  // The whole screen is the continue button, shown once the tap text has faded in.
  g->_continueButton = UiBuilder::AddButton(screen, "ContinueButton", Anchor::Stretch, {0, 0},
                                            {0, 0}, nullptr, [g] { g->OnButtonContinue(); });
  if (auto* hit = g->_continueButton->GetObject()->GetComponent<UIImage>())
    hit->color = Color::Clear();
  g->_continueButton->GetObject()->SetActive(false);

  screen->SetActive(false);
  return parts;
}

void InstallGameoverDump() {
  // The screens found are kept in a list that keeps its room from one dump to the next.
  StateDump::AddProvider([found = std::vector<Gameover*>()](DumpWriter& root) mutable {
    found.clear();
    if (World* w = World::Current()) w->FindComponents(found, true);
    const Gameover* g = found.empty() ? nullptr : found.front();
    root.Key("gameOver");
    root.BeginObject();
    root.Field("open", g && g->IsOpen())
        .Field("win", g && g->IsOpen() && g->Won())
        .Field("reward", g && g->IsOpen() ? g->Reward() : 0);
    root.End();
  });
}

}  // namespace scenes

#include "scenes/LoadingScene.h"

#include "Managers/Atlas.h"
#include "Managers/SplashManager.h"
#include "Tools/AtlasPrewarm.h"
#include "Util/MouseHandler.h"
#include "content/ArtStyle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiBuilder.h"
#include "scenes/PersistentSet.h"
#include "scenes/SceneKit.h"

using namespace engine;

namespace scenes {

namespace {
// Canvas units from the top edge (the canvas is 1920 tall at 9:16, about 1660 at 4:3).
constexpr float k_logoTop = 560;
constexpr float k_logoHeight = 627;
constexpr float k_barTop = k_logoTop + k_logoHeight + 140;  // the bar's top, under the title
constexpr Vec2 k_barSize{760, 86};
// The trough's inset as a share of the bar's height, as the Loading atlas paints the frame
// (0.16 of its height and 0.02 of its 0.62 units).
constexpr float k_barInsetShare = 0.16f + 0.02f / 0.62f;
}  // namespace

void BuildLoadingScene(World& world) {
  AddMainCamera(world, 7, Color::Hex(0x0b4f63));
  world.Create("MouseHandler")->AddComponent<MouseHandler>();  // the touch ripple
  EnsurePersistentSet(world, /*startMusic=*/false);            // the splash starts the music itself

  Canvas* canvas = AddCanvas(world, "LoadingCanvas", 0);
  Object* root = canvas->GetObject();
  UiBuilder::AddImage(root, "Background", Anchor::Stretch, {0, 0}, {0, 0},
                      Atlas::GetSprite("Loading", "loading_background"));
  UIImage* logo =
      UiBuilder::AddImage(root, "Logo", Anchor::Top, {0, -k_logoTop}, {900, k_logoHeight},
                          Atlas::GetSprite("Loading", "loading_logo"));
  logo->preserveAspect = true;

  // The bar and its percentage hang a fixed distance under the logo rather than from the bottom
  // edge, so a short 4:3 screen cannot bring them up over the title.
  // The fill runs inside the frame's trough (inset as the art paints it) and keeps its rounded
  // ends at every length: it is sliced, not stretched.
  UIImage* frame = UiBuilder::AddImage(root, "LoadingBar", Anchor::Top, {0, -k_barTop}, k_barSize,
                                       Atlas::GetSprite("Loading", "loading_bar_frame"));
  frame->type = UIImage::Type::Sliced;
  RectTransform* trough =
      UiBuilder::AddElement(frame->GetObject(), "Trough", Anchor::Stretch, {0, 0}, {0, 0});
  const float inset = k_barSize.y * k_barInsetShare;
  trough->SetOffsetMin({inset, inset});
  trough->SetOffsetMax({-inset, -inset});
  UIImage* fill = UiBuilder::AddImage(trough->GetObject(), "Fill", Anchor::Stretch, {0, 0}, {0, 0},
                                      Atlas::GetSprite("Loading", "loading_bar_fill"));
  fill->type = UIImage::Type::Sliced;
  Slider* bar = frame->GetObject()->AddComponent<Slider>();
  bar->SetFillRect(fill->GetRectTransform());
  bar->SetValue(0);
  UIText* label = UiBuilder::AddText(root, "LoadingText", Anchor::Top, {0, -k_barTop - 100},
                                     {500, 90}, "00%", 64);
  label->color = Color::White();
  label->outlineWidth = 6;

  Object* splash = world.Create("SplashManager");
  SplashManager* manager = splash->AddComponent<SplashManager>();
  manager->LoadingBar = bar;
  manager->LoadingText = label;
  // The next scene's pictures are painted while the bar fills: the battle's for a new player,
  // then the menu's.
  splash->AddComponent<AtlasPrewarm>()->atlases = {
      "UI",   "Pieces",    "Shop", "Background", "Background/background_upper_morning",
      "Menu", "Collection"};
}

}  // namespace scenes

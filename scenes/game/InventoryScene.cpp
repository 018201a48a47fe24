#include "scenes/game/InventoryScene.h"

#include <cmath>
#include <vector>

#include "Game/Inventory.h"
#include "Game/Piece.h"
#include "Managers/Atlas.h"
#include "Tools/SpriteHorizontalLayout2D.h"
#include "Tools/SpriteScrollRect2D.h"
#include "engine/automation/StateDump.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UiBuilder.h"

using namespace engine;

namespace scenes {

namespace {

// Layout of the holder, in its local space (world units at 9:16; the holder rests at y -3.2).
constexpr Vec3 k_backdropPosition = Inventory::k_backgroundRest;  // the strip's backdrop
constexpr Vec2 k_backdropSize{7.7f, 1.95f};                       // room for pieces two rows tall
// The window pieces in the strip are drawn through: inside the backdrop's rim sideways, from
// below the strip to well above it (two-row pieces and merge arrows stand above the strip).
constexpr Vec2 k_maskSize{k_backdropSize.x - 0.42f, 4.2f};
constexpr float k_maskRaise = 1.1f;             // the window's middle above the backdrop's
constexpr Vec3 k_sellAnchor{-2.85f, -2.0f, 0};  // the sell button's parent (bottom-left corner)
constexpr Vec2 k_sellSize{1.8f, 1.25f};
// SHOP and BATTLE side by side, centred together under the strip (0.3 apart), so neither comes
// near a side of the screen where a phone's corners round off.
constexpr Vec2 k_shopSize{2.3f, 1.05f};
constexpr Vec2 k_battleSize{2.6f, 1.05f};
constexpr float k_buttonGap = 0.3f;
constexpr float k_buttonRowLeft = -(k_shopSize.x + k_buttonGap + k_battleSize.x) * 0.5f;
constexpr Vec3 k_shopPosition{k_buttonRowLeft + k_shopSize.x * 0.5f, -2.45f, 0};
constexpr Vec3 k_battlePosition{-k_buttonRowLeft - k_battleSize.x * 0.5f, -2.45f, 0};
constexpr Vec2 k_veilSize{16, 28};  // covers the tallest and the widest screens
constexpr Color k_veilColor{0.02f, 0.09f, 0.14f, 0};
constexpr float k_veilStrength = 0.55f;  // the veil's own opacity under its faded alpha
constexpr int k_inventoryLayer = 10;     // hit layer "Inventory"
constexpr int k_canvasOrder = 1;         // the tap targets' canvas: above a background canvas

SpriteRenderer* AddSprite(Object* o, const char* atlas, const char* name, const char* layer,
                          int order) {
  auto* r = o->AddComponent<SpriteRenderer>(Atlas::GetSprite(atlas, name));
  r->SetSortingLayer(layer);
  r->sortingOrder = order;
  return r;
}

SpriteRenderer* AddSliced(Object* o, const char* atlas, const char* name, Vec2 size,
                          const char* layer, int order) {
  SpriteRenderer* r = AddSprite(o, atlas, name, layer, order);
  r->drawMode = SpriteRenderer::DrawMode::Sliced;
  r->size = size;
  return r;
}

TextRenderer* AddLabel(World& world, Object* parent, const char* name, const std::string& text,
                       float size, Vec2 box, int order) {
  Object* o = world.Create(name, parent);
  auto* label = o->AddComponent<TextRenderer>();
  label->text = text;
  label->fontSize = size;
  label->outlineWidth = size * 0.12f;
  label->boxSize = box;
  label->autoSize = true;
  label->minSize = size * 0.5f;
  label->SetSortingLayer("Board");
  label->sortingOrder = order;
  return label;
}

// Keeps each invisible tap target over its world button: the same screen rectangle, shown
// only while the world button is shown and on screen. Runs after the animations of the frame,
// so the next frame's taps meet the buttons where they are drawn.
class WorldButtonLinks : public Component {
 public:
  struct Link {
    SpriteRenderer* target;
    RectTransform* element;
    bool (*offered)() = nullptr;  // besides being shown on screen; null: always
  };
  std::vector<Link> links;

  void LateUpdate() override {
    Camera* cam = Camera::Main();
    if (!cam) return;
    const Rect screen{0, 0, float(Screen::width), float(Screen::height)};
    for (const Link& l : links) {
      Object* target = l.target->GetObject();
      const Rect wb = l.target->WorldBounds();
      const Vec2 a = cam->WorldToScreenPoint({wb.x, wb.y, 0});
      const Vec2 b = cam->WorldToScreenPoint({wb.x + wb.width, wb.y + wb.height, 0});
      const Rect px{std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fabs(b.x - a.x),
                    std::fabs(b.y - a.y)};
      const bool onScreen = px.x < screen.width && px.y < screen.height && px.x + px.width > 0 &&
                            px.y + px.height > 0;
      const bool shown = target->ActiveInHierarchy() && l.target->Enabled() && onScreen &&
                         (!l.offered || l.offered());
      Object* element = l.element->GetObject();
      if (element->ActiveSelf() != shown) element->SetActive(shown);
      if (shown) l.element->SetAnchorsToScreenRect(px);
    }
  }
};

Button* AddTapTarget(Object* canvas, const char* name, std::function<void()> onClick) {
  Button* button = UiBuilder::AddButton(canvas, name, Anchor::Center, {0, 0}, {100, 100}, nullptr,
                                        std::move(onClick));
  if (auto* image = button->GetObject()->GetComponent<UIImage>()) image->color = Color::Clear();
  button->transition = Button::Transition::None;
  button->scaleOnPress = false;
  auto* rect = button->GetObject()->GetComponent<RectTransform>();
  rect->SetSizeDelta({0, 0});
  rect->SetAnchoredPosition({0, 0});
  return button;
}

}  // namespace

InventorySceneParts BuildInventory(World& world, Object* parent) {
  InventorySceneParts parts;

  // The veil behind the board, over the sea: it dims the water while the player builds.
  Object* veil = world.Create("InventoryVeil", parent);
  veil->localPosition = {0, 0, 0};
  parts.veil = AddSliced(veil, "Background", "white", k_veilSize, "Background", 100);
  parts.veil->color = k_veilColor;
  parts.veil->SetFloat(SpriteRenderer::k_alpha, k_veilStrength);

  Object* holder = world.Create("Inventory", parent);
  holder->localPosition = {0, Inventory::s_PositionY, 0};
  parts.holder = holder;
  auto* inventory = holder->AddComponent<Inventory>();
  parts.inventory = inventory;
  inventory->_blackBackgrtound = parts.veil;

  // The strip's backdrop: hidden until the first build phase opens it.
  Object* backdrop = world.Create("StripBackground", holder);
  backdrop->localPosition = k_backdropPosition;
  parts.background =
      AddSliced(backdrop, "Background", "inventory_strip", k_backdropSize, "Board", 0);
  parts.background->color = Color::Clear();
  backdrop->SetActive(false);
  inventory->_background = parts.background;
  inventory->_inventoryWidget = backdrop;

  // The row of waiting pieces and its scroller. The scroll area lies under the pieces (lower
  // z), so a press on a piece lifts the piece and a press between pieces scrolls the row.
  Object* strip = world.Create("Strip", holder);
  parts.strip = strip;
  auto* layout = strip->AddComponent<SpriteHorizontalLayout2D>();
  layout->alignment = SpriteHorizontalLayout2D::Alignment::Center;
  layout->fitWidth = k_maskSize.x - 0.3f;  // a three-row ship or a long row shrinks to hold
  // Inside the frame (its wood is about 0.2 units deep at each edge), with a little air: a
  // two-row piece shrinks a little rather than touch the strip's top frame.
  layout->fitHeight = k_backdropSize.y - 0.56f;
  layout->rowY = k_backdropPosition.y;  // the row across the strip's middle
  parts.layout = layout;
  inventory->ShopContainer = strip;
  inventory->Layout = layout;

  // The strip's window: its inner width, and tall enough for two-row pieces and their merge
  // arrows above the strip.
  Object* window = world.Create("StripMask", holder);
  window->localPosition = {k_backdropPosition.x, k_backdropPosition.y + k_maskRaise, 0};
  auto* mask = window->AddComponent<SpriteMask>();
  mask->sprite = Atlas::GetSprite("Background", "white");
  if (mask->sprite && mask->sprite->pixelsPerUnit > 0) {
    const float w = float(mask->sprite->rect.w) / mask->sprite->pixelsPerUnit;
    const float h = float(mask->sprite->rect.h) / mask->sprite->pixelsPerUnit;
    window->localScale = {k_maskSize.x / w, k_maskSize.y / h, 1};
  }
  inventory->StripMask = mask;

  Object* scrollArea = world.Create("StripScrollArea", holder);
  scrollArea->localPosition = {k_backdropPosition.x, k_backdropPosition.y, -0.5f};
  auto* scrollCollider = scrollArea->AddComponent<BoxCollider2D>();
  scrollCollider->size = k_backdropSize;
  scrollCollider->layer = k_inventoryLayer;
  auto* scroller = scrollArea->AddComponent<SpriteScrollRect2D>();
  scroller->content = strip;
  scroller->_layout = layout;
  scroller->_collider = scrollCollider;
  scroller->clamp = true;
  parts.scroller = scroller;

  // The sell button: a drop target in the bottom-left corner, below the screen until a drag
  // offers it.
  Object* sellAnchor = world.Create("SellAnchor", holder);
  sellAnchor->localPosition = k_sellAnchor;
  Object* sell = world.Create("SellButton", sellAnchor);
  sell->localPosition = {0, Inventory::k_sellHiddenY, 0};
  inventory->Sell = sell;
  inventory->SellImage = AddSliced(sell, "UI", "button_red", k_sellSize, "Board", 40);
  inventory->SellImage->color = Color::White().WithAlpha(0);
  // The price stands over everything, the dragged piece too: the player reads what the drop
  // earns while the piece hovers over the button.
  TextRenderer* sellText =
      AddLabel(world, sell, "SellText", "", 0.36f, {k_sellSize.x - 0.2f, k_sellSize.y - 0.15f}, 41);
  sellText->SetSortingLayer("Overlay");
  sellText->sprites = {Atlas::GetSprite("UI", "icon_gem"), Atlas::GetSprite("UI", "icon_coin")};
  inventory->SellText = sellText;
  parts.sellArea = sell;

  // The shop (summon) button and the Battle button.
  Object* shop = world.Create("ShopButtonImage", holder);
  shop->localPosition = k_shopPosition;
  inventory->SummonButtonImage = AddSliced(shop, "UI", "button_yellow", k_shopSize, "Board", 40);
  inventory->_summonButtonImage = shop;
  AddLabel(world, shop, "Label", "SHOP", 0.5f, {k_shopSize.x - 0.3f, 0.7f}, 41)->color =
      Color::White();
  parts.shopButton = shop;

  Object* battle = world.Create("BattleButtonImage", holder);
  battle->localPosition = k_battlePosition;
  inventory->BattleButtonImage = AddSliced(battle, "UI", "button_green", k_battleSize, "Board", 40);
  inventory->BattleButtonImage->color = Inventory::k_grey;
  AddLabel(world, battle, "Label", "BATTLE", 0.5f, {k_battleSize.x - 0.3f, 0.7f}, 41);
  parts.battleButton = battle;

  // The tap targets, on their own canvas (a canvas belongs on a root object).
  Canvas* canvas = UiBuilder::AddCanvas(world, "InventoryButtons", k_canvasOrder);
  parts.canvas = canvas;
  Object* canvasObject = canvas->GetObject();
  parts.shopButtonWidget = AddTapTarget(canvasObject, "ShopButton", [] {
    if (Inventory::s_Instance) Inventory::s_Instance->OpenShop();
  });
  parts.battleButtonWidget = AddTapTarget(canvasObject, "BattleButton", [] {
    if (Inventory::s_Instance) Inventory::s_Instance->Battle();
  });
  auto* links = canvasObject->AddComponent<WorldButtonLinks>();
  links->links = {
      {inventory->SummonButtonImage,
       parts.shopButtonWidget->GetObject()->GetComponent<RectTransform>()},
      {inventory->BattleButtonImage,
       parts.battleButtonWidget->GetObject()->GetComponent<RectTransform>(),
       [] { return Inventory::s_Instance && Inventory::s_Instance->BuildPhaseOpen(); }},
  };
  return parts;
}

void InstallInventoryDump() {
  StateDump::AddProvider([](DumpWriter& root) {
    Inventory* inventory = Inventory::s_Instance;
    if (!inventory) {
      root.Field("inventory", nullptr).Field("sell", nullptr).Field("strip", nullptr);
      return;
    }
    auto round2 = [](float v) { return StateDump::Round(double(v), 2); };
    root.Key("inventory");
    root.BeginArray();
    for (const Piece* p : inventory->ShopList) {
      if (!p) continue;
      const Vec3 w = p->GetObject()->Position();
      root.BeginObject();
      root.Field("id", p->Id).Field("Type", ToString(p->Type)).Field("Level", p->Data.Level);
      root.Key("world");
      root.Values(round2(w.x), round2(w.y));
      root.End();
    }
    root.End();
    // The sell corner's button, offered while a sellable piece is dragged: shown once it has
    // faded more than half in, with its label ("SELL\n{value}<sprite=1>").
    root.Key("sell");
    root.BeginObject();
    root.Field("shown", inventory->SellImage && inventory->SellImage->color.a >= 0.5f)
        .Field("text", inventory->SellText ? std::string_view(inventory->SellText->text) : "");
    if (inventory->Sell) {
      const Vec3 w = inventory->Sell->Position();
      root.Key("world");
      root.Values(round2(w.x), round2(w.y));
    }
    root.End();
    // The strip's fill in footprint columns against its capacity for drops, and whether its
    // backdrop is flashing the red "full" warning right now.
    root.Key("strip");
    root.BeginObject();
    root.Field("columns", inventory->CurrentInventorySize())
        .Field("capacity", Inventory::k_maxShopSize)
        .Field("warning", inventory->_background && inventory->_background->color.g < 0.95f);
    root.End();
  });
}

}  // namespace scenes

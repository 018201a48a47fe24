#include "scenes/game/ShopScene.h"

#include <string>

#include "Game/ShopItem.h"
#include "Game/ShopPanel.h"
#include "Managers/Atlas.h"
#include "engine/automation/StateDump.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiBuilder.h"

using namespace engine;

namespace scenes {

namespace {

// Canvas units of the 1080 x 1920 reference. The canvas shows sprites at their world size: the
// battle camera shows 14 units over the 1920 of the screen's height.
constexpr float k_canvasUnitsPerWorldUnit = 1920.0f / 14.0f;

constexpr Color k_veil{0.02f, 0.07f, 0.13f, 0.72f};
constexpr Color k_darkText{0.11f, 0.16f, 0.29f, 1};
constexpr Color k_rarityPlate{0.11f, 0.16f, 0.29f, 0.92f};  // behind the rarity's name
constexpr Color k_cream{1.0f, 0.96f, 0.86f, 1};

// The body: 960 wide (it must fit the narrower canvas of a 20:9 phone), over the strip and its
// buttons, its bottom edge above the battle's settings gear (112 units high, its bottom 80 over
// the screen's bottom: SettingsScene), so the gear stays clear of the panel at every shape. The
// body holds the offers and, on its bottom edge, the reroll: no band of it is left empty.
constexpr Vec2 k_bodySize{960, 520};
constexpr float k_bodyBottom = 214;
constexpr Vec2 k_offerSize{212, 318};
constexpr float k_offerPitch = 232;
constexpr float k_offerRowY = k_bodyBottom + 260;  // offer centres above the screen's bottom
constexpr float k_cardBottom = k_bodyBottom + k_bodySize.y + 76;  // clear of the header
constexpr float k_footprintWidth = 190;  // the info card's shape diagram, beside the picture
constexpr int k_footprintCells = 24;     // cell pictures: the largest hull with its deck places

UIText* AddLabel(Object* parent, const std::string& name, Anchor anchor, Vec2 pos, Vec2 size,
                 const std::string& text, float fontSize, Color color = Color::White(),
                 bool outline = true) {
  UIText* t = UiBuilder::AddText(parent, name, anchor, pos, size, text, fontSize);
  t->color = color;
  if (outline) t->outlineWidth = fontSize * 0.09f;
  t->autoSize = true;
  t->minSize = fontSize * 0.5f;
  return t;
}

UIImage* AddPicture(Object* parent, const std::string& name, Anchor anchor, Vec2 pos, Vec2 size,
                    SpriteRef sprite, bool catchesPointer = false) {
  UIImage* image = UiBuilder::AddImage(parent, name, anchor, pos, size, std::move(sprite));
  image->raycastTarget = catchesPointer;
  return image;
}

// Moves an element's pivot to its centre without moving it, so that scale animations grow it
// from the middle.
void CentrePivot(RectTransform* rt) {
  const Vec2 size = rt->Size();
  const Vec2 pivot = rt->Pivot();
  const Vec2 pos = rt->AnchoredPosition();
  rt->SetPivot({0.5f, 0.5f});
  rt->SetAnchoredPosition({pos.x + (0.5f - pivot.x) * size.x, pos.y + (0.5f - pivot.y) * size.y});
}

// The padlock shown over a price's coin while the coins do not reach it (hidden at first).
Object* AddPriceLock(Object* parent, Anchor anchor, Vec2 pos, float size) {
  Object* lock = AddPicture(parent, "Locked", anchor, pos, {size, size},
                            Atlas::GetSprite("Shop", "shop_price_locked"))
                     ->GetObject();
  lock->SetActive(false);
  return lock;
}

// A price: a coin and the number, and the padlock over the coin. Returns the number's label.
UIText* AddPrice(Object* parent, const std::string& name, Anchor anchor, Vec2 pos, float height,
                 const std::string& text, Object** lock) {
  Object* holder =
      UiBuilder::AddElement(parent, name, anchor, pos, {height * 2.4f, height})->GetObject();
  AddPicture(holder, "Coin", Anchor::Left, {0, 0}, {height, height},
             Atlas::GetSprite("UI", "icon_coin"));
  UIText* label = AddLabel(holder, "Cost", Anchor::Right, {0, 0}, {height * 1.35f, height}, text,
                           height * 0.8f);
  *lock = AddPriceLock(holder, Anchor::Left, {0, 0}, height);
  return label;
}

// One offer: container with glows, piece pictures, family badge, price tag, sold-out stamp.
ShopItem* BuildOffer(Object* body, int slot) {
  const float x = (slot - 1.5f) * k_offerPitch;
  Button* button =
      UiBuilder::AddButton(body, "ShopItem" + std::to_string(slot), Anchor::Bottom,
                           {x, k_offerRowY - k_bodyBottom - k_offerSize.y * 0.5f}, k_offerSize,
                           Atlas::GetSprite("Shop", "shop_item_container"));
  CentrePivot(button->GetObject()->GetComponent<RectTransform>());
  auto* frame = button->GetObject()->GetComponent<UIImage>();
  frame->type = UIImage::Type::Sliced;
  Object* o = button->GetObject();
  ShopItem* item = o->AddComponent<ShopItem>();

  // The glows stand well out past the picture's 176-unit box: drawn at a fraction of their
  // colour's alpha, only the part the picture leaves uncovered shows the offer's rarity.
  item->_rarityGlow1 = AddPicture(o, "RarityGlow1", Anchor::Center, {0, 30}, {250, 250},
                                  Atlas::GetSprite("Shop", "shop_rarity_glow_00"));
  item->_rarityGlow2 = AddPicture(o, "RarityGlow2", Anchor::Center, {0, 30}, {290, 290},
                                  Atlas::GetSprite("Shop", "shop_rarity_glow_01"));
  item->_pieceContainer =
      UiBuilder::AddElement(o, "PieceContainer", Anchor::Center, {0, 30}, {176, 176})->GetObject();
  item->_pieceBackground =
      AddPicture(item->_pieceContainer, "Base", Anchor::Center, {0, 0}, {100, 100}, nullptr);
  item->_pieceImage =
      AddPicture(item->_pieceContainer, "Piece", Anchor::Center, {0, 0}, {100, 100}, nullptr);
  item->_familyIcon = AddPicture(o, "FamilyIcon", Anchor::TopLeft, {-10, 12}, {70, 70},
                                 Atlas::GetSprite("Shop", "family_Crew"));

  // The tag carries its own coin at its left end; the number sits beside it.
  UIImage* tag = AddPicture(o, "CostTag", Anchor::Bottom, {0, 16}, {150, 58},
                            Atlas::GetSprite("Shop", "shop_cost_tag"));
  tag->type = UIImage::Type::Sliced;
  item->_costImage = tag->GetObject();
  item->_costText = AddLabel(item->_costImage, "Price", Anchor::Stretch, {0, 0}, {0, 0}, "3", 46);
  engine::RectTransform* priceRect = item->_costText->GetRectTransform();
  priceRect->SetOffsetMin({58, 2});
  priceRect->SetOffsetMax({-8, 0});
  item->_costLock = AddPriceLock(item->_costImage, Anchor::Left, {4, 1}, 52);

  item->_soldOutImage = AddPicture(o, "SoldOut", Anchor::Center, {0, 0}, {196, 130},
                                   Atlas::GetSprite("Shop", "shop_sold_out"))
                            ->GetObject();
  item->_soldOutImage->SetActive(false);
  button->AddListener([item] { item->ShowInfo(); });
  return item;
}

// One info card over the body: name, family and damage badges, the picture, type and rarity,
// the three stats, the description and the buy button with the price.
void BuildInfoCard(Object* panel, ShopItem* item) {
  UIImage* card = AddPicture(panel, "InfoCard" + item->GetObject()->Name().substr(8),
                             Anchor::Bottom, {0, k_cardBottom}, {ShopItem::k_infoWidth, 701},
                             Atlas::GetSprite("Shop", "shop_infoitem_00"), true);
  card->type = UIImage::Type::Sliced;
  item->_infoWindow = card;
  Object* c = card->GetObject();

  item->_infoPieceNameText =
      AddLabel(c, "Name", Anchor::Top, {0, -22}, {360, 72}, "Swordman", 54, k_cream);
  item->_infoFamilyIcon = AddPicture(c, "FamilyIcon", Anchor::TopLeft, {26, -18}, {76, 76},
                                     Atlas::GetSprite("Shop", "family_Crew"));
  Object* damageHolder =
      UiBuilder::AddElement(c, "DamageType", Anchor::TopRight, {-26, -18}, {76, 76})->GetObject();
  item->_damageTypeIcon = AddPicture(damageHolder, "Icon", Anchor::Stretch, {0, 0}, {0, 0},
                                     Atlas::GetSprite("Shop", "Slash_icon"));

  // The picture takes what the card's height leaves between the header and the lower half.
  RectTransform* pictureBox = UiBuilder::AddElement(c, "Picture", Anchor::Stretch, {0, 0}, {0, 0});
  pictureBox->SetOffsetMin({40, 330});
  pictureBox->SetOffsetMax({-40 - k_footprintWidth - 16, -112});

  // Beside it the piece's shape: the cells it takes and a ship's deck places, on a dark plate
  // (the deck places are drawn white, as on the board), with its line under it.
  UIImage* plate = UiBuilder::AddImage(c, "Footprint", Anchor::Stretch, {0, 0}, {0, 0},
                                       Atlas::GetSprite("UI", "panel"), k_rarityPlate);
  plate->type = UIImage::Type::Sliced;
  plate->pixelsPerUnitMultiplier = 3.2f;
  plate->raycastTarget = false;
  RectTransform* plateRect = plate->GetRectTransform();
  plateRect->SetOffsetMin({ShopItem::k_infoWidth - 40 - k_footprintWidth, 340});
  plateRect->SetOffsetMax({-40, -122});
  item->_infoFootprint = plate->GetObject();
  for (int i = 0; i < k_footprintCells; ++i) {
    UIImage* cell = AddPicture(item->_infoFootprint, "Cell" + std::to_string(i), Anchor::Center,
                               {0, 0}, {40, 40}, nullptr);
    cell->GetObject()->SetActive(false);
    item->_infoFootprintCells.push_back(cell);
  }
  item->_infoFootprintText = AddLabel(item->_infoFootprint, "Needs", Anchor::Bottom, {0, 8},
                                      {k_footprintWidth - 12, 36}, "", 26);
  item->_infoPieceBackground =
      AddPicture(pictureBox->GetObject(), "Base", Anchor::Center, {0, 0}, {100, 100}, nullptr);
  item->_infoPieceImage =
      AddPicture(pictureBox->GetObject(), "Piece", Anchor::Center, {0, 0}, {100, 100}, nullptr);

  item->_infoTypeName =
      AddLabel(c, "Type", Anchor::Bottom, {-120, 276}, {220, 50}, "Crew", 40, k_darkText, false);
  // The rarity's name in its colour on a dark plate: the light colours (Common's grey,
  // Legendary's gold) read on the cream card, and the word itself says the rarity.
  UIImage* rarityPlate =
      UiBuilder::AddImage(c, "RarityPlate", Anchor::Bottom, {120, 276}, {210, 58},
                          Atlas::GetSprite("UI", "panel"), k_rarityPlate);
  rarityPlate->type = UIImage::Type::Sliced;
  rarityPlate->pixelsPerUnitMultiplier = 3.2f;
  rarityPlate->raycastTarget = false;
  item->_infoRarityText =
      AddLabel(c, "Rarity", Anchor::Bottom, {120, 278}, {196, 50}, "Common", 38);

  auto stat = [&](const char* name, float x, const char* icon, UIText** text) {
    Object* holder =
        UiBuilder::AddElement(c, name, Anchor::Bottom, {x, 210}, {150, 56})->GetObject();
    AddPicture(holder, "Icon", Anchor::Left, {0, 0}, {56, 56}, Atlas::GetSprite("Shop", icon));
    *text = AddLabel(holder, "Value", Anchor::Right, {0, 0}, {88, 56}, "0", 42, k_darkText, false);
    (*text)->hAlign = HAlign::Left;
    return holder;
  };
  item->_infoHpStat = stat("HpStat", -165, "shop_stat_hp", &item->_infoHpText);
  item->_infoAtkStat = stat("AtkStat", 0, "shop_stat_atk", &item->_infoAtkText);
  item->_infoAtkSpdStat = stat("AtkSpdStat", 165, "shop_stat_speed", &item->_infoAtkSpdText);

  item->_infoDescriptionText =
      AddLabel(c, "Description", Anchor::Bottom, {0, 128}, {470, 84}, "", 34, k_darkText, false);
  item->_infoDescriptionText->wrap = true;

  Button* buy = UiBuilder::AddButton(c, "BuyButton", Anchor::Bottom, {0, 22}, {300, 100},
                                     Atlas::GetSprite("UI", "button_green"));
  buy->GetObject()->GetComponent<UIImage>()->type = UIImage::Type::Sliced;
  item->BuyButton = buy;
  item->_infoCostText =
      AddPrice(buy->GetObject(), "Price", Anchor::Center, {0, 4}, 64, "3", &item->_infoCostLock);
  buy->AddListener([item] { item->Buy(); });
  c->SetActive(false);
}

}  // namespace

ShopSceneParts BuildShop(World& world, Object* parent) {
  ShopSceneParts parts;
  Object* root = world.Create("ShopCanvas", parent);
  Canvas* canvas = root->AddComponent<Canvas>();
  canvas->SetSortOrder(k_shopCanvasOrder);
  canvas->referencePixelsPerUnit = k_canvasUnitsPerWorldUnit;
  if (Camera* camera = Camera::Main()) canvas->SetWorldCamera(camera);
  parts.canvas = canvas;
  ShopPanel* shop = root->AddComponent<ShopPanel>();
  parts.panel = shop;

  // The panel: shown and hidden, faded by its group.
  RectTransform* panelRect =
      UiBuilder::AddElement(root, "ShopPanel", Anchor::Stretch, {0, 0}, {0, 0});
  Object* panel = panelRect->GetObject();
  parts.panelObject = panel;
  shop->_canvasGroup = panel->AddComponent<CanvasGroup>();

  // The veil catches every tap around the panel; a tap on it closes an open info card.
  Button* veil = UiBuilder::AddButton(panel, "ShopVeil", Anchor::Stretch, {0, 0}, {0, 0});
  veil->GetObject()->GetComponent<UIImage>()->color = k_veil;
  veil->transition = Button::Transition::None;
  veil->scaleOnPress = false;
  veil->AddListener([shop] { shop->HideInfoWindow(); });

  UIImage* body = AddPicture(panel, "ShopBody", Anchor::Bottom, {0, k_bodyBottom}, k_bodySize,
                             Atlas::GetSprite("Shop", "shop_panel"), true);
  body->type = UIImage::Type::Sliced;
  CentrePivot(body->GetRectTransform());
  parts.body = body->GetObject();
  shop->_shopWidget = parts.body;
  AddPicture(parts.body, "Header", Anchor::Top, {0, 62}, {460, 128},
             Atlas::GetSprite("Shop", "shop_header"));

  for (int slot = 0; slot < ShopPanel::k_shopSize; ++slot) {
    ShopItem* item = BuildOffer(parts.body, slot);
    item->Panel = shop;
    shop->ShopItems[slot] = item;
    parts.items[slot] = item;
  }

  // Reroll on the body's bottom edge under the offers, its price beside it; close on the body's
  // upper right corner. Both are the panel's own children so they pop in after the body.
  Button* reroll =
      UiBuilder::AddButton(panel, "RerollButton", Anchor::Bottom, {-40, k_bodyBottom - 10},
                           {124, 124}, Atlas::GetSprite("Shop", "shop_reroll"));
  CentrePivot(reroll->GetObject()->GetComponent<RectTransform>());
  reroll->AddListener([shop] { shop->Refresh(); });
  parts.rerollButton = reroll;
  shop->RerollButton = reroll;
  parts.rerollCost = AddPrice(reroll->GetObject(), "RerollPrice", Anchor::Right, {132, 0}, 64, "2",
                              &shop->_refreshLock);
  shop->_refreshCost = parts.rerollCost;

  // The close button stays inside the narrowest (20:9) canvas, 966 units wide.
  Button* close = UiBuilder::AddButton(panel, "CloseShopButton", Anchor::Bottom,
                                       {k_bodySize.x * 0.5f - 56, k_bodyBottom + k_bodySize.y - 74},
                                       {104, 104}, Atlas::GetSprite("Shop", "shop_close"));
  CentrePivot(close->GetObject()->GetComponent<RectTransform>());
  close->AddListener([shop] { shop->Close(); });
  parts.closeButton = close;
  shop->CloseButton = close;

  for (ShopItem* item : parts.items) BuildInfoCard(panel, item);

  panel->SetActive(false);
  return parts;
}

void InstallShopDump() {
  StateDump::AddProvider([](DumpWriter& root) {
    ShopPanel* shop = ShopPanel::s_Instance;
    root.Key("shop");
    if (!shop) {
      root.Null();
      return;
    }
    root.BeginObject();
    root.Field("open", shop->IsOpen());
    root.Key("offers");
    root.BeginArray();
    for (int slot = 0; slot < ShopPanel::k_shopSize; ++slot) {
      ShopItem* item = shop->ShopItems[slot];
      if (!item || item->IsEmpty()) {
        root.Null();
        continue;
      }
      // "red": the price is shown in red, the player cannot pay it.
      const bool red = item->_costText && item->_costText->color == Color(1, 0, 0, 1);
      root.BeginObject();
      root.Field("slot", slot)
          .Field("Type", ToString(item->PieceData->Type))
          .Field("Level", item->PieceData->Level)
          .Field("Cost", item->Cost())
          .Field("red", red);
      root.End();
    }
    root.End();
    root.Key("reroll");
    root.BeginObject();
    root.Field("Cost", ShopPanel::Cost)
        .Field("red", shop->_refreshCost && shop->_refreshCost->color == Color(1, 0, 0, 1));
    root.End();
    root.End();
  });
}

}  // namespace scenes

/*
 * Builds the menu scene in code and reports its state to the automation dump. BuildMenuScene makes
 * the camera and the manager's object, then hangs the pages, the tabs, the upgrade tree and the
 * top bar on one canvas. The builders store pointers to what they make in the fields of the menu,
 * collection and upgrade managers, and the buttons call back into those managers through captured
 * raw pointers. Siblings are drawn in the order they are made, so the order of the builder calls
 * decides what covers what. The dump functions read the same fields back.
 */
#include "scenes/MenuScene.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "Game/PieceData.h"
#include "Managers/Atlas.h"
#include "Managers/CollectionManager.h"
#include "Managers/MenuManager.h"
#include "Managers/Player.h"
#include "Managers/RewardManager.h"
#include "Managers/UpgradeManager.h"
#include "Tools/OrthoSizePorAspect.h"
#include "UI/BottomTabButton.h"
#include "UI/CollectionCard.h"
#include "UI/EdgeFade.h"
#include "UI/LevelPathManager.h"
#include "UI/LevelPoint.h"
#include "UI/MenuProp.h"
#include "UI/MenuPropManager.h"
#include "UI/RaycastTarget.h"
#include "UI/SafeArea.h"
#include "UI/ScrollHint.h"
#include "UI/SettingsPanel.h"
#include "UI/UpgradeReward.h"
#include "UI/UpgradeSlot.h"
#include "Util/MouseHandler.h"
#include "engine/automation/StateDump.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiBuilder.h"
#include "scenes/PersistentSet.h"
#include "scenes/SceneKit.h"
#include "scenes/SettingsScene.h"

using namespace engine;

namespace scenes {

namespace {

constexpr Color k_cream{1.0f, 0.96f, 0.86f, 1};
constexpr Color k_gold{1.0f, 0.83f, 0.3f, 1};
constexpr Color k_veil{0.02f, 0.07f, 0.13f, 0.75f};
constexpr float k_topBar = 170;    // canvas units over the pages
constexpr float k_tabBar = 290;    // the tabs' resting height
constexpr float k_listFoot = 176;  // the collection's list ends this far above the page's foot
constexpr Vec2 k_cardSize{290, 370};
// Pitch is card size plus a gap of 20 units: 290 + 20 across and 370 + 20 down. Three columns take
// 2 * 310 + 290 = 910 units.
constexpr float k_cardPitchX = 310, k_cardPitchY = 390;

UIText* Label(Object* parent, const std::string& name, Anchor anchor, Vec2 pos, Vec2 size,
              const std::string& text, float fontSize, Color color = Color::White()) {
  // The outline and the smallest size follow the font size: at 60 the outline is 5.4 and
  // auto-sizing may go down to 27.
  UIText* t = UiBuilder::AddText(parent, name, anchor, pos, size, text, fontSize);
  t->color = color;
  t->outlineWidth = fontSize * 0.09f;
  t->autoSize = true;
  t->minSize = fontSize * 0.45f;
  return t;
}

// An image that lets presses through to whatever lies under it, such as the button it decorates.
// An image that must catch taps is made with UiBuilder::AddImage, or has raycastTarget turned on
// again afterwards.
UIImage* Picture(Object* parent, const std::string& name, Anchor anchor, Vec2 pos, Vec2 size,
                 SpriteRef sprite, Color color = Color::White()) {
  UIImage* image = UiBuilder::AddImage(parent, name, anchor, pos, size, std::move(sprite), color);
  image->raycastTarget = false;
  return image;
}

// Scales its object down (never up) so that a tree of `design` canvas units fits its parent.
class FitInParent : public Component {
 public:
  // The size the tree was laid out for, including whatever sticks out of its object's own
  // rectangle.
  Vec2 design{1000, 1000};
  // At once when shown, so that what is placed over it the same frame finds it at its size.
  void OnEnable() override { LateUpdate(); }
  // Runs again after each frame's updates, so a change of screen shape is followed. Example: on a
  // canvas 1660 units tall a page keeps 1660 - 170 - 270 = 1220, so a design height of 1340 gives
  // a scale of 1220 / 1340, about 0.91.
  void LateUpdate() override {
    // Measures the parent and not this object, so the scale set below does not feed into the next
    // measurement.
    const Rect r = RectTransform::LocalRectOf(GetObject()->Parent());
    const float s = std::min({1.0f, r.width / design.x, r.height / design.y});
    // A parent with no size would give a scale of 0 and make the tree vanish; the last scale is
    // kept instead.
    if (s > 0) GetObject()->localScale = {s, s, 1};
  }
};

// Pages fill the space between the top bar and the tab bar.
RectTransform* AddPage(Object* parent, const char* name) {
  RectTransform* page = UiBuilder::AddElement(parent, name, Anchor::Stretch, {0, 0}, {0, 0});
  // The foot lies at 270, 20 units below the tabs' resting top at 290, so the page runs on behind
  // the tabs and leaves no gap. Distances written as over the page's foot count from this line.
  page->SetOffsetMin({0, k_tabBar - 20});
  // The upper offset counts inward as a negative number: the page stops 170 units below the top
  // edge.
  page->SetOffsetMax({0, -k_topBar});
  return page;
}

// ---- The Game page.

Object* LevelPointTemplate(World& world, Object* parent) {
  // Handed to LevelPathManager as a function, so it must hang a finished node on the parent it is
  // given and return it. The node's picture and number are left empty because they depend on the
  // stage the node comes to stand for.
  RectTransform* rt =
      UiBuilder::AddElement(parent, "LevelPoint", Anchor::Center, {0, 0}, {120, 120});
  Object* o = rt->GetObject();
  o->AddComponent<CanvasGroup>();  // the path's edges fade it
  LevelPoint* p = o->AddComponent<LevelPoint>();
  p->Image = Picture(o, "Node", Anchor::Center, {0, 0}, LevelPoint::k_nodeSize, nullptr);
  p->Image->preserveAspect = true;
  p->NumberText = Label(o, "Number", Anchor::Center, {0, 4}, {110, 70}, "", 48);
  p->Arrow = Picture(o, "Arrow", Anchor::Center, {0, 100}, {90, 100},
                     Atlas::GetSprite("Menu", "arrow_stage"));
  p->Arrow->preserveAspect = true;
  (void)world;
  return o;
}

Object* ConnectorTemplate(World&, Object* parent) {
  Object* o = Picture(parent, "Connector", Anchor::Center, {0, 0}, {26, 26},
                      Atlas::GetSprite("UI", "circle_soft"), Color{1.0f, 0.96f, 0.86f, 0.9f})
                  ->GetObject();
  // The same fade that dims the nodes near the window's ends works on the dots through this group.
  o->AddComponent<CanvasGroup>();
  return o;
}

MenuProp* AddProp(Object* parent, const char* name, PropType type, const char* sprite, Vec2 pos,
                  Vec2 size) {
  UIImage* image =
      Picture(parent, name, Anchor::Center, pos, size, Atlas::GetSprite("Menu", sprite));
  MenuProp* prop = image->GetObject()->AddComponent<MenuProp>();
  prop->Type = type;
  // The dump reads the prop's place through Rect and writes 0, 0 when it is not set.
  prop->Rect = image->GetRectTransform();
  return prop;
}

// Fills the page from back to front: shade, decorations, path, titles, then the fight button,
// which must stay on top to be seen and pressed.
void BuildGamePage(World& world, MenuManager* m, Object* root) {
  RectTransform* page = AddPage(root, "GamePage");
  m->_gameRectTransform = page;
  Object* p = page->GetObject();

  // A shade that deepens toward the tabs, with no edge of its own.
  UIImage* blur = Picture(p, "SeaBlur", Anchor::StretchBottom, {0, 0}, {0, 400},
                          Atlas::GetSprite("Menu", "sea_fade"), Color{0.03f, 0.2f, 0.3f, 0.5f});
  m->_seaBlur = blur->GetRectTransform();

  // Decorations drift behind the path.
  Object* props = UiBuilder::AddElement(p, "Props", Anchor::Center, {0, 0}, {0, 0})->GetObject();
  MenuPropManager* propManager = props->AddComponent<MenuPropManager>();
  // The positions count from the page's middle. The shark starts out of sight: centred on -800 and
  // 300 wide, it reaches only to -650, while a canvas 1080 units wide ends at -540. The other
  // props start in view.
  propManager->_props = {
      AddProp(props, "Clouds1", PropType::clouds, "prop_clouds", {-330, 200}, {420, 200}),
      AddProp(props, "Rock1", PropType::rock, "prop_rock", {-330, -250}, {260, 200}),
      AddProp(props, "Shark", PropType::shark, "prop_shark", {-800, 100}, {300, 160}),
      AddProp(props, "Rock2", PropType::rock, "prop_rock", {340, 300}, {220, 170}),
      // Clear of the titles above and the tabs below on every screen from 4:3 to 20:9.
      AddProp(props, "Clouds2", PropType::clouds, "prop_clouds", {350, -120}, {380, 180}),
  };
  m->_propManager = propManager;

  // The path, between the titles and the fight button, the current stage 500 units over the
  // page's foot; the nodes fade out toward both ends of its window instead of being cut.
  RectTransform* view = UiBuilder::AddElement(p, "PathView", Anchor::Stretch, {0, 0}, {0, 0});
  // The window starts 150 units over the page's foot and the path's origin stands 350 units over
  // the window's, which gives the 500 units named above. Moving one offset means moving the other.
  view->SetOffsetMin({0, 150});
  view->SetOffsetMax({0, -250});
  RectTransform* path =
      UiBuilder::AddElement(view->GetObject(), "LevelPath", Anchor::Bottom, {0, 350}, {0, 0});
  // The fade sits on the window and is told both the window and the path, so it can compare where
  // the nodes stand with where the window ends. There is no RectMask here, unlike in the
  // collection's list.
  EdgeFade* fade = view->GetObject()->AddComponent<EdgeFade>();
  fade->View = view;
  fade->Content = path->GetObject();
  LevelPathManager* lp = path->GetObject()->AddComponent<LevelPathManager>();
  // These are functions, not objects: the page holds no node or dot when it is built, and the
  // manager makes them from these two.
  lp->PointTemplate = LevelPointTemplate;
  lp->ConnectorTemplate = ConnectorTemplate;
  m->_levelPath = lp;

  m->WorldText = Label(p, "WorldText", Anchor::Top, {0, -30}, {900, 110}, "GRAND LINE", 92, k_gold);
  m->StageText = Label(p, "StageText", Anchor::Top, {0, -135}, {700, 80}, "", 62, k_cream);

  // The tutorial's first text stands where the fight button will be (hidden until the last step),
  // above the pressed tab and below the current stage.
  m->TutorialSpots[static_cast<int>(TutorialSpot::GamePage)] =
      UiBuilder::AddElement(p, "TutorialSpot", Anchor::Bottom, {0, 130}, {900, 260});

  // The button stretches over a container of its own. The manager holds both, so the whole group
  // can be hidden or moved without touching the button's state.
  RectTransform* play =
      UiBuilder::AddElement(p, "PlayContainer", Anchor::Bottom, {0, 60}, {560, 200});
  m->_playContainer = play->GetObject();
  Button* fight =
      UiBuilder::AddButton(play->GetObject(), "FightButton", Anchor::Stretch, {0, 0}, {0, 0},
                           Atlas::GetSprite("UI", "button_green"), [m] { m->OnFightPressed(); });
  m->_playButton = fight;
  // With a Stretch anchor the size is added to the parent's, so -40 leaves 20 units free at each
  // side. Label would give an outline of 96 * 0.09 = 8.64; it is set to 8 here.
  Label(fight->GetObject(), "Label", Anchor::Stretch, {0, 12}, {-40, 0}, "FIGHT", 96)
      ->outlineWidth = 8;
  (void)world;
}

// ---- The Upgrade page.

CollectionCard* BuildCard(Object* parent, const PieceData& d, Vec2 pos) {
  // Makes one card as a button with its contents as children, at pos from the top middle of the
  // list. The type is part of the object's name, so the dump's list of buttons tells the cards
  // apart.
  Button* b =
      UiBuilder::AddButton(parent, "Card_" + std::string(ToString(d.Type)), Anchor::Top, pos,
                           k_cardSize, Atlas::GetSprite("Collection", "collection_card"));
  b->GetObject()->GetComponent<UIImage>()->type = UIImage::Type::Sliced;
  Object* o = b->GetObject();
  CollectionCard* card = o->AddComponent<CollectionCard>();
  card->Type = d.Type;
  card->Button = b;
  // The sprite's name comes from the piece's data: an AssetName of "x" asks for "upgrade_x_00". A
  // new piece therefore needs a picture of that name in the Collection atlas.
  card->Picture =
      Picture(o, "Picture", Anchor::Center, {0, 30}, {230, 230},
              Atlas::GetSprite("Collection", fmt::format("upgrade_{0}_00", d.AssetName)));
  card->Picture->preserveAspect = true;
  card->NameText = Label(o, "Name", Anchor::Bottom, {0, 22}, {260, 64}, d.Name, 40, k_cream);
  // Ammo and food get no level badge and no arrow, so LevelText and UpgradeArrow are not set for
  // them. Code that goes through the cards must test both pointers, as WriteMenu does.
  const bool upgradable =
      d.SuperType != PieceSuperType::Ammo && d.SuperType != PieceSuperType::Food;
  if (upgradable) {
    UIImage* badge = Picture(o, "LevelBadge", Anchor::TopLeft, {-14, 14}, {100, 100},
                             Atlas::GetSprite("Collection", "collection_level_badge"));
    card->LevelText =
        Label(badge->GetObject(), "Level", Anchor::Stretch, {0, 0}, {-24, -24}, "Lvl\n1", 30);
    // The level is written on two lines; the tighter spacing keeps them together inside the round
    // badge.
    card->LevelText->lineSpacing = 0.8f;
    card->UpgradeArrow = Picture(o, "UpgradeArrow", Anchor::TopRight, {10, 14}, {70, 84},
                                 Atlas::GetSprite("Collection", "collection_upgrade_arrow"))
                             ->GetObject();
  }
  // Made after the card's other contents so that it covers them. It has its own picture, lock and
  // text as children, and switching this one object shows or hides the locked look.
  UIImage* locked = Picture(o, "Locked", Anchor::Stretch, {0, 0}, {0, 0},
                            Atlas::GetSprite("Collection", "collection_card_locked"));
  locked->type = UIImage::Type::Sliced;
  locked->raycastTarget = true;  // a tap on a locked card is answered (LockedTap)
  card->Locked = locked->GetObject();
  card->Locked->AddComponent<LockedTap>()->Card = card;
  Picture(card->Locked, "Lock", Anchor::Center, {0, 40}, {120, 120},
          Atlas::GetSprite("Menu", "lock"));
  card->LockedText =
      Label(card->Locked, "LockedText", Anchor::Bottom, {0, 40}, {250, 90}, "", 36, k_cream);
  card->LockedText->wrap = true;
  // A card is built in its unlocked look. Its real state depends on the player's progress, which
  // is not looked at here.
  card->Locked->SetActive(false);
  return card;
}

// The spot for the tutorial's text belongs to the MenuManager, which this function does not get,
// so it is returned through a reference to the manager's own pointer.
void BuildInfoPanel(CollectionManager* c, Object* page, RectTransform*& tutorialSpot) {
  RectTransform* holder = UiBuilder::AddElement(page, "InfoPanel", Anchor::Stretch, {0, 0}, {0, 0});
  Object* h = holder->GetObject();
  // The manager gets the holder, not the panel inside it, so that the veil, the panel and the
  // tutorial's spot are shown and hidden together.
  c->InfoPanel = h;
  UiBuilder::AddImage(h, "Veil", Anchor::Stretch, {0, 0}, {0, 0}, nullptr, k_veil);  // catches taps
  // The panel is 940 x 1280 but is fitted as 1000 x 1340. The 30 spare units on each side make
  // room for the close button, which is set 30 units out of the top left corner. If that button
  // moves further out, the design size must grow with it.
  UIImage* panel = Picture(h, "Panel", Anchor::Center, {0, 0}, {940, 1280},
                           Atlas::GetSprite("Collection", "collection_panel"));
  panel->type = UIImage::Type::Sliced;
  // Short screens (4:3 tablets) shrink the panel into the page, close button included.
  panel->GetObject()->AddComponent<FitInParent>()->design = {1000, 1340};
  Object* p = panel->GetObject();

  c->PieceName = Label(p, "PieceName", Anchor::Top, {0, -40}, {640, 100}, "", 76, k_gold);
  c->FamilyImage = Picture(p, "FamilyImage", Anchor::Top, {-330, -150}, {90, 90}, nullptr);
  c->FamilyName = Label(p, "FamilyName", Anchor::Top, {-180, -150}, {200, 70}, "", 46, k_cream);
  c->FamilyName->hAlign = HAlign::Left;
  UIImage* lvl = Picture(p, "LevelBadge", Anchor::Top, {330, -150}, {130, 130},
                         Atlas::GetSprite("Collection", "collection_level_badge"));
  c->LevelBadge = lvl->GetObject();
  c->LevelText = Label(c->LevelBadge, "LevelText", Anchor::Stretch, {0, 0}, {-30, -30}, "", 40);
  c->LevelText->lineSpacing = 0.8f;
  UIImage* dmg = Picture(p, "DmgTypeBadge", Anchor::Top, {180, -160}, {100, 100},
                         Atlas::GetSprite("UI", "circle_soft"), Color{0.1f, 0.2f, 0.35f, 0.9f});
  c->DmgTypeBadge = dmg->GetObject();
  c->DmgTypeImage =
      Picture(c->DmgTypeBadge, "DmgTypeImage", Anchor::Center, {0, 0}, {76, 76}, nullptr);

  c->PieceImage = Picture(p, "PieceImage", Anchor::Top, {0, -450}, {420, 420}, nullptr);
  c->PieceImage->preserveAspect = true;

  // Adds one row of icon and value and stores both pointers straight into the manager's fields,
  // passed as references. The row is kept apart from its text so that a piece without that stat
  // can hide icon and value at once; WriteMenu then writes null for it.
  auto stat = [&](const char* name, const char* iconSprite, float y, Object*& line, UIText*& text) {
    RectTransform* row = UiBuilder::AddElement(p, name, Anchor::Top, {0, y}, {640, 70});
    line = row->GetObject();
    Picture(line, "Icon", Anchor::Left, {0, 0}, {64, 64}, Atlas::GetSprite("Shop", iconSprite));
    text = Label(line, "Text", Anchor::Left, {90, 0}, {540, 64}, "", 48);
    text->hAlign = HAlign::Left;
  };
  // The rows are 70 units high and 80 apart, which leaves 10 between them.
  stat("StatHealth", "shop_stat_hp", -760, c->StatHealth, c->StatHealthText);
  stat("StatAttack", "shop_stat_atk", -840, c->StatAttack, c->StatAttackText);
  stat("StatAttackSpeed", "shop_stat_speed", -920, c->StatAttackSpeed, c->StatAttackSpeedText);
  c->PieceDescription =
      Label(p, "PieceDescription", Anchor::Top, {0, -1015}, {820, 90}, "", 40, k_cream);
  c->PieceDescription->wrap = true;

  Button* up = UiBuilder::AddButton(p, "UpgradeButton", Anchor::Bottom, {0, 40}, {560, 150},
                                    Atlas::GetSprite("UI", "button_green"), [c] { c->Upgrade(); });
  c->UpgradeButton = up;
  Label(up->GetObject(), "Label", Anchor::Left, {36, 10}, {260, 80}, "UPGRADE", 54);
  Picture(up->GetObject(), "Gem", Anchor::Right, {-150, 8}, {70, 70},
          Atlas::GetSprite("UI", "icon_gem"));
  c->UpgradePrice = Label(up->GetObject(), "Price", Anchor::Right, {-30, 10}, {110, 80}, "12", 58);
  c->UpgradePrice->hAlign = HAlign::Left;

  // Top left: the settings gear stands in the screen's top-right corner.
  // The game's one close button: the round red cross of the shop and the stats panel.
  Button* close =
      UiBuilder::AddButton(p, "InfoCloseButton", Anchor::TopLeft, {-30, 30}, {130, 130},
                           Atlas::GetSprite("Shop", "shop_close"), [c] { c->CloseInfo(); });
  c->CloseButton = close;
  // The tutorial's texts stand under the card, over the tabs (locked while the card's steps run),
  // clear of the picture, the stats and the buttons the steps point at.
  tutorialSpot = UiBuilder::AddElement(h, "TutorialSpot", Anchor::Bottom, {0, -200}, {10, 200});
  // Closed at the start. Showing it enables FitInParent, which sets the panel's scale before
  // anything is placed over it.
  h->SetActive(false);
}

void BuildUpgradePage(World&, MenuManager* m, Object* root) {
  RectTransform* page = AddPage(root, "UpgradePage");
  m->_upgradeRectTransform = page;
  Object* p = page->GetObject();
  CollectionManager* c = p->AddComponent<CollectionManager>();
  // The collection's manager is a component of the page itself. The menu's manager keeps a pointer
  // to it, and the rest of this function fills its fields.
  m->Collection = c;

  Label(p, "Title", Anchor::Top, {0, -30}, {800, 100}, "COLLECTION", 84, k_gold);
  Button* tree =
      UiBuilder::AddButton(p, "UpgradeTreeButton", Anchor::Top, {0, -140}, {560, 130},
                           Atlas::GetSprite("UI", "button_yellow"), [m] { m->OpenTree(); });
  Label(tree->GetObject(), "Label", Anchor::Stretch, {0, 8}, {-30, 0}, "UPGRADE TREE", 56);
  m->_treeButton = tree->GetObject();
  // The tutorial's texts take the tree button's place, which it hides, under the title.
  m->TutorialSpots[static_cast<int>(TutorialSpot::UpgradePage)] =
      UiBuilder::AddElement(p, "TutorialSpot", Anchor::Top, {0, -160}, {560, 130});

  // The list ends clear above the pressed tab, with a band under it for the scroll arrow, so the
  // arrow never stands over a card's text whatever the screen's shape.
  RectTransform* view = UiBuilder::AddElement(p, "CollectionView", Anchor::Stretch, {0, 0}, {0, 0});
  view->SetOffsetMin({0, k_listFoot});
  view->SetOffsetMax({0, -290});
  // Cuts the cards off at the view's edges; without it they would run over the title and the tabs
  // while scrolling.
  view->GetObject()->AddComponent<RectMask>();
  view->GetObject()->AddComponent<RaycastTarget>();  // presses between cards still scroll
  // The height of 100 is only a start: the real one is known once the cards are placed, and is set
  // after the loop below.
  RectTransform* content =
      UiBuilder::AddElement(view->GetObject(), "Content", Anchor::StretchTop, {0, 0}, {0, 100});
  ScrollRect* scroll = view->GetObject()->AddComponent<ScrollRect>();
  scroll->SetContent(content);
  c->ScrollRect = scroll;

  // Ties a piece type to its heading and to the manager's list that takes its cards. The list is
  // held by pointer, so the loop below fills the manager's own vectors.
  struct Group {
    PieceSuperType type;
    const char* title;
    std::vector<CollectionCard*>* list;
  };
  // The order of these rows is the order of the groups on the page.
  const Group groups[] = {{PieceSuperType::Ship, "Ships", &c->ShipCards},
                          {PieceSuperType::Crew, "Crew", &c->CrewCards},
                          {PieceSuperType::Weapon, "Weapons", &c->WeaponCards},
                          {PieceSuperType::Ammo, "Ammo", &c->AmmoCards},
                          {PieceSuperType::Food, "Food", &c->FoodCards}};
  // The running height, counted down from the content's top, hence negative. It is always the top
  // of the next thing to be placed.
  float y = -10;
  for (const Group& g : groups) {
    Label(content->GetObject(), std::string("Header") + g.title, Anchor::Top, {0, y - 40},
          {600, 80}, g.title, 60, k_cream);
    y -= 100;
    int column = 0;
    // The full piece list is gone through once per group, so within a group the cards keep the
    // list's order. A piece whose type has no group above gets no card.
    for (const PieceData& d : PieceData::PieceList()) {
      if (d.SuperType != g.type) continue;
      // The row is changed before a fourth card is placed, not after the third, so a group of
      // exactly three or six cards leaves no empty row behind. Seven cards stand in rows of 3, 3
      // and 1.
      if (column == 3) {
        column = 0;
        y -= k_cardPitchY;
      }
      // Columns 0, 1 and 2 become x = -310, 0 and 310 around the content's middle.
      g.list->push_back(BuildCard(content->GetObject(), d, {(column - 1) * k_cardPitchX, y}));
      ++column;
    }
    // Closes the group's last row, full or not, with 20 units more before the next heading.
    y -= k_cardPitchY + 20;
  }
  // Turns the running height into a size, with 40 units of room at the foot. If each of the five
  // groups had one row, y would end at -10 - 5 * (100 + 410) = -2560 and the content would be 2600
  // high. A width of 0 keeps the stretched width.
  content->SetSizeDelta({0, -y + 40});

  // Shades over the ends behind which more cards lie, and an arrow at the foot while there are.
  // The foot's shade runs on down behind the tabs, so that it ends in no line of its own.
  const Color shade{0.02f, 0.12f, 0.2f, 0.85f};
  ScrollHint* hint = view->GetObject()->AddComponent<ScrollHint>();
  hint->Scroll = scroll;
  hint->TopShade = Picture(p, "TopShade", Anchor::StretchTop, {0, -290}, {0, 90},
                           Atlas::GetSprite("Menu", "sea_fade_top"), shade.WithAlpha(0.5f))
                       ->GetObject();
  // Two pictures under one object, so the hint can switch them together. The solid part runs from
  // 160 units below the page's foot up to 176, the list's foot; the fade starts there and rises
  // another 180.
  RectTransform* foot =
      UiBuilder::AddElement(p, "BottomShade", Anchor::StretchBottom, {0, 0}, {0, 300});
  Picture(foot->GetObject(), "Solid", Anchor::StretchBottom, {0, -160}, {0, 160 + k_listFoot},
          nullptr, shade);
  Picture(foot->GetObject(), "Fade", Anchor::StretchBottom, {0, k_listFoot}, {0, 180},
          Atlas::GetSprite("Menu", "sea_fade"), shade);
  hint->BottomShade = foot->GetObject();
  // In the band under the list: above the pressed tab's top (80 units over the page's foot) and
  // below the list's foot, however far it bobs.
  UIImage* arrow =
      Picture(p, "ScrollHint", Anchor::Bottom, {0, k_listFoot - ScrollHint::k_bob - 74}, {64, 72},
              Atlas::GetSprite("Menu", "arrow_stage"));
  // The sums behind its place: the arrow is 72 units tall and stands k_bob + 74 below the list's
  // foot at 176. If it rises by k_bob, its top is at 174, still 2 units short of the list.
  arrow->preserveAspect = true;
  hint->Arrow = arrow->GetRectTransform();
  // Built last on this page, so that the open panel and its veil cover the list, the shades and
  // the arrow.
  BuildInfoPanel(c, p, m->TutorialSpots[static_cast<int>(TutorialSpot::InfoPanel)]);
}

// ---- The tabs and the top bar.

BottomTabButton* BuildTab(Object* bar, const char* name, bool left, const char* icon,
                          const char* text, std::function<void()> onClick, Object** arrowUnpressed,
                          Object** arrowPressed) {
  // The helper places the button by its middle; the lines after it stretch it over the left or
  // right half of the bar instead.
  Button* b = UiBuilder::AddButton(bar, name, Anchor::Bottom, {0, 0}, {0, k_tabBar},
                                   Atlas::GetSprite("Menu", "tab_bar_00"), std::move(onClick));
  RectTransform* rt = b->GetObject()->GetComponent<RectTransform>();
  // The anchors are half a bar apart, so the width of 0 set below means exactly half the bar,
  // whatever the screen's width.
  rt->SetAnchors({left ? 0.0f : 0.5f, 0}, {left ? 0.5f : 1.0f, 0});
  // With the pivot at the foot, a change of height moves only the tab's top, and the tab stays
  // standing on the bar's lower edge.
  rt->SetPivot({0.5f, 0});
  rt->SetAnchoredPosition({0, 0});
  rt->SetSizeDelta({0, k_tabBar});
  Object* o = b->GetObject();
  BottomTabButton* tab = o->AddComponent<BottomTabButton>();
  tab->Button = b;
  tab->Rect = rt;
  // The tab's picture is its first child, drawn under the icon and the label: it reaches down
  // past the safe area to the screen's edge (a phone's home bar), and a finger there presses the
  // tab too. The tab's own image only catches taps.
  o->GetComponent<UIImage>()->color = Color{1, 1, 1, 0};
  // Made with AddImage and not Picture, because the face has to take presses where it reaches
  // beyond the tab's own rectangle.
  UIImage* face = UiBuilder::AddImage(o, "Face", Anchor::Stretch, {0, 0}, {0, 0},
                                      Atlas::GetSprite("Menu", "tab_bar_00"));
  face->type = UIImage::Type::Sliced;
  // The button's own image is fully transparent, so its tints would not be seen there; they go to
  // the face.
  b->SetTargetGraphic(face);
  tab->Background = face;
  // Builds both looks in full. They differ in the icon, which is 150 units unpressed and 150 *
  // 1.15 = 172.5 pressed, and in the label, which only the pressed look has.
  for (bool pressed : {false, true}) {
    RectTransform* look = UiBuilder::AddElement(o, pressed ? "Pressed" : "Unpressed",
                                                Anchor::Stretch, {0, 0}, {0, 0});
    const float s = pressed ? 1.15f : 1.0f;
    Picture(look->GetObject(), "Icon", Anchor::Top, {0, pressed ? -30.0f : -24.0f},
            {150 * s, 150 * s}, Atlas::GetSprite("Menu", icon))
        ->preserveAspect = true;
    if (pressed) Label(look->GetObject(), "Label", Anchor::Bottom, {0, 40}, {440, 80}, text, 58);
    // Only the first of the two output pointers is tested, so a caller must give both or neither.
    // Each look gets an arrow of its own, because an arrow inside one look is hidden along with
    // it.
    if (arrowUnpressed) {
      Object* arrow = Picture(look->GetObject(), "UpgradeArrow", Anchor::Top, {110, -20}, {70, 84},
                              Atlas::GetSprite("Collection", "collection_upgrade_arrow"))
                          ->GetObject();
      (pressed ? *arrowPressed : *arrowUnpressed) = arrow;
    }
    (pressed ? tab->PressedLook : tab->UnpressedLook) = look->GetObject();
  }
  // Centred on the icon, and growing about its own middle.
  UIImage* circle = Picture(o, "AttentionCircle", Anchor::Top, {0, -100}, {6, 6},
                            Atlas::GetSprite("UI", "ripple"), k_gold);
  circle->GetRectTransform()->SetPivot({0.5f, 0.5f});
  // Starts at scale 0 and switched off, so that it can grow from a point.
  circle->GetObject()->localScale = {0, 0, 1};
  circle->GetObject()->SetActive(false);
  tab->AttentionCircle = circle->GetObject();
  engine::SpriteRef hand = Atlas::GetSprite("UI", "hand");
  // The hand starts with an alpha of 0 instead of being switched off: it is in place but not seen
  // until something raises its alpha.
  tab->TapHint = Picture(o, "TapHint", Anchor::Top, {40, 40}, {160, 192}, hand, Color{1, 1, 1, 0});
  return tab;
}

// Both tabs run on the same builder. The battle tab passes no outputs and so has no upgrade
// arrows; for the upgrade tab the two arrows are written straight into the manager's fields.
void BuildBars(MenuManager* m, Object* root) {
  RectTransform* bar =
      UiBuilder::AddElement(root, "TabBar", Anchor::StretchBottom, {0, 0}, {0, k_tabBar});
  bar->SetPivot({0.5f, 0});
  bar->SetAnchoredPosition({0, 0});
  m->_gameTab = BuildTab(
      bar->GetObject(), "GameTab", true, "tab_icon_map", "BATTLE", [m] { m->OnGamePressed(); },
      nullptr, nullptr);
  m->_upgradeTab = BuildTab(
      bar->GetObject(), "UpgradeTab", false, "tab_icon_upgrade", "UPGRADE",
      [m] { m->OnUpgradePressed(); }, &m->_upgradeArrowUnpressed, &m->_upgradeArrowPressed);
}

void BuildTopBar(MenuManager* m, Object* root) {
  RectTransform* top =
      UiBuilder::AddElement(root, "TopBar", Anchor::StretchTop, {0, 0}, {0, k_topBar});
  UIImage* counter = Picture(top->GetObject(), "GemCounter", Anchor::TopLeft, {30, -30}, {330, 110},
                             Atlas::GetSprite("UI", "panel"));
  counter->type = UIImage::Type::Sliced;
  m->_gemCounter = counter->GetObject();
  Picture(m->_gemCounter, "Gem", Anchor::Left, {10, 0}, {100, 100},
          Atlas::GetSprite("UI", "icon_gem"));
  m->_gemText = Label(m->_gemCounter, "GemText", Anchor::Right, {-24, 4}, {190, 90}, "0", 64);
  // Aligned right, so a growing number of gems spreads to the left, toward the icon, and its last
  // digit stays put.
  m->_gemText->hAlign = HAlign::Right;
}

// ---- The upgrade tree screen.

UpgradeReward* BuildReward(Object* parent, const char* name, Vec2 pos, float scale,
                           float textSize) {
  // The scale is set on the root, so card, icon and texts shrink together, and textSize is the
  // size before scaling. A text of 80 at scale 0.55 is seen as 44, which matches a text of 44 at
  // scale 1 beside it.
  RectTransform* rt = UiBuilder::AddElement(parent, name, Anchor::Center, pos, {200, 240});
  Object* o = rt->GetObject();
  o->localScale = {scale, scale, 1};
  UpgradeReward* r = o->AddComponent<UpgradeReward>();
  UIImage* card = Picture(o, "CardBackground", Anchor::Center, {0, 10}, {180, 230},
                          Atlas::GetSprite("Collection", "collection_card"));
  card->type = UIImage::Type::Sliced;
  r->CardBackground = card;
  r->Icon = Picture(o, "Icon", Anchor::Center, {0, 20}, {200, 200}, nullptr);
  r->Icon->preserveAspect = true;
  r->CardText = Label(o, "CardText", Anchor::Bottom, {0, 0}, {170, 50}, "", 32, k_cream);
  // The box is 1.3 times as high as the text, to leave room around one line: a size of 80 gives
  // 104.
  r->OtherText =
      Label(o, "OtherText", Anchor::Bottom, {0, -50}, {260, textSize * 1.3f}, "", textSize);
  return r;
}

void BuildTree(MenuManager* m, Object* root) {
  RectTransform* screen =
      UiBuilder::AddElement(root, "UpgradeTree", Anchor::Stretch, {0, 0}, {0, 0});
  Object* s = screen->GetObject();
  UpgradeManager* u = s->AddComponent<UpgradeManager>();
  m->Tree = u;
  // Made with AddImage so that it takes taps as well as hiding the menu: the pages and tabs under
  // the open tree cannot be pressed through it.
  UiBuilder::AddImage(s, "Backdrop", Anchor::Stretch, {0, 0}, {0, 0}, nullptr,
                      Color::Hex(0x0c3448));
  Label(s, "Title", Anchor::Top, {0, -190}, {800, 110}, "UPGRADES", 90, k_gold);
  u->LevelText = Label(s, "LevelText", Anchor::Top, {0, -290}, {600, 80}, "Level 1", 62, k_cream);

  // One slot of the tree. The index matters: 0 to 3 are the small bottom row, 4 and 5 the medium
  // ones, 6 the large one on top. The field above refers to these indexes, and the loops below
  // treat slot 6 and the slots under 4 differently.
  struct Place {
    SlotSize size;
    Vec2 pos, box;
    int above;  // the slot its tube leads to
  };
  // Design units: the tree is 1000 x 1120 and shrinks to fit short screens.
  const Place places[7] = {
      {SlotSize::Small, {-360, -400}, {220, 300}, 4},
      {SlotSize::Small, {-120, -400}, {220, 300}, 4},
      {SlotSize::Small, {120, -400}, {220, 300}, 5},
      {SlotSize::Small, {360, -400}, {220, 300}, 5},
      {SlotSize::Medium, {-240, -20}, {330, 330}, 6},
      {SlotSize::Medium, {240, -20}, {330, 330}, 6},
      {SlotSize::Large, {0, 370}, {600, 380}, -1},
  };
  RectTransform* area = UiBuilder::AddElement(s, "TreeArea", Anchor::Stretch, {0, 0}, {0, 0});
  // Leaves 250 units free at the foot for the BACK button, which starts at 90 and is 150 high, so
  // it ends at 240.
  area->SetOffsetMin({0, 250});
  area->SetOffsetMax({0, -350});
  RectTransform* tree =
      UiBuilder::AddElement(area->GetObject(), "Slots", Anchor::Center, {0, 0}, {1000, 1120});
  tree->GetObject()->AddComponent<FitInParent>()->design = {1000, 1120};
  // The tubes first, so the slots lie over them.
  UIImage* tubes[7] = {};
  for (int i = 0; i < 7; ++i) {
    // The top slot leads nowhere, so its entry in tubes stays null, and so does its Connector.
    if (places[i].above < 0) continue;
    const Vec2 a = places[i].pos, b = places[places[i].above].pos;
    const Vec2 mid{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
    // A tube is a picture centred between two slots and as long as the distance between their
    // middles. From slot 0 at (-360, -400) to slot 4 at (-240, -20) the middle is (-300, -210) and
    // the length about 398.5.
    const float len = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
    UIImage* tube = Picture(tree->GetObject(), fmt::format("Tube{0}", i), Anchor::Center, mid,
                            {40, len}, Atlas::GetSprite("Menu", "metatube_00"));
    tube->type = UIImage::Type::Sliced;
    // The picture stands upright when not turned, so 90 degrees are taken off the direction after
    // changing it from radians. For slot 0 to slot 4 the direction is about 72.5 degrees and the
    // tube leans by -17.5.
    tube->GetObject()->localRotation = std::atan2(b.y - a.y, b.x - a.x) * 57.29578f - 90;
    tubes[i] = tube;
  }
  for (int i = 0; i < 7; ++i) {
    const Place& pl = places[i];
    Button* b =
        UiBuilder::AddButton(tree->GetObject(), fmt::format("TreeSlot{0}", i), Anchor::Center,
                             pl.pos, pl.box, Atlas::GetSprite("Menu", "popup_Small"));
    Object* o = b->GetObject();
    UpgradeSlot* slot = o->AddComponent<UpgradeSlot>();
    slot->Size = pl.size;
    slot->Button = b;
    b->disabledColor = Color::White();  // locked slots grey their rewards, not the frame
    slot->SlotBackground = o->GetComponent<UIImage>();
    slot->SlotBackground->type = UIImage::Type::Sliced;
    slot->Connector = tubes[i];
    // Only the large top slot has two rewards side by side; the others have one in the middle,
    // made smaller in the small slots.
    if (i == 6) {
      // The first widget's picture is 400 units at scale 0.55; the second is a piece card.
      slot->Reward = {BuildReward(o, "Reward0", {-120, 40}, 0.55f, 80),
                      BuildReward(o, "Reward1", {150, 30}, 1, 44)};
    } else {
      slot->Reward = {BuildReward(o, "Reward0", {0, 40}, i < 4 ? 0.8f : 1.0f, 48)};
    }
    slot->PriceText = Label(o, "PriceText", Anchor::Bottom, {0, 20}, {300, 64}, "", 48);
    slot->PriceText->sprites = {Atlas::GetSprite("UI", "icon_gem")};
    // The price can stand with a reward instead of in PriceText, which is why PriceRed looks at
    // both, so the rewards' texts need the gem picture too.
    for (UpgradeReward* r : slot->Reward)
      r->OtherText->sprites = {Atlas::GetSprite("UI", "icon_gem")};
    slot->Checkmark = Picture(o, "Checkmark", Anchor::TopRight, {16, 16}, {90, 90},
                              Atlas::GetSprite("Menu", "checkmark"))
                          ->GetObject();
    slot->Checkmark->SetActive(false);
    // Added in the order of places, so the list runs from the bottom left slot to the top one, and
    // the dump lists the slots in that order.
    u->UpgradeSlots.push_back(slot);
  }
  Button* close =
      UiBuilder::AddButton(s, "TreeCloseButton", Anchor::Bottom, {0, 90}, {420, 150},
                           Atlas::GetSprite("UI", "button_red"), [m] { m->CloseTree(); });
  Label(close->GetObject(), "Label", Anchor::Stretch, {0, 8}, {-30, 0}, "BACK", 64);
  // Closed at the start, once the whole tree has been built.
  s->SetActive(false);
}

// ---- The automation dump.

// A label's text, or "" without the label.
std::string_view TextOf(const UIText* label) { return label ? std::string_view(label->text) : ""; }

// Writes one object with the state of the menu as it is shown. Each Key must be followed by
// exactly one value, so where something is missing the code writes null or an empty list; the one
// exception is "connectors", whose key is left out when there is no path.
void WriteMenu(DumpWriter& out, MenuManager* m) {
  out.BeginObject();
  out.Field("page", PageName(m->_page))
      .Field("gems", Player::Gems())
      .Field("gemLabel", TextOf(m->_gemText))
      .Field("stage", Player::Stage())
      .Field("stageText", TextOf(m->StageText));
  out.Key("tutorialStep");
  if (m->TutorialRunning())
    out.Value(TutorialMenuStepName(m->TutorialStep));
  else
    out.Null();
  // True only when both looks have their arrow switched on. ActiveSelf looks at the arrow's own
  // switch, so it does not matter that the look around it may be hidden.
  out.Field("arrows", m->_upgradeArrowUnpressed && m->_upgradeArrowUnpressed->ActiveSelf() &&
                          m->_upgradeArrowPressed && m->_upgradeArrowPressed->ActiveSelf());
  out.Key("nodes");
  out.BeginArray();
  // -1 stands for no path at all, as against 0 for a path with no dot showing.
  int dots = -1;
  if (LevelPathManager* lp = m->_levelPath) {
    for (LevelPoint* p : lp->_activePoints) {
      const char* state = p->State == LevelUIState::Completed ? "Completed"
                          : p->State == LevelUIState::Current ? "Current"
                                                              : "Locked";
      RectTransform* rt = p->GetObject()->GetComponent<RectTransform>();
      const Vec2 pos = rt ? rt->AnchoredPosition() : Vec2{0, 0};
      out.BeginObject();
      out.Field("number", p->LevelNumber)
          .Field("state", state)
          .Field("boss", p->IsBoss)
          .Field("arrow", p->ArrowBouncing())
          .Field("arrowSprite", p->ArrowBouncing() && p->Arrow->sprite
                                    ? std::string_view(p->Arrow->sprite->name)
                                    : "")
          .Field("sprite",
                 p->Image && p->Image->sprite ? std::string_view(p->Image->sprite->name) : "")
          .Field("x", StateDump::Round(pos.x, 1))
          .Field("y", StateDump::Round(pos.y, 1));
      out.End();
    }
    dots = 0;
    // The list can hold dots that are switched off; those are not counted.
    for (Object* c : lp->_activeConnectors) dots += c->ActiveSelf() ? 1 : 0;
  }
  out.End();
  if (dots >= 0) out.Field("connectors", dots);
  out.Key("props");
  out.BeginArray();
  if (m->_propManager)
    for (MenuProp* p : m->_propManager->_props) {
      const Vec2 pos = p->Rect ? p->Rect->AnchoredPosition() : Vec2{0, 0};
      // Any type other than shark and rock is written as "clouds", so a new type of prop needs its
      // own case here.
      const char* type = p->Type == PropType::shark  ? "shark"
                         : p->Type == PropType::rock ? "rock"
                                                     : "clouds";
      out.BeginObject();
      out.Field("type", type)
          .Field("shown", p->GetObject()->ActiveSelf())
          .Field("x", pos.x)
          .Field("y", pos.y)
          .Field("dir", p->_dir);
      out.End();
    }
  out.End();
  CollectionManager* c = m->Collection;
  out.Key("cards");
  out.BeginArray();
  // Without a collection the card list is written empty and the info below as null.
  if (c) {
    for (CollectionCard* card : c->_allCards) {
      out.BeginObject();
      out.Field("kind", ToString(card->Type))
          .Field("shown", card->GetObject()->ActiveSelf())
          .Field("level", Player::GetPieceLevel(card->Type))
          .Field("levelText", TextOf(card->LevelText))
          .Field("cost", card->Cost)
          .Field("locked", card->IsLocked())
          .Field("lockedText", card->IsLocked() ? TextOf(card->LockedText) : "")
          .Field("arrow", card->UpgradeArrow && card->UpgradeArrow->ActiveSelf());
      out.End();
    }
  }
  out.End();
  out.Key("info");
  // The card whose panel is open; no such card means null for the whole entry.
  if (c && c->_infoCard) {
    // Shared by the two fields at the end, so a hidden upgrade button is never reported as one
    // that can be pressed.
    const bool up = c->UpgradeButton && c->UpgradeButton->GetObject()->ActiveSelf();
    out.BeginObject();
    out.Field("kind", ToString(c->_infoCard->Type))
        .Field("level", TextOf(c->LevelText))
        .Field("price", c->_infoCard->Cost)
        .Field("red", c->UpgradePrice && c->UpgradePrice->color.g < 0.5f);
    out.Key("health");
    // A stat whose row is hidden is written as null, not as an old text left in its label.
    if (c->StatHealth && c->StatHealth->ActiveSelf())
      out.String(c->StatHealthText->text);
    else
      out.Null();
    out.Key("attack");
    if (c->StatAttack && c->StatAttack->ActiveSelf())
      out.String(c->StatAttackText->text);
    else
      out.Null();
    out.Field("upgradeButton", up).Field("interactable", up && c->UpgradeButton->interactable);
    out.End();
  } else {
    out.Null();
  }
  out.End();
}

// Whether the slot's shown price is in red (more than the gems held).
bool PriceRed(const UpgradeSlot* s) {
  // In any other state no price counts, whatever colour its label was left in.
  if (s->State != UpgradeState::Available) return false;
  // Judges by the colour on the label rather than by comparing gems with the cost, so the dump
  // tells what the player sees. White text has a green share of 1 and red text a low one; half is
  // the limit. A visible PriceText decides alone, otherwise the first shown reward that has an
  // OtherText.
  if (s->PriceText && s->PriceText->GetObject()->ActiveSelf()) return s->PriceText->color.g < 0.5f;
  for (const UpgradeReward* r : s->Reward)
    if (r->OtherText && r->GetObject()->ActiveSelf()) return r->OtherText->color.g < 0.5f;
  return false;
}

void WriteTree(DumpWriter& out, UpgradeManager* u) {
  out.BeginObject();
  // The slots are written whether the tree is open or not; this field tells which. It is false as
  // well when something above the tree is switched off.
  out.Field("open", u->GetObject()->ActiveInHierarchy())
      .Field("level", Player::UpgradeLevel())
      .Field("label", TextOf(u->LevelText));
  out.Key("slots");
  out.BeginArray();
  for (UpgradeSlot* s : u->UpgradeSlots) {
    out.BeginObject();
    out.Field("index", s->Index)
        .Field("type", ToString(s->Data.Type))
        .Field("state", UpgradeStateName(s->State))
        .Field("cost", s->Cost)
        .Field("interactable", s->Button && s->Button->interactable)
        .Field("red", PriceRed(s));
    out.Key("rewards");
    out.BeginArray();
    // The slot calls back once for each reward it shows, and the values land in the array opened
    // just above, so nothing else may be written until it ends.
    s->ForEachShownReward([&out](PieceType k) { out.Value(ToString(k)); });
    out.End();
    out.End();
  }
  out.End();
  out.End();
}

}  // namespace

void InstallMenuDump() {
  // The managers are looked up anew at each dump and not captured, because this is installed once
  // per runtime while scenes come and go. With no menu present, its keys are left out.
  StateDump::AddProvider([](DumpWriter& root) {
    if (MenuManager* m = MenuManager::s_Instance) {
      root.Key("menu");
      WriteMenu(root, m);
      if (m->Tree) {
        root.Key("tree");
        WriteTree(root, m->Tree);
      }
    }
    // Not tied to the menu: the reward is reported wherever its manager exists.
    if (RewardManager* r = RewardManager::s_Instance) {
      root.Key("reward");
      root.BeginObject();
      root.Field("open", r->IsOpen());
      root.Key("shown");
      root.BeginArray();
      for (PieceType k : r->Shown()) root.Value(ToString(k));
      root.End();
      root.Field("ability", r->AbilityShown())
          .Field("closeShown", r->Button && r->Button->IsShown());
      root.End();
    }
  });
}

void BuildMenuScene(World& world) {
  Camera* camera = AddMainCamera(world, 7, Color::Hex(0x0b4f63));
  // Portrait reference: the camera keeps the reference width, so a world unit is the same share
  // of the screen's width on every phone.
  auto* fit = camera->GetObject()->AddComponent<OrthoSizePorAspect>();
  fit->refRes = {1080, 1920};
  world.Create("MouseHandler")->AddComponent<MouseHandler>();

  Object* driver = world.Create("MenuManager");
  MenuManager* m = nullptr;
  {
    // The manager is added before its fields can be filled, since the builders below need its
    // pointer. The scope spans the manager and all the builders that wire it.
    BuildScope scope(world);
    m = driver->AddComponent<MenuManager>();
    m->PersistentSetTemplate = PersistentSetTemplate;

    Canvas* canvas = AddCanvas(world, "MenuCanvas", 0);
    // The camera wakes only when this builder returns: bind it now, so that the interface's
    // world positions are camera units (the tutorial's hand points at them).
    canvas->SetWorldCamera(camera);
    Object* root = canvas->GetObject();
    UiBuilder::AddImage(root, "Background", Anchor::Stretch, {0, 0}, {0, 0},
                        Atlas::GetSprite("Background", "background_upper_morning"))
        ->raycastTarget = false;
    // The background hangs on the canvas and fills the whole screen; the interface goes under this
    // element, to keep clear of notches and home bars.
    RectTransform* safe = UiBuilder::AddElement(root, "SafeArea", Anchor::Stretch, {0, 0}, {0, 0});
    safe->GetObject()->SetTag("SafeArea");
    Object* s = safe->GetObject();
    // Back to front: the tabs cover the pages' feet, the tree covers pages and tabs, and the top
    // bar comes last so that the gem counter stays in sight over the open tree.
    BuildGamePage(world, m, s);
    BuildUpgradePage(world, m, s);
    BuildBars(m, s);
    BuildTree(m, s);
    BuildTopBar(m, s);
    root->AddComponent<SafeArea>();
  }
  SettingsSceneParts settings = BuildSettingsPanel(world, nullptr, /*inBattle=*/false);
  // The tutorial hides the gear until the first upgrade is bought.
  if (settings.openButton) m->_settingsButton = settings.openButton->GetObject();
  // The panel and its opening button are kept separately, so the gear can be hidden while the
  // panel stays known to the manager.
  if (settings.panel) m->Settings = settings.panel->GetObject();
}

}  // namespace scenes

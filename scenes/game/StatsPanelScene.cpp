/*
 * Lays out the stats plate and hands its parts to Stats. The four groups each stretch over the
 * whole plate, so they lie on top of one another, and Stats gets each group's root to switch
 * between them. All wiring happens inside one BuildScope, which must outlive it, because Stats
 * needs its pointers before it wakes. Stats and StatsTap sit on the holder while Panel is the
 * plate below it, so hiding the plate does not switch off the object that carries them.
 */
#include "scenes/game/StatsPanelScene.h"

#include <string>

#include "Game/Stats.h"
#include "Game/StatsTap.h"
#include "Managers/Atlas.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiBuilder.h"

using namespace engine;

namespace scenes {

namespace {

// Canvas units (1080 x 1920 reference): a plate across the lower sea, clear of the fleet's box
// and left of the gear in the lower right corner.
constexpr Vec2 k_plateSize{720, 300};
constexpr Vec2 k_platePosition{-80, 110};
constexpr Color k_plateTint{0.09f, 0.25f, 0.36f, 0.94f};
constexpr Color k_caption{0.80f, 0.92f, 1.0f, 1};
constexpr Color k_gold{1.0f, 0.82f, 0.25f, 1};
constexpr float k_nameSize = 64;
constexpr float k_captionSize = 44;
constexpr float k_numberSize = 60;

// The outline grows with the font so that small and large labels look equally bold: size 60 gets
// 5.4, size 44 gets 3.96.
UIText* Label(Object* parent, const std::string& name, Anchor anchor, Vec2 pos, Vec2 size,
              const std::string& text, float fontSize, HAlign align) {
  UIText* t = UiBuilder::AddText(parent, name, anchor, pos, size, text, fontSize);
  t->outlineWidth = fontSize * 0.09f;
  t->hAlign = align;
  return t;
}

// A group: its name across the top and up to two columns of a caption over a number.
struct Group {
  Object* root = nullptr;
  UIText* name = nullptr;
};

// The root has zero offsets and so takes the plate's full size, which lets the children be placed
// as if directly on the plate. The name starts empty; the caller either sets it or passes the
// label on to Stats.
Group AddGroup(Object* plate, const std::string& name) {
  Group g;
  g.root = UiBuilder::AddElement(plate, name, Anchor::Stretch, {0, 0}, {0, 0})->GetObject();
  g.name = Label(g.root, "Name", Anchor::Top, {0, -28}, {400, 80}, "", k_nameSize, HAlign::Center);
  g.name->color = k_gold;
  return g;
}

// One caption and its number in column `column` (0 left, 1 right; -1 a single middle column).
UIText* AddStat(Object* group, const std::string& name, const std::string& caption, int column) {
  // Two cells of 340 centred at -170 and 170 meet in the middle and span -340 to 340, leaving 20
  // units free on each side of the 720 plate. Any negative column is centred, and any value above
  // 0 lands on the right.
  const float x = column < 0 ? 0.0f : (column == 0 ? -170.0f : 170.0f);
  Object* cell =
      UiBuilder::AddElement(group, name, Anchor::Bottom, {x, 40}, {340, 150})->GetObject();
  UIText* c = Label(cell, "Caption", Anchor::Top, {0, 0}, {340, 56}, caption, k_captionSize,
                    HAlign::Center);
  c->color = k_caption;
  // Only the number is returned, since the caption is fixed once built. The cell's 150 units hold
  // the 56 of the caption, the 80 of the number and its lift of 6, so the two do not overlap.
  return Label(cell, "Value", Anchor::Bottom, {0, 6}, {340, 80}, "0", k_numberSize, HAlign::Center);
}

// A label the panel keeps as scene data and never shows.
UIText* AddHidden(Object* group, const std::string& name) {
  // Stats still receives a real label here instead of null; switching its object off is what keeps
  // it from being drawn.
  UIText* t = UiBuilder::AddText(group, name, Anchor::Center, {0, 0}, {10, 10}, "0", 10);
  t->GetObject()->SetActive(false);
  return t;
}

}  // namespace

Stats* BuildStatsPanel(World& world, Object* canvas) {
  // The panel wakes (blank and hidden) once its labels are wired.
  BuildScope scope(world);
  Object* holder =
      UiBuilder::AddElement(canvas, "StatsPanel", Anchor::Bottom, k_platePosition, k_plateSize)
          ->GetObject();
  UIImage* plate = UiBuilder::AddImage(holder, "Plate", Anchor::Stretch, {0, 0}, {0, 0},
                                       Atlas::GetSprite("UI", "panel"), k_plateTint);
  plate->type = UIImage::Type::Sliced;
  plate->pixelsPerUnitMultiplier = 2.0f;
  Object* p = plate->GetObject();

  Stats* stats = holder->AddComponent<Stats>();
  stats->Panel = p;

  Group general = AddGroup(p, "General");
  // This title is set once, and its label is not handed to Stats, unlike the name labels of the
  // other three groups.
  general.name->SetText("Fleet");
  stats->_generalGO = general.root;
  stats->_generalLife = AddStat(general.root, "Life", "Health", 0);
  stats->_generalAttack = AddStat(general.root, "Attack", "Attack", 1);

  Group ship = AddGroup(p, "Ship");
  stats->_shipGO = ship.root;
  stats->_statName = ship.name;
  stats->_statHealth = AddStat(ship.root, "Health", "Health", -1);
  stats->_statSpawn = AddHidden(ship.root, "Spawn");

  Group attackShip = AddGroup(p, "AttackShip");
  stats->_attackShipGO = attackShip.root;
  stats->_statAttackName = attackShip.name;
  stats->_statAttackHealth = AddStat(attackShip.root, "Health", "Health", 0);
  stats->_statAttackAttack = AddStat(attackShip.root, "Attack", "Attack", 1);
  stats->_statAttackSpawn = AddHidden(attackShip.root, "Spawn");

  Group unit = AddGroup(p, "Unit");
  stats->_unitGO = unit.root;
  stats->_statUnitName = unit.name;
  stats->_statUnitAttack = AddStat(unit.root, "Attack", "Attack", 0);
  stats->_statUnitCooldown = AddStat(unit.root, "Cooldown", "Cooldown", 1);

  Button* close = UiBuilder::AddButton(p, "StatsCloseButton", Anchor::TopRight, {-18, -18},
                                       {84, 84}, Atlas::GetSprite("Shop", "shop_close"));
  // The listener keeps a bare pointer, so Stats must live as long as the button; both belong to
  // the same holder.
  close->AddListener([stats] { stats->HideAll(); });
  Button* fleet = UiBuilder::AddButton(p, "StatsFleetButton", Anchor::TopLeft, {18, -18}, {150, 84},
                                       Atlas::GetSprite("UI", "button_blue"));
  Label(fleet->GetObject(), "Label", Anchor::Stretch, {0, 2}, {0, 0}, "Fleet", 40, HAlign::Center);
  fleet->AddListener([stats] { stats->ShowGeneral(); });

  holder->AddComponent<StatsTap>();
  return stats;
}

}  // namespace scenes

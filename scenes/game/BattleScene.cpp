#include "scenes/game/BattleScene.h"

#include <nlohmann/json.hpp>
#include <string>

#include "Game/Combat.h"
#include "Game/CombatPools.h"
#include "Game/CombatShip.h"
#include "Game/Enemy.h"
#include "Game/EnemyTentacle.h"
#include "Game/Projectile.h"
#include "Game/ShipManager.h"
#include "Game/Troop.h"
#include "Managers/Atlas.h"
#include "Managers/EnemyManager.h"
#include "Managers/GameManager.h"
#include "Managers/ProjectileManager.h"
#include "Managers/TroopManager.h"
#include "UI/BossBar.h"
#include "UI/SafeArea.h"
#include "content/art/EnemyArt.h"
#include "content/art/PieceArt.h"
#include "engine/automation/StateDump.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiBuilder.h"
#include "scenes/game/CombatDump.h"
#include "scenes/game/StatsPanelScene.h"
#include "scenes/game/TopPanelScene.h"

using namespace engine;

namespace scenes {

namespace {

// Where the fleet is laid out and where enemies stand (world units, battle camera of size 7 at
// 9:16: 7.875 wide, 14 high). Ships take the left half and face right; enemies the right.
// A ship is about 1.9 units wide and 1.7 high on the water; the box keeps the outer columns on
// screen and the top row clear of the top panel, also when small fleets zoom in.
constexpr Vec3 k_fleetMin{-2.9f, -3.6f, 0};
constexpr Vec3 k_fleetMax{-0.35f, 2.4f, 0};
// Enemies stand in their own box, drawn at the combat root's scale like the ships. The box keeps
// every enemy on screen, and left of world x 4 where it can be hit, on 9:16, 20:9 and 4:3
// screens, also when a small fleet zooms in (the narrowest view: 6.75 units wide at 9:16); the
// boss stands at 0.8 of its width.
constexpr Vec3 k_enemyMin{0.9f, -3.9f, 0};
constexpr Vec3 k_enemyMax{2.1f, 1.5f, 0};
// Pools stand far below the view; their instances are inactive anyway.
constexpr Vec3 k_poolPosition{0, -40, 0};
constexpr Color k_lifebarBack{0.10f, 0.16f, 0.29f, 0.85f};
constexpr Color k_lifebarFeedback{1.0f, 0.93f, 0.75f, 1};
constexpr Color k_lifebarGreen{0.36f, 0.86f, 0.36f, 1};
constexpr Color k_waterRing{0.85f, 0.97f, 1.0f, 0.6f};  // foam around the hull
constexpr Color k_panelTint{0.09f, 0.25f, 0.36f, 0.92f};
constexpr Color k_gold{1.0f, 0.82f, 0.25f, 1};
constexpr Vec2 k_counterSize{230, 110};  // the coin and ammunition boxes, canvas units
constexpr float k_counterInset = 22;     // ... from the panel's sides

SpriteRenderer* AddSprite(World& world, Object* parent, const std::string& name, SpriteRef sprite,
                          const char* layer, int order) {
  Object* o = world.Create(name, parent);
  auto* r = o->AddComponent<SpriteRenderer>(std::move(sprite));
  r->SetSortingLayer(layer);
  r->sortingOrder = order;
  return r;
}

// A health bar: a dark back, a pale trailing fill and the green fill, all sliced from a plain
// white square (from `atlas`, the one of what the bar stands over) and clipped from the right by
// "_ClipUvRight".
Object* AddLifebar(World& world, Object* parent, const char* layer, Vec2 size,
                   SpriteRenderer** green, SpriteRenderer** feedback,
                   const char* atlas = "Background") {
  Object* bar = world.Create("Lifebar", parent);
  SpriteRef white = Atlas::GetSprite(atlas, "white");
  auto sliced = [&](const char* name, Color c, int order, Vec2 s) {
    SpriteRenderer* r = AddSprite(world, bar, name, white, layer, order);
    r->drawMode = SpriteRenderer::DrawMode::Sliced;
    r->size = s;
    r->color = c;
    return r;
  };
  sliced("Back", k_lifebarBack, 40, {size.x + 0.06f, size.y + 0.06f});
  *feedback = sliced("Feedback", k_lifebarFeedback, 41, size);
  *green = sliced("Green", k_lifebarGreen, 42, size);
  bar->SetActive(false);
  return bar;
}

std::vector<Vec3> ToSlots(const std::vector<Vec2>& points) {
  std::vector<Vec3> out;
  for (Vec2 p : points) out.push_back({p.x, p.y, 0});
  return out;
}

// The crew and weapon slots of a ship kind, matching the ship's art.
void SlotsOf(const char* assetName, CombatShip::SlotList& crew, CombatShip::SlotList& weapons) {
  for (const art::PieceKind& kind : art::PieceKinds()) {
    if (std::string(kind.assetName) != assetName) continue;
    crew = ToSlots(art::CombatShipCrewSlots(kind));
    weapons = ToSlots(art::CombatShipWeaponSlots(kind));
    return;
  }
}

template <class P, class M>
P* AddPool(World& world, M* manager, const char* name, Template tmpl) {
  Object* o = world.Create(name, manager->GetObject());
  o->SetPosition(k_poolPosition);
  P* pool = o->AddComponent<P>();
  pool->Template = std::move(tmpl);
  return pool;
}

UIText* AddLabel(Object* parent, const std::string& name, Anchor anchor, Vec2 pos, Vec2 size,
                 const std::string& text, float fontSize) {
  UIText* t = UiBuilder::AddText(parent, name, anchor, pos, size, text, fontSize);
  t->outlineWidth = fontSize * 0.09f;
  return t;
}

// A counter: a rounded plate with an icon and a number.
UIText* AddCounter(Object* parent, const std::string& name, Anchor anchor, Vec2 pos, SpriteRef icon,
                   const std::string& text, Object** container) {
  UIImage* plate = UiBuilder::AddImage(parent, name, anchor, pos, k_counterSize,
                                       Atlas::GetSprite("UI", "panel"), k_panelTint);
  plate->type = UIImage::Type::Sliced;
  plate->pixelsPerUnitMultiplier = 2.5f;
  UiBuilder::AddImage(plate->GetObject(), "Icon", Anchor::Left, {-10, 0}, {120, 120},
                      std::move(icon))
      ->preserveAspect = true;
  UIText* label =
      AddLabel(plate->GetObject(), "Text", Anchor::Right, {-22, 2}, {160, 100}, text, 64);
  label->hAlign = HAlign::Right;
  if (container) *container = plate->GetObject();
  return label;
}

}  // namespace

Object* CombatShipTemplate(World& world, Object* parent) {
  Object* root = world.Create("CombatShip", parent);
  auto* ship = root->AddComponent<CombatShip>();
  ship->SortingGroup = root->AddComponent<SortingGroup>();
  ship->SortingGroup->SetSortingLayer("Ships");

  // The water ring, flattened to lie on the sea around the hull.
  Object* waterHolder = world.Create("WaterHolder", root);
  waterHolder->localPosition = {0, -0.42f, 0};  // the waterline, under the deck's middle
  waterHolder->localScale = {1.3f, 0.36f, 1};
  ship->Water =
      AddSprite(world, waterHolder, "Water", Atlas::GetSprite("UI", "circle_soft"), "Ships", -10);
  ship->Water->color = k_waterRing;

  ship->ShipRenderer = AddSprite(world, root, "Ship", nullptr, "Ships", 0);
  Object* picture = ship->ShipRenderer->GetObject();
  // The second layer is the bulwark, drawn over the units' feet.
  ship->ExtraPart = AddSprite(world, picture, "Extra", nullptr, "Units", 20);
  ship->Mask = world.Create("Mask", picture)->AddComponent<SpriteMask>();
  ship->Mask->SetEnabled(false);  // scene data: nothing draws inside it yet
  SpriteRenderer* net =
      AddSprite(world, picture, "Net", Atlas::GetSprite("Pieces", "combat_net"), "Units", 30);
  ship->Net = net->GetObject();
  ship->MaskNet = ship->Net->AddComponent<SpriteMask>();
  ship->MaskNet->SetEnabled(false);
  ship->Net->SetActive(false);

  Object* holder = world.Create("LifebarHolder", root);
  holder->localPosition = {0, 1.45f, 0};
  ship->_lifebar = AddLifebar(world, holder, "Units", {1.1f, 0.13f}, &ship->_lifebarGreen,
                              &ship->_lifebarFeedback);

  SlotsOf("basicship1", ship->_basicShip1Troops, ship->_basicShip1Weapon);
  SlotsOf("basicship2", ship->_basicShip2Troops, ship->_basicShip2Weapon);
  SlotsOf("gold", ship->_goldShipTroops, ship->_goldShipWeapon);
  SlotsOf("sniper", ship->_sniperShipTroops, ship->_sniperShipWeapon);
  SlotsOf("taunter", ship->_taunterShipTroops, ship->_taunterShipWeapon);
  SlotsOf("submarine", ship->_submarineShipTroops, ship->_submarineShipWeapon);
  SlotsOf("ammoship", ship->_ammoShipTroops, ship->_ammoShipWeapon);
  return root;
}

Object* TroopTemplate(World& world, Object* parent) {
  Object* root = world.Create("Troop", parent);
  auto* troop = root->AddComponent<Troop>();
  troop->SortingGroup = root->AddComponent<SortingGroup>();
  troop->SortingGroup->SetSortingLayer("Units");
  troop->Body = AddSprite(world, root, "Body", nullptr, "Units", 0);
  Object* body = troop->Body->GetObject();
  troop->WeaponArm = AddSprite(world, body, "WeaponArm", nullptr, "Units", 1);
  troop->WeaponArmNoWeapon = AddSprite(world, body, "WeaponArmNoWeapon", nullptr, "Units", 1);
  SpriteRenderer* noAmmo =
      AddSprite(world, root, "NoAmmo", Atlas::GetSprite("UI", "icon_ammo"), "Units", 5);
  noAmmo->color = {1, 0.35f, 0.35f, 1};
  noAmmo->GetObject()->localPosition = {0, 0.75f, 0};
  noAmmo->GetObject()->localScale = {0.5f, 0.5f, 1};
  troop->NoAmmo = noAmmo->GetObject();
  troop->NoAmmo->SetActive(false);
  Object* holder = world.Create("LifebarHolder", root);
  holder->localPosition = {0, 0.95f, 0};
  troop->_lifebar = AddLifebar(world, holder, "Units", {0.6f, 0.09f}, &troop->_lifebarGreen,
                               &troop->_lifebarFeedback);
  return root;
}

namespace {

// A looping marker of small sprites: the flame of a burning enemy, the taunt over its head.
ParticleSystem* AddMarker(World& world, Object* parent, const char* name, Vec3 at, SpriteRef sprite,
                          Color a, Color b, float rate, float speed, float size) {
  Object* o = world.Create(name, parent);
  o->localPosition = at;
  auto* fx = o->AddComponent<ParticleSystem>();
  fx->SetSortingLayer("Enemies");
  fx->sortingOrder = 30;
  fx->looping = true;
  fx->duration = 1;
  fx->rateOverTime = rate;
  fx->startLifetime = {0.5f, 0.8f};
  fx->startSpeed = {speed * 0.6f, speed};
  fx->startSize = {size * 0.7f, size};
  fx->startRotation = {0, 360};
  fx->shape = ParticleSystem::Shape::Cone;
  fx->coneAngle = 20;
  fx->radius = 0.25f;
  fx->startColor = a;
  fx->startColor2 = b;
  fx->randomBetweenColors = true;
  fx->sizeEndMultiplier = 0.3f;
  fx->SetColorOverLifetime(Color{1, 1, 1, 1}, Color{1, 1, 1, 0});
  fx->sprite = std::move(sprite);
  fx->maxParticles = 24;
  o->SetActive(false);
  return fx;
}

// The places of each kind's arms, from the art's layout.
void ArmPlacesOf(Enemy* enemy) {
  const auto& names = art::EnemyInternalNames();
  for (size_t i = 0; i < names.size() && i < enemy->_armPlaces.size(); ++i) {
    art::EnemyLayout l = art::EnemyLayoutOf(names[i]);
    enemy->_armPlaces[i] = {l.shoulderR, l.shoulderL};
  }
}

}  // namespace

Object* EnemyTemplate(World& world, Object* parent) {
  Object* root = world.Create("Enemy", parent);
  auto* enemy = root->AddComponent<Enemy>();
  enemy->_sortingGroup = root->AddComponent<SortingGroup>();
  enemy->_sortingGroup->SetSortingLayer("Enemies");

  // The ring on the sea, flattened; Setup sizes it for an ordinary enemy or a boss.
  enemy->_water = world.Create("Water", root);
  SpriteRenderer* ring = AddSprite(world, enemy->_water, "Ring",
                                   Atlas::GetSprite("Enemies", "water_ring"), "Enemies", -10);
  ring->GetObject()->localScale = {2.2f, 0.75f, 1};
  ring->color = k_waterRing;

  enemy->_skinParent = world.Create("SkinParent", root);
  // Creatures: one picture, with the kraken's two raised arms behind it.
  enemy->_skin = AddSprite(world, enemy->_skinParent, "Skin", nullptr, "Enemies", 0);
  Object* skin = enemy->_skin->GetObject();
  enemy->_mask = world.Create("Mask", skin)->AddComponent<SpriteMask>();
  enemy->_mask->SetEnabled(false);
  enemy->_bossArm1 = AddSprite(world, skin, "BossArm1",
                               Atlas::GetSprite("Enemies", "CreatureBoss_Arm1"), "Enemies", -1);
  enemy->_bossArm2 = AddSprite(world, skin, "BossArm2",
                               Atlas::GetSprite("Enemies", "CreatureBoss_Arm2"), "Enemies", -1);
  // Skeletons and zombies: body on its raft or boat, the weapon arm in front, the second behind.
  enemy->_body = AddSprite(world, enemy->_skinParent, "Body", nullptr, "Enemies", 0);
  Object* body = enemy->_body->GetObject();
  auto part = [&](const char* name, int order, SpriteRenderer** r, SpriteMask** m) {
    *r = AddSprite(world, body, name, nullptr, "Enemies", order);
    *m = world.Create("Mask", (*r)->GetObject())->AddComponent<SpriteMask>();
    (*m)->SetEnabled(false);
  };
  enemy->_bodyMask = world.Create("Mask", body)->AddComponent<SpriteMask>();
  enemy->_bodyMask->SetEnabled(false);
  part("Platform", -2, &enemy->_platform, &enemy->_platformMask);
  part("ArmR", 5, &enemy->_armR, &enemy->_armRMask);
  part("ArmL", -1, &enemy->_armL, &enemy->_armLMask);
  ArmPlacesOf(enemy);

  enemy->_flameParticleSystem =
      AddMarker(world, root, "Flame", {0, 0.1f, 0}, Atlas::GetSprite("UI", "fx_smoke"),
                {1.0f, 0.55f, 0.12f, 1}, {1.0f, 0.85f, 0.3f, 1}, 14, 1.4f, 0.35f);
  enemy->_taunt = AddMarker(world, root, "Taunt", {0, 1.05f, 0}, Atlas::GetSprite("UI", "fx_star"),
                            {0.95f, 0.2f, 0.2f, 1}, {1.0f, 0.45f, 0.2f, 1}, 5, 0.6f, 0.3f);

  Object* holder = world.Create("LifebarHolder", root);
  holder->localPosition = {0, 1, 0};
  enemy->_lifebar = AddLifebar(world, holder, "Enemies", {0.9f, 0.12f}, &enemy->_lifebarGreen,
                               &enemy->_lifebarFeedback, "Enemies");

  // The kraken's strike tentacles: one per target of its special attack, placed at the ships.
  Object* tentacles = world.Create("Tentacles", root);
  for (int i = 0; i < 2; ++i) {
    SpriteRenderer* r =
        AddSprite(world, tentacles, "Tentacle" + std::to_string(i),
                  Atlas::GetSprite("Enemies", "CreatureBoss_Tentacle"), "Enemies", 40);
    auto* tentacle = r->GetObject()->AddComponent<EnemyTentacle>();
    tentacle->Renderer = r;
    r->GetObject()->SetActive(false);
    enemy->_bossTentacles.push_back(tentacle);
  }
  return root;
}

Object* ProjectileTemplate(World& world, Object* parent) {
  Object* root = world.Create("Projectile", parent);
  auto* projectile = root->AddComponent<Projectile>();
  projectile->SkinParent = world.Create("SkinParent", root);
  projectile->Skin = AddSprite(world, projectile->SkinParent, "Skin", nullptr, "Projectiles", 1);
  projectile->Shadow = AddSprite(world, root, "Shadow", nullptr, "Projectiles", 0);
  projectile->Shadow->color = {0, 0, 0, 0.3f};
  // The streak behind the shot, under its picture; width, time and colour come from the record.
  projectile->Trail = root->AddComponent<TrailRenderer>();
  projectile->Trail->SetSortingLayer("Projectiles");
  projectile->Trail->sortingOrder = -1;
  return root;
}

BattleSceneParts BuildBattle(World& world, Object* parent) {
  BattleSceneParts parts;
  Targetable::ResetIds();  // fighters are numbered per battle
  Object* root = world.Create("Battle", parent);

  // The combat root and the fleet's box.
  Object* combatObject = world.Create("Combat", root);
  parts.combat = combatObject->AddComponent<Combat>();
  parts.minSpawnPos = world.Create("MinSpawnPos", root);
  parts.minSpawnPos->SetPosition(k_fleetMin);
  parts.maxSpawnPos = world.Create("MaxSpawnPos", root);
  parts.maxSpawnPos->SetPosition(k_fleetMax);
  parts.combat->MinSpawnPos = parts.minSpawnPos;
  parts.combat->MaxSpawnPos = parts.maxSpawnPos;

  // The registries, each with its pool on a child.
  parts.shipManager = world.Create("ShipManager", root)->AddComponent<ShipManager>();
  parts.shipManager->Pool =
      AddPool<ShipPool>(world, parts.shipManager, "PoolShip", CombatShipTemplate);
  parts.troopManager = world.Create("TroopManager", root)->AddComponent<TroopManager>();
  parts.troopManager->Pool =
      AddPool<TroopPool>(world, parts.troopManager, "PoolTroop", TroopTemplate);
  parts.projectileManager =
      world.Create("ProjectileManager", root)->AddComponent<ProjectileManager>();
  parts.projectileManager->Pool =
      AddPool<ProjectilePool>(world, parts.projectileManager, "PoolProjectile", ProjectileTemplate);
  Object* enemyObject = world.Create("EnemyManager", root);
  enemyObject->SetPosition(
      {(k_enemyMin.x + k_enemyMax.x) * 0.5f, (k_enemyMin.y + k_enemyMax.y) * 0.5f, 0});
  parts.enemyManager = enemyObject->AddComponent<EnemyManager>();
  parts.enemyManager->Pool =
      AddPool<EnemyPool>(world, parts.enemyManager, "PoolEnemy", EnemyTemplate);
  parts.enemyManager->Pool->GetObject()->localScale = {Combat::k_rootScale, Combat::k_rootScale, 1};
  parts.enemyManager->MinTransform = world.Create("MinTransform", root);
  parts.enemyManager->MinTransform->SetPosition(k_enemyMin);
  parts.enemyManager->MaxTransform = world.Create("MaxTransform", root);
  parts.enemyManager->MaxTransform->SetPosition(k_enemyMax);

  // The top panel: coins on the left, the wave in the middle, ammunition and food on the right.
  Canvas* canvas = UiBuilder::AddCanvas(world, "BattleCanvas", 5);
  if (Camera* cam = Camera::Main()) canvas->SetWorldCamera(cam);
  parts.canvas = canvas;
  Object* ui = canvas->GetObject();
  // The top panel stands in the screen's safe area, below a notch or a rounded corner.
  RectTransform* safe = UiBuilder::AddElement(ui, "SafeArea", Anchor::Stretch, {0, 0}, {0, 0});
  safe->GetObject()->SetTag("SafeArea");
  RectTransform* panel = UiBuilder::AddElement(safe->GetObject(), "TopPanel", Anchor::StretchTop,
                                               {0, -40}, {-60, 230});
  parts.topPanel = panel->GetObject();
  UIImage* plate = UiBuilder::AddImage(parts.topPanel, "Plate", Anchor::Stretch, {0, 0}, {0, 0},
                                       Atlas::GetSprite("UI", "panel"), k_panelTint);
  plate->type = UIImage::Type::Sliced;
  plate->pixelsPerUnitMultiplier = 2.0f;
  plate->raycastTarget = false;

  parts.coinsText = AddCounter(parts.topPanel, "CoinCounter", Anchor::Left, {k_counterInset, 0},
                               Atlas::GetSprite("UI", "icon_coin"), "0", nullptr);
  parts.coinsText->color = k_gold;

  // Between the two counters, whatever the screen's width: the wave's name with the speed button
  // on its right, and the wave bar under both.
  TopPanelMiddle middle = BuildTopPanelMiddle(parts.topPanel, k_counterInset + k_counterSize.x);
  parts.waveText = middle.waveText;
  parts.waveText->text = "Wave 1/1";
  parts.waveSlider = middle.waveSlider;

  Object* ammoPlate = nullptr;
  parts.ammoText = AddCounter(parts.topPanel, "AmmoCounter", Anchor::Right, {-k_counterInset, 0},
                              Atlas::GetSprite("UI", "icon_ammo"), "3", &ammoPlate);
  parts.ammoParent = ammoPlate;
  parts.ammoParent->SetActive(false);

  // The food timer: a ring filling clockwise around the food crate.
  UIImage* foodBack =
      UiBuilder::AddImage(safe->GetObject(), "FoodTimer", Anchor::TopRight, {-50, -300}, {150, 150},
                          Atlas::GetSprite("UI", "circle_soft"), {0.05f, 0.15f, 0.25f, 0.6f});
  parts.foodParent = foodBack->GetObject();
  parts.foodFill =
      UiBuilder::AddImage(parts.foodParent, "Fill", Anchor::Stretch, {0, 0}, {0, 0},
                          Atlas::GetSprite("UI", "circle_soft"), {0.45f, 0.95f, 0.45f, 0.9f});
  parts.foodFill->type = UIImage::Type::Filled;
  parts.foodFill->fillMethod = UIImage::FillMethod::Radial360;
  parts.foodFill->fillOrigin = UIImage::RadialTop;
  parts.foodFill->fillAmount = 0;
  UiBuilder::AddImage(parts.foodParent, "Icon", Anchor::Center, {0, 0}, {110, 110},
                      Atlas::GetSprite("Pieces", "Food2x1_00"))
      ->preserveAspect = true;
  parts.foodParent->SetActive(false);

  // The boss bar under the panel, hidden until a boss shows it.
  Object* bossObject =
      UiBuilder::AddElement(safe->GetObject(), "BossBar", Anchor::Top, {40, -320}, {700, 120})
          ->GetObject();
  parts.bossBar = bossObject->AddComponent<BossBar>();
  parts.bossBar->HealthSlider =
      UiBuilder::AddProgressBar(bossObject, "HealthSlider", Anchor::Center, {40, 0}, {560, 56},
                                Atlas::GetSprite("Background", "white"), k_lifebarBack,
                                Atlas::GetSprite("Background", "white"), {0.9f, 0.25f, 0.25f, 1});
  parts.bossBar->HealthLabel = AddLabel(parts.bossBar->HealthSlider->GetObject(), "HealthLabel",
                                        Anchor::Stretch, {0, 2}, {0, 0}, "", 44);
  for (const char* head : {"CreatureBoss_00", "SkeletonBoss_00", "ZombieBoss_00"}) {
    UIImage* img = UiBuilder::AddImage(bossObject, head, Anchor::Left, {-20, 0}, {140, 140},
                                       Atlas::GetSprite("Enemies", head));
    img->preserveAspect = true;
    img->GetObject()->SetActive(false);
    parts.bossBar->BossHead.push_back(img);
  }

  parts.stats = BuildStatsPanel(world, ui);
  ui->AddComponent<SafeArea>();

  // The battle driver, wired to what this part built.
  GameManager* gm = world.Create("GameManager", root)->AddComponent<GameManager>();
  parts.gameManager = gm;
  gm->TopPanel = parts.topPanel;
  gm->WaveText = parts.waveText;
  gm->WaveSlider = parts.waveSlider;
  gm->CoinsText = parts.coinsText;
  gm->AmmoParent = parts.ammoParent;
  gm->AmmoText = parts.ammoText;
  gm->FoodParent = parts.foodParent;
  gm->Food1FillImage = parts.foodFill;
  gm->BossHealthBar = parts.bossBar;
  return parts;
}

namespace {

// Phases past `end` all behave as `end` (the overlay closes) and read so.
std::string_view PhaseName(OnboardingPhases phase) {
  return phase >= OnboardingPhases::end ? "end" : ToString(phase);
}

}  // namespace

void WriteEnemies(DumpWriter& out) {
  EnemyManager* manager = EnemyManager::s_Instance;
  if (!manager) return out.Null();
  static const char* const k_states[] = {"Spawn", "Move", "Attack", "Die"};
  out.BeginArray();
  for (Enemy* e : manager->Enemies) {
    Vec3 p = e->GetObject()->Position();
    const Targetable* target = e->Target();
    out.BeginObject();
    out.Field("id", e->Id)
        .Field("kind", ToString(e->Data.Type))
        .Field("family", ToString(e->Data.Family))
        .Field("boss", e->Data.IsBoss)
        .Field("health", e->Health)
        .Field("maxHealth", e->MaxHealth())
        .Field("state", k_states[int(e->State())]);
    out.Key("target");
    if (target && target->Id > 0)
      out.Value(target->Id);
    else
      out.Null();
    out.Key("world");
    out.Values(p.x, p.y);
    out.End();
  }
  out.End();
}

void InstallBattleDump() {
  StateDump::AddProvider([](DumpWriter& root) {
    GameManager* gm = GameManager::s_Instance;
    root.Key("battle");
    if (!gm) {
      root.Null();
    } else {
      root.BeginObject();
      root.Field("State", ToString(gm->State))
          .Field("Wave", gm->Wave)
          .Field("Waves", gm->CurrentStageData.Waves())
          .Field("Coins", gm->Coins)
          .Field("Ammo", gm->Ammo)
          .Field("onboardingPhase", PhaseName(gm->onboardingPhase));
      root.End();
    }
    root.Key("enemies");
    WriteEnemies(root);
    root.Key("ships");
    WriteShips(root);
    root.Key("troops");
    WriteTroops(root);
    root.Key("projectiles");
    WriteProjectiles(root);
    root.Key("stats");
    WriteStats(root);
  });
}

}  // namespace scenes

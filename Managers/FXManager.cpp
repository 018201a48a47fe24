/*
 * Plays the game's short visual effects from pools of ready-made objects. FXManagerTemplate, at
 * the end, stores a builder for each effect, and SetupPool turns every builder into a list of
 * instances. An effect method then takes an instance from its list, places it and switches it on,
 * mostly through one of the DoFX forms. From there the instance runs by itself and switches itself
 * off, particles through their stop action and texts and sprites through the end of a tween. The
 * active flag of the object is thus the sign that an effect is still playing.
 */
#include "Managers/FXManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>

#include "Managers/Atlas.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"

using engine::Color;
using engine::Ease;
using engine::Object;
using engine::ParticleSystem;
using engine::Tweens;
using engine::Vec3;

// ---- Set-up and binding.

void FXManager::Awake() {
  // A second manager destroys its own object and leaves before _registered is set, so it builds no
  // pools, never listens for scene changes and leaves the first one's s_Instance alone.
  if (s_Instance && s_Instance != this) {
    GetObject()->GetWorld().Destroy(GetObject());
    return;
  }
  s_Instance = this;
  _registered = true;
  SetupPool();
  AssignCamera();
}

void FXManager::OnEnable() {
  // The listener id doubles as a flag, with 0 for none, so enabling twice adds one listener only.
  // Awake has to come first, since it is what sets _registered.
  if (!_registered || _sceneListener) return;
  // A new scene can bring another main camera, so the canvas is bound again after each change. The
  // callback captures this, which is why it must be removed before the manager goes.
  _sceneListener = GetObject()->GetWorld().AddSceneChangedListener(
      [this](const std::string&, const std::string&) { AssignCamera(); });
}

void FXManager::OnDisable() {
  if (!_sceneListener) return;
  GetObject()->GetWorld().RemoveSceneChangedListener(_sceneListener);
  _sceneListener = 0;
}

void FXManager::OnDestroy() {
  // Removes the scene listener if it is still there; after an earlier OnDisable the id is 0 and
  // the call does nothing.
  OnDisable();
  if (s_Instance == this) s_Instance = nullptr;
}

// Pairs each builder with its own list. The same pair is named again in the effect's method and
// the list once more in ActiveCount, so a new effect has to be entered in all of these places.
void FXManager::SetupPool() {
  const int n = _instancesPerFX;
  InstantiateFX(_radarEffect, n, _radarEffectList);
  InstantiateFX(_imageLabelEffect, n, _imageLabelEffectList);
  InstantiateFX(_dustEffect, n, _dustEffectList);
  InstantiateFX(_deathEffectCreature, n, _deathEffectCreatureList);
  InstantiateFX(_deathEffectCreatureSpecial, n, _deathEffectCreatureSpecialList);
  InstantiateFX(_deathEffectSkeleton, n, _deathEffectSkeletonList);
  InstantiateFX(_deathEffectZombie, n, _deathEffectZombieList);
  InstantiateFX(_fireFeedbackEffect, n, _fireFeedbackEffectList);
  InstantiateFX(_laserFeedbackEffect, n, _laserFeedbackEffectList);
  InstantiateFX(_spawnEffect, n, _spawnEffectList);
  InstantiateFX(_fireSpawnEffect, n, _fireSpawnEffectList);
  InstantiateFX(_sparkleEffect, n, _sparkleEffectList);
  InstantiateFX(_goldEffect, n, _goldEffectList);
  InstantiateFX(_coinEffect, n, _coinEffectList);
  InstantiateFX(_buffDamage, n, _buffDamageList);
  InstantiateFX(_heal, n, _healList);
  InstantiateFX(_taunt, n, _tauntList);
  InstantiateFX(_explosion, n, _explosionList);
  InstantiateFX(_ligthning, n, _ligthningList);
  InstantiateFX(_mouseFeedback, n, _mouseFeedbackList);
  InstantiateFX(_damageFeedback, n, _damageFeedbackList);
  InstantiateFX(_slash, n, _slashList);
  InstantiateFX(_pierce, n, _pierceList);
}

namespace {

// Local scale 1 for every active object below `o` (not `o` itself).
void ResetScales(Object* o) {
  for (Object* child : o->Children()) {
    // An inactive child is skipped together with everything below it. Idle pool instances
    // therefore keep their last scale, and the effect methods that animate or vary the scale set
    // it themselves on the next play.
    if (!child->ActiveSelf()) continue;
    child->localScale = Vec3::One();
    ResetScales(child);
  }
}

}  // namespace

void FXManager::AssignCamera() {
  if (canvas) {
    canvas->planeDistance = 1;
    canvas->BindToMainCamera();
  }
  ResetScales(GetObject());
  // The canvas sizes its own object for its camera: place it again after the reset.
  if (canvas) canvas->Refresh();
}

// Finds or makes the child object that groups the instances of one template. A remembered
// container counts only while it is alive; otherwise a fresh one is created and takes over its
// entry in the map.
Object* FXManager::Container(const std::string& templateName) {
  auto it = _fxContainers.find(templateName);
  if (it != _fxContainers.end() && it->second && it->second->Alive()) return it->second;
  Object* c = GetObject()->GetWorld().Create(templateName, GetObject());
  c->localPosition = {0, 0, 0};
  _fxContainers[templateName] = c;
  return c;
}

// ---- The three forms.

void FXManager::DoFX(ParticleSystem* fx, Vec3 position) {
  // A null instance is accepted here, so the one-line effect methods can hand over the result of
  // GetFromPool unchecked.
  if (!fx) return;
  Object* o = fx->GetObject();
  fx->stopAction = ParticleSystem::StopAction::Disable;
  // The place is set before the object is activated, because the layers are built with playOnAwake
  // and fire their whole burst at time 0.
  o->SetPosition(position);
  o->SetActive(true);
}

// Pops a number up and lets it drift. It grows for 0.5 s, rises and sways for 1.5 s in all, then
// shrinks for another 0.5 s and is switched off 2 s after the start.
void FXManager::DoFX(engine::TextRenderer* fx, Vec3 position, float scale, int lane) {
  if (!fx) return;
  Object* o = fx->GetObject();
  // An instance used again may still carry the tweens of its last show, whose final callback would
  // switch the new number off halfway.
  Tweens::Kill(o);
  // Lanes outside the table are clamped to its first or last entry, so a wrong lane cannot read
  // past the end.
  const engine::Vec2 aside = k_damageLanes[std::clamp(lane, 0, k_damageLaneCount - 1)];
  const float scatter = lane == 0 ? 1.0f : 0.5f;  // a crowded number keeps nearer its lane
  const Vec3 spot = position + Vec3{aside.x, aside.y, 0};
  o->SetPosition(spot + engine::Random::OnUnitSphere() * (0.2f * scatter) + Vec3{0, 0.2f, 0});
  o->localScale = {0, 0, 0};
  o->SetActive(true);
  Tweens::Scale(o, scale, 0.5f).SetEase(Ease::OutBack);
  // The targets are counted from the lane's spot and not from the scattered start, so the random
  // start offset does not carry over to where the number ends.
  Tweens::MoveY(o, spot.y + 1, 1.5f);
  Tweens::MoveX(o, spot.x + engine::Random::Range(-0.25f, 0.25f) * scatter, 1.5f);
  Tweens::Scale(o, 0.0f, 0.5f).SetDelay(1.5f).SetEase(Ease::InBack).OnComplete([o] {
    o->SetActive(false);
  });
}

// Gives a new damage number a lane of its own among the recent ones close by, so that numbers
// shown together do not cover each other. It also moves the caller's spot onto the anchor that the
// group shares, and records the number for those that follow.
int FXManager::TakeDamageLane(Vec3& spot) {
  const double now = engine::Time::time;
  std::array<bool, k_damageLaneCount> taken{};
  int neighbours = 0;
  const RecentNumber* base = nullptr;  // the oldest number still near: its spot anchors the lanes
  for (const RecentNumber& r : _recentNumbers) {
    // A record blocks a lane only while it is both young enough and near enough. Height
    // differences count, z does not, and comparing squares spares the root.
    if (now - r.time >= k_damageLaneTime) continue;
    const float dx = r.spot.x - spot.x, dy = r.spot.y - spot.y;
    if (dx * dx + dy * dy >= k_damageLaneRadius * k_damageLaneRadius) continue;
    taken[size_t(r.lane)] = true;
    ++neighbours;
    if (!base || r.time < base->time) base = &r;
  }
  // Numbers of neighbouring units (two crew on one deck) share one set of lanes.
  if (base) spot = base->spot;
  // The first free lane; with every lane taken, the lanes again in turn.
  int lane = neighbours % k_damageLaneCount;
  // Walking down from the last lane leaves the lowest free one as the final write: with lanes 0
  // and 2 taken, lane 1 wins over 3 and above. If none is free the value from neighbours stands,
  // so as many neighbours as lanes gives lane 0, one more gives lane 1.
  for (int i = k_damageLaneCount - 1; i >= 0; --i)
    if (!taken[size_t(i)]) lane = i;
  // The array is used as a ring, where the oldest entry is overwritten once it is full. No
  // clearing is needed, since expired records are ignored by their time.
  _recentNumbers[size_t(_nextRecent)] = {spot, now, lane};
  _nextRecent = (_nextRecent + 1) % int(_recentNumbers.size());
  return lane;
}

// The form for plain objects: grown in 0.5 s, held until 2.5 s, shrunk by 3 s and then switched
// off. It always grows to scale 1, whatever scale the object had.
void FXManager::DoFX(Object* element, Vec3 position) {
  if (!element) return;
  Tweens::Kill(element);
  element->SetPosition(position);
  element->localScale = {0, 0, 0};
  element->SetActive(true);
  Tweens::Scale(element, 1.0f, 0.5f).SetEase(Ease::OutBack);
  Tweens::Scale(element, 0.0f, 0.5f).SetDelay(2.5f).SetEase(Ease::InBack).OnComplete([element] {
    element->SetActive(false);
  });
}

// ---- Effects.

void FXManager::DamageFX(Vec3 position, float damage, Color color, float scale, int spriteIdx) {
  // Only an exact zero is dropped. The sign is removed further down, so 1.25 and -1.25 both become
  // 12.5 and are shown as 13.
  if (damage == 0) return;
  engine::TextRenderer* fx = GetFromPool(_damageFeedbackList, _damageFeedback);
  if (!fx) return;
  // The player sees ten times the internal amount as a whole number, halves away from zero.
  // Written into the label's own string so that a warm pool formats without allocating.
  const float shown = std::fabs(damage) * 10.0f;
  // Clearing drops the previous number but keeps the string's storage, which the following writes
  // then fill.
  fx->text.clear();
  auto out = std::back_inserter(fx->text);
  // A negative index means no icon. The others refer to the label's sprite table, which is filled
  // in Damage further down.
  if (spriteIdx >= 0) fmt::format_to(out, "<size=4><sprite={} tint=1></size> ", spriteIdx);
  fmt::format_to(out, "{}", std::llround(double(shown)));
  fx->gradient = true;
  fx->color = color;
  // The top of the gradient is the given colour lightened by 0.5 per channel and cut at 1, so (1,
  // 0.2, 0.2) gets the top (1, 0.7, 0.7). Its alpha is 1 whatever the colour's own alpha.
  fx->gradientTop = {engine::Clamp01(color.r + 0.5f), engine::Clamp01(color.g + 0.5f),
                     engine::Clamp01(color.b + 0.5f), 1};
  Vec3 spot = position;
  // The lane is taken only after an instance was found, so a number that cannot be shown blocks no
  // lane. The call may move the spot, hence the copy of position.
  const int lane = TakeDamageLane(spot);
  DoFX(fx, spot, scale, lane);
}

namespace {

// The pool of each death effect, by EnemyDeathEffect; None has none.
using DeathTemplate = FXManager::FXTemplate FXManager::*;
using DeathList = std::vector<ParticleSystem*> FXManager::*;
// Holds pointers to members and not to objects, so one static table serves whichever manager is
// calling and cannot outlive the lists it refers to.
struct DeathPool {
  DeathTemplate fx;
  DeathList list;
};

}  // namespace

void FXManager::DeathFX(Vec3 position, EnemyDeathEffect effect) {
  // The rows must stand in the order of EnemyDeathEffect, because the value itself is the index.
  // Rows missing at the end would be filled with null members and play nothing.
  static const DeathPool k_pools[k_enemyDeathEffects] = {
      {nullptr, nullptr},
      {&FXManager::_deathEffectCreature, &FXManager::_deathEffectCreatureList},
      {&FXManager::_deathEffectCreatureSpecial, &FXManager::_deathEffectCreatureSpecialList},
      {&FXManager::_deathEffectSkeleton, &FXManager::_deathEffectSkeletonList},
      {&FXManager::_deathEffectZombie, &FXManager::_deathEffectZombieList},
  };
  const DeathPool& pool = k_pools[size_t(effect)];
  // The null test has to come first, as a null member pointer must not be applied to this.
  if (pool.fx) DoFX(GetFromPool(this->*pool.list, this->*pool.fx), position);
}

void FXManager::DeathFX(Vec3 position, EnemyType type) {
  // A type that Find does not know plays nothing; otherwise the kind's own Behaviour decides which
  // death is shown.
  if (const EnemyData* kind = EnemyData::Find(type)) DeathFX(position, kind->Behaviour.deathEffect);
}

void FXManager::SparkleFX(Vec3 p) { DoFX(GetFromPool(_sparkleEffectList, _sparkleEffect), p); }
void FXManager::GoldFX(Vec3 p) { DoFX(GetFromPool(_goldEffectList, _goldEffect), p); }
void FXManager::CoinFX(Vec3 p) { DoFX(GetFromPool(_coinEffectList, _coinEffect), p); }
void FXManager::SlashFX(Vec3 p) { DoFX(GetFromPool(_slashList, _slash), p); }
void FXManager::PierceFX(Vec3 p) { DoFX(GetFromPool(_pierceList, _pierce), p); }
void FXManager::DustFX(Vec3 p) { DoFX(GetFromPool(_dustEffectList, _dustEffect), p); }
void FXManager::BuffDamageFX(Vec3 p) { DoFX(GetFromPool(_buffDamageList, _buffDamage), p); }
void FXManager::HealFX(Vec3 p) { DoFX(GetFromPool(_healList, _heal), p); }
void FXManager::TauntFX(Vec3 p) { DoFX(GetFromPool(_tauntList, _taunt), p); }
void FXManager::SpawnFX(Vec3 p) { DoFX(GetFromPool(_spawnEffectList, _spawnEffect), p); }

void FXManager::MouseFeedbackFX(Vec3 p) {
  DoFX(GetFromPool(_mouseFeedbackList, _mouseFeedback), p);
}
void FXManager::FireFeedbackFX(Vec3 p) {
  DoFX(GetFromPool(_fireFeedbackEffectList, _fireFeedbackEffect), p);
}
void FXManager::LaserFeedbackFX(Vec3 p) {
  DoFX(GetFromPool(_laserFeedbackEffectList, _laserFeedbackEffect), p);
}
void FXManager::FireSpawnFX(Vec3 p) {
  DoFX(GetFromPool(_fireSpawnEffectList, _fireSpawnEffect), p);
}

// Sets the scale on every play, because the particle form of DoFX leaves it alone and a reused
// instance would keep the size of its previous explosion.
void FXManager::ExplosionFX(Vec3 position, float scale) {
  ParticleSystem* fx = GetFromPool(_explosionList, _explosion);
  if (!fx) return;
  fx->GetObject()->localScale = {scale, scale, scale};
  DoFX(fx, position);
}

void FXManager::LightningFX(Vec3 position, float scale) {
  ParticleSystem* fx = GetFromPool(_ligthningList, _ligthning);
  if (!fx) return;
  fx->GetObject()->localScale = {scale, scale, scale};
  DoFX(fx, position);
}

// Flies a sprite from start to end in 0.8 s. It fades in over the first 0.2 s and out from 0.6 s,
// while the scale swells to 1.2 by 0.4 s and returns to 0 through the second, reversed loop.
void FXManager::RadarEffectFX(engine::SpriteRef sprite, Vec3 start, Vec3 end) {
  engine::SpriteRenderer* fx = GetFromPool(_radarEffectList, _radarEffect);
  if (!fx) return;
  Object* o = fx->GetObject();
  Tweens::Kill(o);
  fx->sprite = std::move(sprite);
  fx->color = Color::White().WithAlpha(0);
  o->SetPosition(start);
  o->localScale = {0, 0, 0};
  o->SetActive(true);
  // The colour belongs to the renderer and is reached through these two closures, so SetLink has
  // to tell the tweens which object they go with.
  auto get = [fx] { return fx->color; };
  auto set = [fx](Color c) { fx->color = c; };
  Tweens::To(get, set, Color::White(), 0.2f).SetLink(o);
  Tweens::ToAlpha(get, set, 0, 0.2f).SetDelay(0.6f).SetLink(o);
  Tweens::Scale(o, 1.2f, 0.4f).SetLoops(2, engine::LoopType::Yoyo);
  // The move is the tween that ends the effect. The others are timed to be finished by 0.8 s as
  // well, so a longer one would be cut off by the deactivation.
  Tweens::Move(o, end, 0.8f).OnComplete([o] { o->SetActive(false); });
}

// Raises a sprite by one unit in 1.2 s. The scale reaches 1.3 at 0.6 s and is back at 0 at 1.2 s,
// with the fade in the last 0.2 s, so that everything ends together when the move switches the
// object off.
void FXManager::ImageLabelEffectFX(engine::SpriteRef sprite, Vec3 start) {
  engine::SpriteRenderer* fx = GetFromPool(_imageLabelEffectList, _imageLabelEffect);
  if (!fx) return;
  Object* o = fx->GetObject();
  Tweens::Kill(o);
  fx->sprite = std::move(sprite);
  fx->color = Color::White();
  o->SetPosition(start);
  o->localScale = {0, 0, 0};
  o->SetActive(true);
  Tweens::ToAlpha([fx] { return fx->color; }, [fx](Color c) { fx->color = c; }, 0, 0.2f)
      .SetDelay(1.0f)
      .SetLink(o);
  Tweens::Scale(o, 1.3f, 0.6f);
  Tweens::Scale(o, 0.0f, 0.6f).SetDelay(0.6f);
  Tweens::MoveY(o, start.y + 1, 1.2f).OnComplete([o] { o->SetActive(false); });
}

// Counts the instances now showing by the active flag of their objects. The lists are written out
// by hand, so one left out here would be missing from the sum without any error.
int FXManager::ActiveCount() const {
  int n = 0;
  // A generic lambda, since the lists hold particle systems, sprite renderers and texts, which
  // share nothing used here but GetObject.
  auto count = [&n](const auto& list) {
    for (const auto* fx : list)
      if (fx->GetObject()->ActiveSelf()) ++n;
  };
  count(_radarEffectList);
  count(_imageLabelEffectList);
  count(_dustEffectList);
  count(_deathEffectCreatureList);
  count(_deathEffectCreatureSpecialList);
  count(_deathEffectSkeletonList);
  count(_deathEffectZombieList);
  count(_fireFeedbackEffectList);
  count(_laserFeedbackEffectList);
  count(_spawnEffectList);
  count(_fireSpawnEffectList);
  count(_sparkleEffectList);
  count(_goldEffectList);
  count(_coinEffectList);
  count(_buffDamageList);
  count(_healList);
  count(_tauntList);
  count(_explosionList);
  count(_ligthningList);
  count(_mouseFeedbackList);
  count(_damageFeedbackList);
  count(_slashList);
  count(_pierceList);
  return n;
}

// ---- The templates: what each effect looks like.

namespace {

using engine::World;
using Range = ParticleSystem::Range;

engine::SpriteRef Soft() { return Atlas::GetSprite("UI", "circle_soft"); }
engine::SpriteRef Ring() { return Atlas::GetSprite("UI", "ripple"); }
engine::SpriteRef Chip() { return Atlas::GetSprite("Background", "white"); }
engine::SpriteRef Coin() { return Atlas::GetSprite("UI", "icon_coin"); }

// One particle layer under `parent` (null: the effect's root, made under `container`). Every
// layer is a single burst at time 0 drawn on the "FX" layer; the root deactivates the whole effect
// when its own particles are gone, so the root is always the longest-lived layer.
ParticleSystem* Layer(World& world, Object* parent, const char* name, int count) {
  Object* o = world.Create(name, parent);
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->SetSortingLayer("FX");
  ps->duration = 0.05f;
  ps->looping = false;
  ps->playOnAwake = true;
  // The burst and the particle limit are the same number, so the whole burst fits and nothing more
  // can appear. The short duration ends the emission at once, and the lifetime of the particles
  // sets how long the layer is seen.
  ps->bursts = {{0, count}};
  ps->maxParticles = count;
  ps->shape = ParticleSystem::Shape::Point;
  return ps;
}

// The root layer of an effect: disables its object when it is done.
ParticleSystem* Root(World& world, Object* parent, const char* name, int count) {
  ParticleSystem* ps = Layer(world, parent, name, count);
  ps->stopAction = ParticleSystem::StopAction::Disable;
  return ps;
}

// A flash: one soft glow that swells and fades.
ParticleSystem* Flash(World& world, Object* parent, Color color, float size, float life) {
  ParticleSystem* ps = Layer(world, parent, "Flash", 1);
  ps->sprite = Soft();
  ps->blend = engine::BlendMode::Additive;
  ps->startSpeed = {0, 0};
  ps->startSize = {size, size};
  ps->startLifetime = {life, life};
  ps->startColor = color;
  // The white tones leave the start colour as it is and change only its alpha. Most layers here
  // fade in this way and keep their hue in startColor.
  ps->SetColorOverLifetime(Color::White(), Color::White().WithAlpha(0));
  // The size runs from 0.6 to 1.3 times the given one, so a flash of size 0.9 grows from 0.54 to
  // 1.17.
  ps->sizeStartMultiplier = 0.6f;
  ps->sizeEndMultiplier = 1.3f;
  ps->sortingOrder = 1;
  return ps;
}

// A ring that spreads out and fades.
ParticleSystem* Shockwave(World& world, Object* parent, const char* name, Color color, float size,
                          float life, bool root) {
  // As a root the ring switches the whole effect off when it fades, so it may be used that way
  // only where no other layer lives longer.
  ParticleSystem* ps = root ? Root(world, parent, name, 1) : Layer(world, parent, name, 1);
  ps->sprite = Ring();
  ps->startSpeed = {0, 0};
  ps->startSize = {size, size};
  ps->startLifetime = {life, life};
  ps->startColor = color;
  ps->SetColorOverLifetime(Color::White(), Color::White().WithAlpha(0));
  ps->sizeStartMultiplier = 0.25f;
  // Ending at 1 makes the size parameter the final width: a ring of 1.8 starts at 0.45 and opens
  // to 1.8.
  ps->sizeEndMultiplier = 1.0f;
  return ps;
}

// Splashes and chunks flung out and falling: the deaths.
Object* Death(World& world, Object* parent, const char* name, Color a, Color b, Color puff,
              bool chunks) {
  // Chunks are fewer, smaller and spinning, splashes more numerous, larger and without spin. Both
  // live at least 0.55 s, longer than the puff's 0.5 s at most, so the root is the last to go.
  ParticleSystem* root = Root(world, parent, name, chunks ? 14 : 18);
  root->sprite = chunks ? Chip() : Soft();
  root->shape = ParticleSystem::Shape::Circle;
  root->radius = 0.15f;
  root->startSpeed = {1.6f, 3.4f};
  root->startSize = chunks ? Range{0.08f, 0.16f} : Range{0.14f, 0.3f};
  root->startLifetime = {0.55f, 0.85f};
  root->startRotation = {0, 360};
  root->angularVelocity = chunks ? Range{-540, 540} : Range{0, 0};
  root->gravity = 7;
  root->randomBetweenColors = true;
  root->startColor = a;
  root->startColor2 = b;
  // The fourth value is the moment of the middle colour, so pieces stay opaque for 70% of their
  // life and fade during the rest.
  root->SetColorOverLifetime(Color::White(), Color::White(), Color::White().WithAlpha(0), 0.7f);
  root->sizeEndMultiplier = 0.6f;
  ParticleSystem* cloud = Layer(world, root->GetObject(), "Puff", 6);
  cloud->sprite = Soft();
  cloud->shape = ParticleSystem::Shape::Circle;
  cloud->radius = 0.2f;
  cloud->startSpeed = {0.2f, 0.6f};
  cloud->startSize = {0.45f, 0.75f};
  cloud->startLifetime = {0.35f, 0.5f};
  // Negative gravity lets the puff drift upwards while the pieces, with 7, fall. The order of -1
  // puts it behind them.
  cloud->gravity = -0.6f;
  cloud->startColor = puff;
  cloud->SetColorOverLifetime(Color::White(), Color::White().WithAlpha(0));
  cloud->sizeEndMultiplier = 1.6f;
  cloud->sortingOrder = -1;
  Flash(world, root->GetObject(), Color::White().WithAlpha(0.7f), 0.9f, 0.18f);
  return root->GetObject();
}

// Quick sparks for hits and muzzle flashes.
Object* Sparks(World& world, Object* parent, const char* name, Color a, Color b, int count,
               Range speed, Range life, Color flash) {
  ParticleSystem* root = Root(world, parent, name, count);
  root->sprite = Soft();
  root->blend = engine::BlendMode::Additive;
  root->startSpeed = speed;
  root->startSize = {0.07f, 0.15f};
  root->startLifetime = life;
  root->randomBetweenColors = true;
  root->startColor = a;
  root->startColor2 = b;
  root->SetColorOverLifetime(Color::White(), Color::White().WithAlpha(0));
  root->sizeEndMultiplier = 0.3f;
  // The flash never outlives the shortest spark: with a life from 0.18 s it lasts 0.15 s, and a
  // caller passing a shorter life gets a shorter flash.
  Flash(world, root->GetObject(), flash, 0.6f, std::min(0.15f, life.min));
  return root->GetObject();
}

// Particles rising from a patch: heal, buff, fire spawn.
Object* Rising(World& world, Object* parent, const char* name, Color a, Color b, int count,
               engine::SpriteRef sprite, bool additive) {
  ParticleSystem* root = Root(world, parent, name, count);
  root->sprite = std::move(sprite);
  if (additive) root->blend = engine::BlendMode::Additive;
  root->shape = ParticleSystem::Shape::Cone;
  // A direction of 90 degrees points the cone upwards, and the angle of 12 keeps the column
  // narrow. The slight negative gravity carries the particles on up.
  root->coneDirection = 90;
  root->coneAngle = 12;
  root->radius = 0.35f;
  root->startSpeed = {0.7f, 1.4f};
  root->startSize = {0.1f, 0.22f};
  root->startLifetime = {0.6f, 1.0f};
  root->gravity = -0.4f;
  root->randomBetweenColors = true;
  root->startColor = a;
  root->startColor2 = b;
  // Particles start invisible, are full at a quarter of their life and fade out again, so they do
  // not pop up suddenly inside the patch.
  root->SetColorOverLifetime(Color::White().WithAlpha(0), Color::White(),
                             Color::White().WithAlpha(0), 0.25f);
  root->sizeEndMultiplier = 0.5f;
  return root->GetObject();
}

Object* Sparkle(World& world, Object* parent) {
  ParticleSystem* root = Root(world, parent, "SparkleEffect", 16);
  root->sprite = Soft();
  root->blend = engine::BlendMode::Additive;
  root->shape = ParticleSystem::Shape::Circle;
  root->radius = 0.35f;
  root->startSpeed = {0.3f, 1.1f};
  root->startSize = {0.1f, 0.26f};
  root->startLifetime = {0.45f, 0.8f};
  root->gravity = -0.3f;
  root->randomBetweenColors = true;
  root->startColor = Color::Hex(0xfff6c8);
  root->startColor2 = Color::Hex(0xffc83a);
  root->SetColorOverLifetime(Color::White(), Color::White(), Color::White().WithAlpha(0), 0.5f);
  root->sizeStartMultiplier = 1.2f;
  // The sparkles shrink away to nothing while they fade. Their shortest life of 0.45 s is still
  // longer than the flash's 0.25 s and the ring's 0.3 s, which lets them be the root.
  root->sizeEndMultiplier = 0.0f;
  Flash(world, root->GetObject(), Color::Hex(0xfff0b0, 0.8f), 1.1f, 0.25f);
  Shockwave(world, root->GetObject(), "Ring", Color::Hex(0xffe27a, 0.8f), 1.2f, 0.3f, false);
  return root->GetObject();
}

// Coins jumping out and falling, with a golden twinkle.
Object* Coins(World& world, Object* parent, const char* name, int count, float power) {
  ParticleSystem* root = Root(world, parent, name, count);
  root->sprite = Coin();
  root->shape = ParticleSystem::Shape::Cone;
  root->coneDirection = 90;
  root->coneAngle = 35;
  root->radius = 0.15f;
  // The slowest coin gets 60% of the power: 5 gives speeds from 3 to 5, and 3.6 gives 2.16 to 3.6.
  // Power thus sets the height of the jump, while the count is chosen separately.
  root->startSpeed = {power * 0.6f, power};
  root->startSize = {0.18f, 0.28f};
  root->startLifetime = {0.7f, 0.95f};
  root->startRotation = {-30, 30};
  root->angularVelocity = {-240, 240};
  root->gravity = 10;
  root->SetColorOverLifetime(Color::White(), Color::White(), Color::White().WithAlpha(0), 0.75f);
  root->sortingOrder = 2;
  ParticleSystem* glint = Layer(world, root->GetObject(), "Twinkle", 10);
  glint->sprite = Soft();
  glint->blend = engine::BlendMode::Additive;
  glint->shape = ParticleSystem::Shape::Circle;
  glint->radius = 0.3f;
  glint->startSpeed = {0.2f, 0.8f};
  glint->startSize = {0.08f, 0.18f};
  // At most 0.6 s, below the coins' shortest 0.7 s, so the twinkle is over before the coins can
  // switch the effect off.
  glint->startLifetime = {0.3f, 0.6f};
  glint->startColor = Color::Hex(0xffe27a);
  glint->SetColorOverLifetime(Color::White(), Color::White().WithAlpha(0));
  glint->sizeEndMultiplier = 0;
  Flash(world, root->GetObject(), Color::Hex(0xffd24a, 0.7f), 1.0f, 0.2f);
  return root->GetObject();
}

Object* Explosion(World& world, Object* parent) {
  // Smoke lasts longest, so it is the root.
  ParticleSystem* smoke = Root(world, parent, "Explosion", 8);
  smoke->sprite = Soft();
  smoke->shape = ParticleSystem::Shape::Circle;
  smoke->radius = 0.25f;
  smoke->startSpeed = {0.3f, 0.9f};
  smoke->startSize = {0.5f, 0.8f};
  smoke->startLifetime = {0.7f, 1.0f};
  smoke->gravity = -0.8f;
  smoke->randomBetweenColors = true;
  smoke->startColor = Color::Hex(0x4a4f5c, 0.8f);
  smoke->startColor2 = Color::Hex(0x7a7f88, 0.7f);
  smoke->SetColorOverLifetime(Color::White().WithAlpha(0), Color::White(),
                              Color::White().WithAlpha(0), 0.2f);
  smoke->sizeStartMultiplier = 0.6f;
  smoke->sizeEndMultiplier = 1.6f;
  ParticleSystem* fire = Layer(world, smoke->GetObject(), "Fire", 18);
  fire->sprite = Soft();
  fire->blend = engine::BlendMode::Additive;
  fire->shape = ParticleSystem::Shape::Circle;
  fire->radius = 0.15f;
  fire->startSpeed = {1.5f, 3.5f};
  fire->startSize = {0.2f, 0.42f};
  fire->startLifetime = {0.25f, 0.5f};
  // The fire keeps its hues in the gradient and sets no start colour, unlike the other layers:
  // pale yellow, then orange at 40% of its life, then a red that has faded to nothing.
  fire->SetColorOverLifetime(Color::Hex(0xfff3a0), Color::Hex(0xff8a1e), Color::Hex(0xb3261e, 0.0f),
                             0.4f);
  fire->sizeEndMultiplier = 0.4f;
  fire->sortingOrder = 1;
  ParticleSystem* debris = Layer(world, smoke->GetObject(), "Debris", 8);
  debris->sprite = Chip();
  debris->startSpeed = {2.5f, 4.5f};
  debris->startSize = {0.06f, 0.12f};
  // The longest debris life equals the shortest smoke life of 0.7 s. Raising it could let the
  // smoke end the effect while pieces are still flying.
  debris->startLifetime = {0.4f, 0.7f};
  debris->startRotation = {0, 360};
  debris->angularVelocity = {-720, 720};
  debris->gravity = 9;
  debris->startColor = Color::Hex(0x2b2f3a);
  debris->SetColorOverLifetime(Color::White(), Color::White().WithAlpha(0));
  Flash(world, smoke->GetObject(), Color::Hex(0xffe9a8), 1.5f, 0.22f);
  Shockwave(world, smoke->GetObject(), "Blast", Color::Hex(0xffd38a, 0.7f), 1.8f, 0.3f, false);
  return smoke->GetObject();
}

Object* Lightning(World& world, Object* parent) {
  ParticleSystem* root = Root(world, parent, "Ligthning", 14);
  root->sprite = Chip();
  root->blend = engine::BlendMode::Additive;
  root->startSpeed = {3, 6};
  root->startSize = {0.05f, 0.1f};
  root->startLifetime = {0.2f, 0.4f};
  root->startRotation = {0, 360};
  root->randomBetweenColors = true;
  root->startColor = Color::Hex(0xbff4ff);
  root->startColor2 = Color::Hex(0x5fd0ff);
  root->SetColorOverLifetime(Color::White(), Color::White().WithAlpha(0));
  Flash(world, root->GetObject(), Color::Hex(0xd8f8ff), 1.3f, 0.18f);
  Shockwave(world, root->GetObject(), "Ring", Color::Hex(0x8fe6ff, 0.8f), 1.4f, 0.25f, false);
  return root->GetObject();
}

Object* Damage(World& world, Object* parent) {
  Object* o = world.Create("DamageFeedback", parent);
  auto* text = o->AddComponent<engine::TextRenderer>();
  text->SetSortingLayer("FX");
  // Within the FX layer the particle layers use orders from -1 to 2 and the sprite effects 10, so
  // 20 keeps the numbers readable on top of both.
  text->sortingOrder = 20;
  text->unitScale = 0.1f;  // texts written for font sizes like 4
  text->fontSize = 5;
  text->outlineWidth = 0.7f;
  text->outlineColor = Color::Hex(0x1b2a4a);
  // The icon markup written by DamageFX takes 34 characters with a two-digit index, which leaves
  // 14 for the digits.
  text->text.reserve(48);  // an icon's tags and the number: written in place every time
  // The damage-type icons: 12 Pierce, 13 Slash, 14 every other type.
  text->sprites.assign(15, nullptr);
  text->sprites[12] = Atlas::GetSprite("Shop", "Pierce_icon");
  text->sprites[13] = Atlas::GetSprite("Shop", "Slash_icon");
  text->sprites[14] = Atlas::GetSprite("Shop", "Explosive_icon");
  return o;
}

// Builds an empty sprite holder. The picture is set at each play, and as there is no stop action
// here, the closing tween of the effect has to switch the object off.
Object* SpriteEffect(World& world, Object* parent, const char* name) {
  Object* o = world.Create(name, parent);
  auto* sr = o->AddComponent<engine::SpriteRenderer>();
  sr->SetSortingLayer("FX");
  sr->sortingOrder = 10;
  return o;
}

// Only stores the builder with its name; no effect object is created until the builder is called.
FXManager::FXTemplate Make(const char* name, std::function<Object*(World&, Object*)> build) {
  return {name, std::move(build)};
}

}  // namespace

Object* FXManagerTemplate(World& world, Object* parent) {
  Object* o = world.Create("FXManager", parent);
  auto* fx = o->AddComponent<FXManager>();

  // The canvas for interface effects, bound to the main camera at creation.
  Object* canvasObject = world.Create("FXCanvas", o);
  fx->canvas = canvasObject->AddComponent<engine::Canvas>();
  fx->canvas->SetSortOrder(90);
  fx->canvas->planeDistance = 1;

  const Color white = Color::White();
  fx->_radarEffect =
      Make("RadarEffect", [](World& w, Object* p) { return SpriteEffect(w, p, "RadarEffect"); });
  fx->_imageLabelEffect = Make("ImageLabelEffect", [](World& w, Object* p) {
    return SpriteEffect(w, p, "ImageLabelEffect");
  });
  fx->_dustEffect = Make("DustEffect", [](World& w, Object* p) {
    ParticleSystem* root = Root(w, p, "DustEffect", 9);
    root->sprite = Soft();
    root->shape = ParticleSystem::Shape::Circle;
    root->radius = 0.2f;
    root->startSpeed = {0.3f, 0.9f};
    root->startSize = {0.25f, 0.45f};
    root->startLifetime = {0.5f, 0.8f};
    root->gravity = -0.3f;
    root->randomBetweenColors = true;
    root->startColor = Color::Hex(0xd9cdb4, 0.85f);
    root->startColor2 = Color::Hex(0xb5a58a, 0.8f);
    root->SetColorOverLifetime(Color::White(), Color::White().WithAlpha(0));
    root->sizeEndMultiplier = 1.7f;
    return root->GetObject();
  });
  fx->_deathEffectCreature = Make("DeathEffectCreature", [](World& w, Object* p) {
    return Death(w, p, "DeathEffectCreature", Color::Hex(0x6fd36a), Color::Hex(0x9b59d0),
                 Color::Hex(0xc9f2c4, 0.7f), false);
  });
  fx->_deathEffectCreatureSpecial = Make("DeathEffectCreatureSpecial", [](World& w, Object* p) {
    Object* root = Death(w, p, "DeathEffectCreatureSpecial", Color::Hex(0xb04fe0),
                         Color::Hex(0x4a2a7a), Color::Hex(0x3b2455, 0.75f), false);
    Shockwave(w, root, "Ring", Color::Hex(0xd79cff, 0.8f), 1.6f, 0.35f, false);
    return root;
  });
  fx->_deathEffectSkeleton = Make("DeathEffectSkeleton", [](World& w, Object* p) {
    return Death(w, p, "DeathEffectSkeleton", Color::Hex(0xf1e8d0), Color::Hex(0xa4572e),
                 Color::Hex(0xd8d2c4, 0.7f), true);
  });
  fx->_deathEffectZombie = Make("DeathEffectZombie", [](World& w, Object* p) {
    return Death(w, p, "DeathEffectZombie", Color::Hex(0x9dbb4a), Color::Hex(0x7b8580),
                 Color::Hex(0xb9c98a, 0.7f), true);
  });
  fx->_fireFeedbackEffect = Make("FireFeedbackEffect", [](World& w, Object* p) {
    return Sparks(w, p, "FireFeedbackEffect", Color::Hex(0xffe08a), Color::Hex(0xff7a1a), 10,
                  {1.0f, 2.2f}, {0.18f, 0.35f}, Color::Hex(0xffc060, 0.9f));
  });
  fx->_laserFeedbackEffect = Make("LaserFeedbackEffect", [](World& w, Object* p) {
    return Sparks(w, p, "LaserFeedbackEffect", Color::Hex(0xc8f7ff), Color::Hex(0x34c6ff), 10,
                  {1.0f, 2.2f}, {0.18f, 0.35f}, Color::Hex(0x8fe6ff, 0.9f));
  });
  // The colour is captured by value, because the builder is kept in the manager and called after
  // this function's local is gone.
  fx->_spawnEffect = Make("SpawnEffect", [white](World& w, Object* p) {
    ParticleSystem* root = Root(w, p, "SpawnEffect", 18);
    root->sprite = Soft();
    root->blend = engine::BlendMode::Additive;
    root->shape = ParticleSystem::Shape::Circle;
    root->radius = 0.45f;
    root->startSpeed = {0.1f, 0.4f};
    root->startSize = {0.08f, 0.18f};
    root->startLifetime = {0.5f, 0.8f};
    root->gravity = -1.0f;
    root->startColor = Color::Hex(0xdff7ff);
    root->SetColorOverLifetime(white, white.WithAlpha(0));
    Shockwave(w, root->GetObject(), "Ring", Color::Hex(0xbfefff, 0.9f), 1.6f, 0.4f, false);
    return root->GetObject();
  });
  fx->_fireSpawnEffect = Make("FireSpawnEffect", [](World& w, Object* p) {
    Object* root = Rising(w, p, "FireSpawnEffect", Color::Hex(0xffd36a), Color::Hex(0xff5a1f), 16,
                          Soft(), true);
    Flash(w, root, Color::Hex(0xff9a40, 0.8f), 1.2f, 0.25f);
    return root;
  });
  fx->_sparkleEffect = Make("SparkleEffect", [](World& w, Object* p) { return Sparkle(w, p); });
  fx->_goldEffect =
      Make("GoldEffect", [](World& w, Object* p) { return Coins(w, p, "GoldEffect", 14, 5.0f); });
  fx->_coinEffect =
      Make("CoinEffect", [](World& w, Object* p) { return Coins(w, p, "CoinEffect", 7, 3.6f); });
  fx->_buffDamage = Make("BuffDamage", [](World& w, Object* p) {
    return Rising(w, p, "BuffDamage", Color::Hex(0xff6a4a), Color::Hex(0xffc04a), 12, Soft(), true);
  });
  fx->_heal = Make("Heal", [](World& w, Object* p) {
    Object* root =
        Rising(w, p, "Heal", Color::Hex(0x7dff9a), Color::Hex(0xc8ffd0), 12, Soft(), true);
    Flash(w, root, Color::Hex(0x7dff9a, 0.5f), 1.0f, 0.3f);
    return root;
  });
  fx->_taunt = Make("Taunt", [](World& w, Object* p) {
    // The outer ring is the root and lives 0.6 s against the inner one's 0.4 s, so both are seen
    // to their end.
    ParticleSystem* root = Shockwave(w, p, "Taunt", Color::Hex(0xff4a3a, 0.9f), 2.2f, 0.6f, true);
    Shockwave(w, root->GetObject(), "Inner", Color::Hex(0xffa08a, 0.8f), 1.2f, 0.4f, false);
    return root->GetObject();
  });
  fx->_explosion = Make("Explosion", [](World& w, Object* p) { return Explosion(w, p); });
  fx->_ligthning = Make("Ligthning", [](World& w, Object* p) { return Lightning(w, p); });
  fx->_mouseFeedback = Make("MouseFeedback", [white](World& w, Object* p) {
    ParticleSystem* root =
        Shockwave(w, p, "MouseFeedback", white.WithAlpha(0.85f), 0.9f, 0.35f, true);
    // Replaces the FX layer that Layer has set, and the line below likewise overrides the ring's
    // starting size: it now opens from 0.27 to 0.9.
    root->SetSortingLayer("Overlay");
    root->sizeStartMultiplier = 0.3f;
    return root->GetObject();
  });
  fx->_damageFeedback = Make("DamageFeedback", [](World& w, Object* p) { return Damage(w, p); });
  fx->_slash = Make("Slash", [](World& w, Object* p) {
    return Sparks(w, p, "Slash", Color::Hex(0xffffff), Color::Hex(0xa8d8ff), 10, {3.0f, 5.0f},
                  {0.15f, 0.3f}, Color::Hex(0xe8f4ff, 0.8f));
  });
  fx->_pierce = Make("Pierce", [](World& w, Object* p) {
    return Sparks(w, p, "Pierce", Color::Hex(0xfff2b0), Color::Hex(0xffb347), 8, {2.0f, 3.5f},
                  {0.15f, 0.3f}, Color::Hex(0xfff0c0, 0.8f));
  });
  return o;
}

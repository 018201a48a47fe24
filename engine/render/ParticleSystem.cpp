/*
 * Simulates and draws short-lived sprites kept in one vector. Each Update passes a time step to
 * Simulate, which first ages, moves and compacts the live particles and then emits through Spawn,
 * so a new particle stays at its start point until the next step. Play resets the cycle clock and
 * the fractional particle count that Simulate advances; once emission has ended and the vector is
 * empty, Finish runs the stop action. Emit turns the same vector into one mesh of quads.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteGeometry.h"

namespace engine {

namespace {

float Pick(Rng& rng, const ParticleSystem::Range& r) {
  // An empty or reversed range gives min and draws no random number, so opening a range shifts the
  // values drawn after it.
  return r.max > r.min ? rng.Range(r.min, r.max) : r.min;
}

// Inverse of the linear part of `m` (for turning world gravity into local units).
Vec2 InverseApply(const Affine2& m, Vec2 v) {
  float det = m.a * m.d - m.b * m.c;
  // An object scaled to zero has no inverse; its particles then get no gravity instead of a
  // division by zero.
  if (std::fabs(det) < 1e-12f) return {0, 0};
  return {(m.d * v.x - m.c * v.y) / det, (-m.b * v.x + m.a * v.y) / det};
}

}  // namespace

// The + 1 keeps creation index 0 from giving a zero seed.
ParticleSystem::ParticleSystem() : _rng(0x5DEECE66Dull * (CreationIndex() + 1)) {}

SpriteRef ParticleSystem::DefaultSprite() {
  // Built on the first call, then shared by every system that needs it.
  static SpriteRef dot = [] {
    constexpr int n = 32;
    Image img;
    img.width = img.height = n;
    // Every texel stays white and only alpha is shaped below, so a particle's tint shows
    // unchanged.
    img.rgba.assign(size_t(n) * n * 4, 255);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // Texel centres mapped to -1..1: column 0 gives -0.96875 and column 31 gives 0.96875.
        // Corners lie further than 1 from the centre and clamp to clear.
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        float d = std::sqrt(dx * dx + dy * dy);
        float a = Clamp01(1 - d);
        a = a * a * (3 - 2 * a);  // smooth falloff to the rim
        img.At(x, y)[3] = uint8_t(std::lround(a * 255));
      }
    auto s = std::make_shared<Sprite>();
    s->name = "particle_dot";
    s->texture = std::make_shared<Texture>(std::move(img));
    s->rect = {0, 0, n, n};
    s->pixelsPerUnit = n;
    return SpriteRef(s);
  }();
  return dot;
}

void ParticleSystem::SetColorOverLifetime(Color start, Color end) {
  _colorKeys[0] = {0, start};
  _colorKeys[1] = {1, end};
  _colorKeyCount = 2;
}

void ParticleSystem::SetColorOverLifetime(Color start, Color middle, Color end, float middleTime) {
  _colorKeys[0] = {0, start};
  // Kept strictly between the end keys so that both spans stay positive.
  _colorKeys[1] = {Clamp(middleTime, 0.001f, 0.999f), middle};
  _colorKeys[2] = {1, end};
  _colorKeyCount = 3;
}

Color ParticleSystem::LifetimeColor(float t) const {
  // With no gradient set, white leaves the start colour as it is when Emit multiplies the two.
  if (_colorKeyCount < 2) return Color::White();
  for (int i = 1; i < _colorKeyCount; ++i) {
    const ColorKey& a = _colorKeys[size_t(i - 1)];
    const ColorKey& b = _colorKeys[size_t(i)];
    // The last pair also takes any later t. With keys at 0, 0.5 and 1, t = 0.75 picks the second
    // pair and blends it halfway.
    if (t <= b.time || i == _colorKeyCount - 1) {
      float span = b.time - a.time;
      return Color::Lerp(a.color, b.color, span > 0 ? Clamp01((t - a.time) / span) : 1);
    }
  }
  return _colorKeys[size_t(_colorKeyCount - 1)].color;
}

void ParticleSystem::Play() {
  // A system that is stopped but still has live particles passes this test: it restarts its cycle
  // and keeps them.
  if (_playing && _emitting) return;
  // A negative maxParticles would become a huge size_t without the max.
  if (_particles.capacity() < size_t(std::max(0, maxParticles)))
    _particles.reserve(size_t(std::max(0, maxParticles)));
  _playing = true;
  _emitting = true;
  _time = 0;
  _rateCarry = 0;
  _firstStep = true;
}

void ParticleSystem::Stop(bool clear) {
  _emitting = false;
  if (clear) Clear();
  // With nothing left alive the system is idle at once, and Simulate will not call Finish for it,
  // so stopAction does not run on this path.
  if (_particles.empty()) _playing = false;
}

void ParticleSystem::Clear() { _particles.clear(); }

void ParticleSystem::Awake() {
  Visual::Awake();
  if (_particles.capacity() < size_t(std::max(0, maxParticles)))
    _particles.reserve(size_t(std::max(0, maxParticles)));
}

void ParticleSystem::OnEnable() {
  Visual::OnEnable();
  if (playOnAwake) {
    Clear();
    // Without this, Play would return early for a system that was still emitting and leave its old
    // cycle time in place.
    _playing = false;
    Play();
  }
}

void ParticleSystem::Update() {
  Simulate(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

void ParticleSystem::EmitParticles(int count) {
  // Particles emitted while stopped still age and move, since that part of Simulate does not look
  // at _playing.
  if (_particles.capacity() < size_t(std::max(0, maxParticles)))
    _particles.reserve(size_t(std::max(0, maxParticles)));
  Spawn(count);
}

void ParticleSystem::Spawn(int count) {
  Object* o = GetObject();
  if (!o || count <= 0) return;
  const bool world = simulationSpace == SimulationSpace::World;
  Affine2 m = SpriteGeometry::WorldMatrix(*o);
  const float scale = m.UniformScale();
  // The cap is tested before each particle: with 98 alive and maxParticles at 100, a burst of 5
  // adds 2.
  for (int i = 0; i < count && int(_particles.size()) < maxParticles; ++i) {
    Vec2 offset{0, 0};
    float dirDeg = 0;
    switch (shape) {
      case Shape::Point:
        dirDeg = _rng.Range(0.0f, 360.0f);
        break;
      case Shape::Circle: {
        dirDeg = _rng.Range(0.0f, 360.0f);
        // A random value of 0.25 gives half the radius, the circle that holds a quarter of the
        // area.
        float r = radius * std::sqrt(_rng.Value());  // uniform over the disc
        offset = Vec2{std::cos(dirDeg * kDeg2Rad), std::sin(dirDeg * kDeg2Rad)} * r;
        break;
      }
      case Shape::Cone: {
        dirDeg = coneDirection + _rng.Range(-coneAngle, coneAngle);
        // The line lies square to the direction: for a cone pointing up (90) it runs along x, from
        // -radius to radius.
        float across = (coneDirection + 90) * kDeg2Rad;
        offset = Vec2{std::cos(across), std::sin(across)} * _rng.Range(-radius, radius);
        break;
      }
    }
    Vec2 dir{std::cos(dirDeg * kDeg2Rad), std::sin(dirDeg * kDeg2Rad)};
    Particle p;
    p.velocity = dir * Pick(_rng, startSpeed);
    p.position = offset;
    // World particles take the object's matrix once, here; local ones stay in object units and
    // take it in Emit on each draw.
    if (world) {
      p.position = m.Apply(offset);
      p.velocity = m.ApplyVector(p.velocity);
    }
    p.age = 0;
    // The floor keeps Emit's division of age by lifetime valid.
    p.lifetime = std::max(1e-4f, Pick(_rng, startLifetime));
    p.size = Pick(_rng, startSize) * (world ? scale : 1);
    p.rotation = Pick(_rng, startRotation);
    p.angularVelocity = Pick(_rng, angularVelocity);
    p.color = randomBetweenColors ? Color::Lerp(startColor, startColor2, _rng.Value()) : startColor;
    _particles.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0) dt = 0;
  // Age and move the live particles, keeping them in emission order (later ones on top).
  if (!_particles.empty()) {
    Vec2 g{0, -gravity};
    if (simulationSpace == SimulationSpace::Local && GetObject())
      g = InverseApply(SpriteGeometry::WorldMatrix(*GetObject()), g);
    else if (GetObject())
      g = g * SpriteGeometry::WorldMatrix(*GetObject()).UniformScale();
    // Survivors slide down over the dead in place, so order is kept and the resize only shrinks.
    size_t kept = 0;
    for (size_t i = 0; i < _particles.size(); ++i) {
      Particle p = _particles[i];
      p.age += dt;
      if (p.age >= p.lifetime) continue;
      p.velocity += g * dt;
      p.position += p.velocity * dt;
      p.rotation += p.angularVelocity * dt;
      _particles[kept++] = p;
    }
    _particles.resize(kept);
  }

  if (_playing && _emitting) {
    float from = _time, to = _time + dt;
    // The floor makes each pass of the loop below use up some time, so it ends even with a
    // duration of zero.
    float cycle = std::max(duration, 1e-3f);
    // Walk through cycle ends one at a time so a long frame still fires every burst once.
    while (true) {
      float end = std::min(to, cycle);
      for (const Burst& b : bursts)
        if ((b.time > from || (_firstStep && b.time <= 0)) && b.time <= end) Spawn(b.count);
      _firstStep = false;
      // Fractions carry over: at 10 a second and steps of 0.016 s each step adds 0.16, and the
      // seventh reaches 1.12, emits one and keeps 0.12.
      _rateCarry += rateOverTime * (end - from);
      if (_rateCarry >= 1) {
        int n = int(_rateCarry);
        _rateCarry -= float(n);
        Spawn(n);
      }
      if (to < cycle) {
        _time = to;
        break;
      }
      if (!looping) {
        _time = cycle;
        _emitting = false;
        break;
      }
      // The rest of the step goes to the next cycle. With a duration of 1, a step from 0.9 to 1.2
      // fires bursts after 0.9 up to 1, then those from 0 to 0.2.
      to -= cycle;
      from = 0;
      _firstStep = true;
      // A step ending exactly on the cycle's end leaves _firstStep set, so bursts at time 0 fire
      // on the next step.
      if (to <= 0) {
        _time = 0;
        break;
      }
    }
  }
  if (_playing && !_emitting && _particles.empty()) Finish();
}

void ParticleSystem::Finish() {
  // Cleared before the action, so it runs once for each Play.
  _playing = false;
  Object* o = GetObject();
  if (!o) return;
  switch (stopAction) {
    case StopAction::None:
      break;
    case StopAction::Disable:
      o->SetActive(false);
      break;
    case StopAction::Destroy:
      o->GetWorld().Destroy(o);
      break;
  }
}

void ParticleSystem::Emit(DrawContext& ctx) {
  if (_particles.empty()) return;
  SpriteRef look = sprite && sprite->texture ? sprite : DefaultSprite();
  const Sprite& sp = *look;
  // A zero height would also divide by zero in the aspect below.
  if (sp.rect.w <= 0 || sp.rect.h <= 0) return;
  const float tw = float(sp.texture->Width()), th = float(sp.texture->Height());
  const float u0 = sp.rect.x / tw, u1 = (sp.rect.x + sp.rect.w) / tw;
  const float v0 = sp.rect.y / th, v1 = (sp.rect.y + sp.rect.h) / th;
  const float aspect = float(sp.rect.w) / float(sp.rect.h);

  Affine2 toScreen = ctx.worldToScreen;
  float sizeScale = 1;
  if (simulationSpace == SimulationSpace::Local) {
    Affine2 m = SpriteGeometry::WorldMatrix(*GetObject());
    toScreen = ctx.worldToScreen * m;
    sizeScale = 1;  // the object's scale is in toScreen
  }

  DrawItem style;
  style.texture = sp.texture.get();
  style.blend = blend;
  style.sortKey = ctx.sortKey;
  DrawList& list = *ctx.list;
  list.BeginMesh(style);
  uint32_t first = list.AddVertices(uint32_t(_particles.size() * 4));
  uint32_t firstIndex = list.AddIndices(uint32_t(_particles.size() * 6));
  // Pointers are taken after both additions, as growing the lists could move their storage.
  DrawVertex* v = &list.Vertices()[first];
  int* idx = &list.Indices()[firstIndex];
  int base = 0;
  for (const Particle& p : _particles) {
    float t = p.age / p.lifetime;
    float size = p.size * sizeScale * Lerp(sizeStartMultiplier, sizeEndMultiplier, t);
    Color c = p.color * LifetimeColor(t);
    float hw = size * aspect * 0.5f, hh = size * 0.5f;
    float r = p.rotation * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    const Vec2 corners[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    // Lower corners take v1 because texture rows run downward while y runs up.
    const Vec2 uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    for (int k = 0; k < 4; ++k) {
      Vec2 local{p.position.x + corners[k].x * cs - corners[k].y * sn,
                 p.position.y + corners[k].x * sn + corners[k].y * cs};
      v[k] = {toScreen.Apply(local), uvs[k], c};
    }
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    // Indices count from this mesh's own first vertex: the second particle uses 4, 5, 6, 4, 6, 7.
    for (int k = 0; k < 6; ++k) idx[k] = base + quad[k];
    v += 4;
    idx += 6;
    base += 4;
  }
  list.EndMesh();
}

}  // namespace engine

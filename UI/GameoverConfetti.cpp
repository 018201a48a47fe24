/*
 * Simulates a burst of paper pieces with one flight record per image, matched by index. Play fills
 * the records and shows the images at zero alpha; Update then integrates the records and writes
 * position, turn, width and alpha to the images. Update does nothing until Play has run with at
 * least one piece.
 */
#include "UI/GameoverConfetti.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

using engine::Vec2;

void GameoverConfetti::Play() {
  engine::RectTransform* area = GetObject()->GetComponent<engine::RectTransform>();
  const Vec2 size = area ? area->Size() : Vec2{1080, 1920};
  _flights.assign(Pieces.size(), {});
  for (size_t i = 0; i < Pieces.size(); ++i) {
    Flight& f = _flights[i];
    const bool left = i % 2 == 0;
    const float side = left ? -1.0f : 1.0f;
    f.position = {side * size.x * 0.5f, -size.y * 0.5f + _rng.Range(0.0f, size.y * 0.15f)};
    // Up and inward, fanned out so the two sprays cross over the middle of the screen.
    const float angle = _rng.Range(58.0f, 84.0f) * float(M_PI) / 180;
    const float speed = _rng.Range(1500.0f, 2500.0f);
    f.velocity = {-side * std::cos(angle) * speed, std::sin(angle) * speed};
    f.spin = _rng.Range(-540.0f, 540.0f);
    f.phase = _rng.Range(0.0f, 6.28f);
    f.age = -_rng.Range(0.0f, 0.25f);  // a short stagger
    f.color = Colors.empty() ? engine::Color::White() : Colors[i % Colors.size()];
    Pieces[i]->color = f.color;
    // Keeps the piece invisible through its stagger, when Update skips it and it still lies where
    // an earlier burst left it.
    Pieces[i]->color.a = 0;
    Pieces[i]->GetObject()->SetActive(true);
  }
  _playing = !Pieces.empty();
}

void GameoverConfetti::Update() {
  if (!_playing) return;
  const float dt = engine::Time::unscaledDeltaTime;
  bool alive = false;
  for (size_t i = 0; i < _flights.size() && i < Pieces.size(); ++i) {
    Flight& f = _flights[i];
    engine::UIImage* piece = Pieces[i];
    f.age += dt;
    if (f.age < 0) continue;
    if (f.age >= k_lifetime) {
      piece->GetObject()->SetActive(false);
      continue;
    }
    alive = true;
    f.velocity.y -= k_gravity * dt;
    // The floor of 0 matters on a long frame: above dt = 0.625 s the factor would turn negative
    // and throw the piece backwards.
    const float keep = std::max(0.0f, 1 - k_drag * dt);
    f.velocity = {f.velocity.x * keep, f.velocity.y * keep};
    f.phase += dt * 7;
    f.position = {f.position.x + (f.velocity.x + std::sin(f.phase) * 120) * dt,
                  f.position.y + f.velocity.y * dt};
    engine::Object* o = piece->GetObject();
    o->localPosition = {f.position.x, f.position.y, 0};
    o->localRotation += f.spin * dt;
    // Paper turning over: the piece narrows and widens as it flutters.
    o->localScale = {std::fabs(std::cos(f.phase * 0.7f)) * 0.8f + 0.2f, 1, 1};
    const float fadeFrom = k_lifetime * 0.7f;
    // Opaque up to 1.82 s, then linear down to 0 at 2.6 s; at 2.21 s alpha is 0.5.
    piece->color.a = f.age < fadeFrom ? 1 : 1 - (f.age - fadeFrom) / (k_lifetime - fadeFrom);
  }
  // Pieces still waiting count too, or an early frame with none launched yet would end the burst.
  _playing = alive || std::any_of(_flights.begin(), _flights.end(),
                                  [](const Flight& f) { return f.age < 0; });
}

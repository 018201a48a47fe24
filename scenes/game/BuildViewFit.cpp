/*
 * Compares the screen size with the last one handled and, once it differs, carries the camera size
 * and the strip's holder over to the new fit.
 */
#include "scenes/game/BuildViewFit.h"

#include "Game/Inventory.h"
#include "Managers/GameManager.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

using namespace engine;

void BuildViewFit::LateUpdate() {
  if (_width == Screen::width && _height == Screen::height) return;
  const float fit = GameManager::ViewFit();
  const bool first = _width == 0;
  _width = Screen::width;
  _height = Screen::height;
  if (first) {  // the battle driver laid the scene out for this screen at its start
    _fit = fit;
    return;
  }
  if (fit == _fit) return;
  if (Camera* camera = Camera::Main()) camera->orthographicSize += (fit - _fit) * 7;
  Inventory::s_PositionY = fit * -3.2f;
  if (Inventory* inventory = Inventory::s_Instance) {
    Object* holder = inventory->GetObject();
    holder->localPosition.y *= fit / _fit;
  }
  // Stored last because both adjustments above need the previous fit: going from 1 to 1.2 adds 1.4
  // to the camera size.
  _fit = fit;
}

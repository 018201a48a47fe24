#pragma once
// The battle's keys for its frequent buttons, for a player at a keyboard:
//   B  Battle (launch the wave)        S  the shop (open, or close when open)
//   R  reroll the shop's offers        F  the wave's speed (1x, 2x, 4x)
// A key does exactly what a tap on its button would do at that moment: it presses the button
// only while a tap could reach it (shown, interactable, under no overlay such as the shop's
// veil, a popup or the settings panel), and never while the pointer is held (a piece in the
// hand stays in the hand). The key names are those of engine::Input ("b", "s", ...).
#include <array>

#include "engine/core/Component.h"

class KeyShortcuts : public engine::Component {
 public:
  struct Binding {
    const char* key;
    std::array<const char*, 2> buttons;  // the first reachable one is pressed; "" none
  };
  static constexpr std::array<Binding, 4> k_bindings = {{
      {"b", {"BattleButton", ""}},
      {"s", {"ShopButton", "CloseShopButton"}},
      {"r", {"RerollButton", ""}},
      {"f", {"SpeedButton", ""}},
  }};

  void Update() override;
};

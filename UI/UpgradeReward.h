#pragma once
// One reward widget inside an upgrade-tree slot: an icon and either a small piece card (card
// background, star and the card's text) or a plain text under the icon. Locked, the icon and the
// card are greyed (0.5, 0.5, 0.5, 0.5) and the plain text is hidden.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string_view>

namespace engine {
class UIImage;
class UIText;
}  // namespace engine

class UpgradeReward : public engine::Component {
 public:
  engine::UIImage* Icon = nullptr;
  engine::UIText* CardText = nullptr;  // optional
  engine::UIText* OtherText = nullptr;
  engine::UIImage* CardBackground = nullptr;  // optional
  engine::UIImage* Star = nullptr;            // optional
  engine::Color _alphaGrey{0.5f, 0.5f, 0.5f, 0.5f};
  bool _isPiece = false;

  void SetAsPiece(bool isPiece);
  void SetAsLocked(bool locked);
  void SetText(std::string_view text, engine::Color textColor);

  bool WantsUpdate() const override { return false; }
};

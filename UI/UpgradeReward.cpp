/*
 * Switches a reward widget between card and plain text, tints it and fills its texts. SetAsPiece
 * records the mode that SetAsLocked reads, so it has to run first; run afterwards, it would bring
 * back a plain text that the lock had hidden.
 */
#include "UI/UpgradeReward.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

using namespace engine;

namespace {
void Show(Component* c, bool shown) {
  if (c) c->GetObject()->SetActive(shown);
}
}  // namespace

void UpgradeReward::SetAsPiece(bool isPiece) {
  Show(CardBackground, isPiece);
  Show(Star, isPiece);
  Show(CardText, isPiece);
  Show(OtherText, !isPiece);
  if (Icon) Icon->GetRectTransform()->SetAnchoredPosition({0, isPiece ? 35.0f : 20.0f});
  _isPiece = isPiece;
}

void UpgradeReward::SetAsLocked(bool locked) {
  const Color tint = locked ? _alphaGrey : Color::White();
  if (Icon) Icon->color = tint;
  if (CardBackground) CardBackground->color = tint;
  if (Star) Star->color = tint;
  if (CardText) {
    Show(CardText, _isPiece);
    CardText->color = tint;
  }
  Show(OtherText, !locked && !_isPiece);
}

void UpgradeReward::SetText(std::string_view text, Color textColor) {
  // An empty string leaves the card's text as it was but clears the plain text below.
  if (CardText && !text.empty()) CardText->SetText(text);
  if (OtherText) {
    OtherText->SetText(text);
    OtherText->color = textColor;
  }
}

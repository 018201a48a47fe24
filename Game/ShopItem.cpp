/*
 * Draws one shop slot from its optional record and turns taps into an info card or a purchase.
 * UpdateVisuals picks the offer or the sold-out look by whether the record is present, and
 * ShowInfo fills the card from the same record. The slot with the open card is kept in the static
 * ShopPanel::ItemInfo, which slots share so that opening one card closes another. Buy makes its
 * checks before taking coins and clears the record only after the price and the piece have been
 * read from it. Scene references may be null; the part concerned is then skipped.
 */
#include "Game/ShopItem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Game/Inventory.h"
#include "Game/Piece.h"
#include "Game/ProjectileData.h"
#include "Game/ShopPanel.h"
#include "Managers/Atlas.h"
#include "Managers/GameManager.h"
#include "Managers/SoundManager.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace {

// Both overloads accept null, so callers can pass scene references without testing them.
void SetActive(engine::Object* o, bool active) {
  if (o) o->SetActive(active);
}
void SetActive(engine::Component* c, bool active) {
  if (c) c->GetObject()->SetActive(active);
}

void SetText(engine::UIText* text, const std::string& s) {
  if (text) text->SetText(s);
}

void SetSprite(engine::UIImage* image, const char* atlas, const std::string& name) {
  if (!image) return;
  // The sprite has to be in place before SetNativeSize, which takes the size from it.
  image->sprite = Atlas::GetSprite(atlas, name);
  image->SetNativeSize();
}

// A number shown to the player as "{0:0}": rounded to a whole number, halves away from zero.
std::string Whole(float value) {
  // std::round is used because fmt's own rounding to no decimals takes exact halves to the even
  // number: 12.5 gives 13 here, where that would give 12.
  return fmt::format("{}", static_cast<long long>(std::round(value)));
}

// The pictures sit centred in their parent's rectangle, sized to their sprites and then scaled
// together by one factor so that they fill it: down when they are larger, up (at most
// ShopItem::k_maxPictureScale) when they are smaller, so a one-cell crew member reads as well as
// a long ship.
void FitToParent(engine::UIImage* a, engine::UIImage* b) {
  // The box is measured from the parent of the first picture given, so both pictures are expected
  // to sit under the same parent.
  engine::UIImage* first = a ? a : b;
  if (!first || !first->GetObject()->Parent()) return;
  const engine::Rect box = engine::RectTransform::LocalRectOf(first->GetObject()->Parent());
  float width = 0, height = 0;
  for (engine::UIImage* image : {a, b}) {
    // Hidden pictures do not count towards the size, so callers set visibility and sprites before
    // fitting.
    if (!image || !image->GetObject()->ActiveSelf()) continue;
    const engine::Vec2 size = image->NativeSize();
    width = std::max(width, size.x);
    height = std::max(height, size.y);
  }
  // The tightest limit wins, which keeps the proportions. In a 200 x 200 box with a largest width
  // of 100 and a largest height of 160, the candidates are 1.6, 2 and 1.25, so both pictures are
  // scaled by 1.25.
  float scale = ShopItem::k_maxPictureScale;
  if (width > 0 && box.width > 0) scale = std::min(scale, box.width / width);
  if (height > 0 && box.height > 0) scale = std::min(scale, box.height / height);
  for (engine::UIImage* image : {a, b})
    if (image) image->GetObject()->localScale = {scale, scale, 1};
}

void PlayPress() {
  if (SoundManager::s_Instance) SoundManager::s_Instance->Play(clips::ButtonPress, 1);
}

}  // namespace

int ShopItem::Cost() const { return PieceData ? PieceData->Price() : 0; }

bool ShopItem::Affordable(int price) {
  return GameManager::s_Instance && GameManager::s_Instance->Coins >= price;
}

void ShopItem::ColorPrice(engine::UIText* text, engine::Object* lock, int price) {
  // Without a GameManager no price counts as affordable, so the padlock shows and the price is
  // red.
  if (lock) lock->SetActive(!Affordable(price));
  if (!text) return;
  text->SetText(std::to_string(price));
  text->color = Affordable(price) ? engine::Color::White() : k_red;
}

void ShopItem::OnDestroy() {
  // The static pointer outlives the slot, so it must not be left pointing at a destroyed one.
  if (ShopPanel::ItemInfo == this) ShopPanel::ItemInfo = nullptr;
}

void ShopItem::UpdateVisuals() {
  if (IsEmpty()) {
    SetActive(_pieceContainer, false);
    SetActive(_costImage, false);
    SetActive(_costText, false);
    SetActive(_familyIcon, false);
    SetActive(_soldOutImage, true);
    SetActive(_rarityGlow1, false);
    SetActive(_rarityGlow2, false);
    return;
  }
  const ::PieceData& data = *PieceData;
  SetActive(_pieceContainer, true);
  SetActive(_costImage, true);
  SetActive(_costText, true);
  SetActive(_familyIcon, true);
  SetActive(_soldOutImage, false);
  // Levels 1 and 2 light the first glow only, 3 and 4 light both, and 0 lights neither.
  SetActive(_rarityGlow1, data.Level > 0);
  SetActive(_rarityGlow2, data.Level > 2);

  SetSprite(_familyIcon, "Shop", fmt::format("family_{}", ToString(data.SuperType)));
  SetSprite(_pieceImage, "Pieces", fmt::format("{}_piece_{:02}", data.AssetName, data.Level));
  SetSprite(_pieceBackground, "Pieces", fmt::format("{}_{:02}", data.Back, data.Level));
  FitToParent(_pieceBackground, _pieceImage);

  const int rarity = static_cast<int>(PieceRarity);
  // The clamp keeps the index inside the five colours whatever number the rarity holds.
  const engine::Color color = _rarityColors[std::clamp(rarity, 0, 4)];
  // Opacity grows with rarity: at 1 the glows get 0.15 and 0.2, at 4 they get 0.6 and 0.8.
  // Visibility above follows the record's Level, so Level and PieceRarity have to agree for a glow
  // to look right.
  if (_rarityGlow1) _rarityGlow1->color = color.WithAlpha(rarity * 0.15f);
  if (_rarityGlow2) _rarityGlow2->color = color.WithAlpha(rarity * 0.2f);
  // The colour and padlock reflect the coins at this moment; after the coins change they stay as
  // they are until the price is drawn again.
  ColorPrice(_costText, _costLock, Cost());
}

std::string ShopItem::ShipPictureName(const ::PieceData& ship, ::PieceRarity rarity) {
  return fmt::format("shop_{}_{:02}", ship.AssetName, std::clamp(static_cast<int>(rarity), 0, 4));
}

void ShopItem::ShowInfo() {
  // A second tap on the slot whose card is open stops here, so it does not advance the onboarding
  // again.
  if (IsEmpty() || ShopPanel::ItemInfo == this) return;
  // The other card is closed before this slot registers itself, because CloseInfo clears ItemInfo
  // only while it still names the slot being closed.
  if (ShopPanel::ItemInfo) ShopPanel::ItemInfo->CloseInfo();
  if (GameManager::s_Instance) GameManager::s_Instance->ExecuteAndAdvanceOnboarding();
  ShopPanel::ItemInfo = this;

  const ::PieceData& data = *PieceData;
  const bool ship = data.SuperType == PieceSuperType::Ship;
  const int rarity = std::clamp(static_cast<int>(PieceRarity), 0, 4);

  if (_infoWindow) {
    _infoWindow->sprite = Atlas::GetSprite("Shop", fmt::format("shop_infoitem_{:02}", 0));
    const int shopHeight = data.ShopHeight();
    const float height = shopHeight == 4   ? k_infoHeights[0]
                         : shopHeight == 3 ? k_infoHeights[1]
                         : shopHeight == 2 ? k_infoHeights[2]
                                           : k_infoHeights[3];
    if (engine::RectTransform* rt = _infoWindow->GetRectTransform()) {
      // On a wide (4:3) screen the canvas is shorter: a tall card gives up height rather than
      // run off the top (its backdrop is nine-sliced; the picture takes what is left).
      const engine::Rect screen =
          engine::RectTransform::LocalRectOf(_infoWindow->GetObject()->Parent());
      const float bottom = rt->AnchoredPosition().y;  // above the panel's bottom edge
      float shown = height;
      // With a screen height of 900, the card's bottom at 60 and a wanted height of 918, the card
      // gets 900 - 24 - 60 = 816. It is not cut below the smallest card height, 641, even if that
      // leaves less than the top margin.
      if (screen.height > 0 && bottom + shown > screen.height - k_infoTopMargin)
        shown = std::max(k_infoHeights[3], screen.height - k_infoTopMargin - bottom);
      rt->SetSizeDelta({k_infoWidth, shown});
    }
  }

  SetSprite(_infoFamilyIcon, "Shop", fmt::format("family_{}", ToString(data.SuperType)));
  engine::Object* damageHolder = _damageTypeIcon ? _damageTypeIcon->GetObject()->Parent() : nullptr;
  // A piece without a projectile has no damage type to show, so the whole holder is hidden, not
  // just the icon.
  if (data.ProjectileData) {
    SetActive(damageHolder, true);
    SetSprite(_damageTypeIcon, "Shop",
              fmt::format("{}_icon", ToString(data.ProjectileData->DamageType)));
  } else {
    SetActive(damageHolder, false);
  }

  SetText(_infoPieceNameText, data.Name);
  SetText(_infoTypeName, std::string(ToString(data.SuperType)));
  if (_infoRarityText) {
    _infoRarityText->SetText(ToString(PieceRarity));
    _infoRarityText->color = _rarityColors[rarity];
  }

  // A ship's card uses a single picture, so the base tile is hidden and also left out of the fit
  // below.
  SetActive(_infoPieceBackground, !ship);
  if (ship) {
    SetSprite(_infoPieceImage, "Shop", ShipPictureName(data, PieceRarity));
  } else {
    SetSprite(_infoPieceBackground, "Pieces", fmt::format("{}_{:02}", data.Back, data.Level));
    SetSprite(_infoPieceImage, "Pieces", fmt::format("{}_piece_{:02}", data.AssetName, data.Level));
  }
  FitToParent(ship ? nullptr : _infoPieceBackground, _infoPieceImage);

  SetText(_infoHpText, Whole(data.GetHealth(-1) * 10));
  const float attack = data.GetAttack(-1);
  // A stat of 0 hides its whole row instead of showing a zero; the cooldown below is treated the
  // same way.
  SetActive(_infoAtkStat, attack > 0);
  if (attack > 0) SetText(_infoAtkText, Whole(attack * 10));
  const float cooldown = data.GetShotCooldown();
  SetActive(_infoAtkSpdStat, cooldown > 0);
  if (cooldown > 0) SetText(_infoAtkSpdText, fmt::format("{}", cooldown));

  ShowFootprint(data);
  SetText(_infoDescriptionText, data.Description);
  ColorPrice(_infoCostText, _infoCostLock, Cost());
  SetActive(_infoWindow, true);
}

void ShopItem::ShowFootprint(const ::PieceData& data) {
  if (!_infoFootprint) return;
  const bool ship = data.SuperType == PieceSuperType::Ship;
  // Hull (or piece) cells first, then the ship's deck places, beside its first cell.
  std::vector<std::pair<Vector2Int, bool>> cells;  // (cell, is a deck place)
  for (Vector2Int c : data.FootprintData) cells.push_back({c, false});
  // ConnectionData holds offsets from the first footprint cell, not absolute cells: with a first
  // cell of (1, 0), an offset of (0, 1) becomes (1, 1).
  const Vector2Int first =
      data.FootprintData.empty() ? Vector2Int{0, 0} : data.FootprintData.front();
  for (Vector2Int c : data.ConnectionData) cells.push_back({first + c, true});
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (size_t i = 0; i < cells.size(); ++i) {
    const Vector2Int c = cells[i].first;
    // The first cell seeds the bounds, so a shape that does not touch (0, 0) is not stretched to
    // include it. With no cells the bounds stay 0 and the grid counts as 1 x 1, which avoids a
    // division by zero.
    minX = i ? std::min(minX, c.x) : c.x;
    maxX = i ? std::max(maxX, c.x) : c.x;
    minY = i ? std::min(minY, c.y) : c.y;
    maxY = i ? std::max(maxY, c.y) : c.y;
  }
  const engine::Rect box = engine::RectTransform::LocalRectOf(_infoFootprint);
  const float captionHeight = 44, margin = 12;
  const float areaW = box.width - 2 * margin, areaH = box.height - captionHeight - 2 * margin;
  const int cols = maxX - minX + 1, rows = maxY - minY + 1;
  // The pitch is the largest square step that fits both ways, capped at 48. A 300 x 200 box leaves
  // 276 x 132, so 3 columns by 2 rows allow 92 and 66 and get 48, while 4 rows allow only 33. The
  // floor of 8 keeps the pitch positive when the box is too small.
  const float pitch = std::max(8.0f, std::min({areaW / float(cols), areaH / float(rows), 48.0f}));
  const float midX = 0.5f * float(minX + maxX), midY = 0.5f * float(minY + maxY);
  // The loop runs over the pooled pictures, not the cells, so that pictures left over from a
  // larger shape are hidden. The diagram draws at most as many cells as there are pictures.
  for (size_t i = 0; i < _infoFootprintCells.size(); ++i) {
    engine::UIImage* image = _infoFootprintCells[i];
    if (!image) continue;
    const bool shown = i < cells.size();
    image->GetObject()->SetActive(shown);
    if (!shown) continue;
    const auto [c, deck] = cells[i];
    image->sprite = deck ? Atlas::GetSprite("Background", "board_deck_hint")
                         : Atlas::GetSprite("Shop", "shop_footprint_cell");
    image->color = deck ? engine::Color::White() : ship ? k_hullCell : k_pieceCell;
    if (engine::RectTransform* rt = image->GetRectTransform()) {
      rt->SetSizeDelta({pitch * 0.92f, pitch * 0.92f});
      // Subtracting the middle of the bounds centres the shape: columns 0 to 2 at pitch 48 land at
      // -48, 0 and 48. The shift of half the caption height, 22, keeps the caption strip free.
      rt->SetAnchoredPosition(
          {(float(c.x) - midX) * pitch, (float(c.y) - midY) * pitch + captionHeight * 0.5f});
    }
  }
  // A ship is counted by the places it offers and other pieces by the cells they cover, although a
  // ship's diagram draws both.
  const int n = int(ship ? data.ConnectionData.size() : data.FootprintData.size());
  const std::string places = std::to_string(n) + (n == 1 ? " deck place" : " deck places");
  SetText(_infoFootprintText, ship ? "Offers " + places : "Needs " + places);
}

void ShopItem::CloseInfo() {
  SetActive(_infoWindow, false);
  // A slot that does not own the open card must leave the pointer alone, or the card that is open
  // would lose its registration.
  if (ShopPanel::ItemInfo == this) ShopPanel::ItemInfo = nullptr;
}

void ShopItem::SetAsSoldOut() {
  // The record goes first because UpdateVisuals chooses the sold-out look by its absence.
  PieceData.reset();
  UpdateVisuals();
  CloseInfo();
}

void ShopItem::Buy() {
  GameManager* gm = GameManager::s_Instance;
  Inventory* inventory = Inventory::s_Instance;
  // The coins are compared again here, since the padlock and red price are only display and do not
  // block the button.
  if (IsEmpty() || !gm || gm->Coins < Cost()) return;
  // Without a strip to receive it the piece would be lost after paying: nothing happens.
  if (!inventory || !GetObject()) return;

  // The price is computed from the record, so the coins are taken while the slot still holds it.
  gm->UpdateCoins(-Cost());
  gm->ExecuteAndAdvanceOnboarding();
  PlayPress();

  Piece* piece = nullptr;
  if (PieceTemplate) {
    engine::Object* copy = GetObject()->GetWorld().Instantiate(PieceTemplate, nullptr);
    piece = copy ? copy->GetComponent<Piece>() : nullptr;
    if (piece) piece->Setup(*PieceData);
  } else {
    piece = inventory->CreatePiece(*PieceData);
  }
  if (piece) inventory->AddPiece(piece);

  // From here PieceData is empty, so nothing below may read it. This also closes the slot's info
  // card before the panel itself closes.
  SetAsSoldOut();
  if (Panel) Panel->Close();
}

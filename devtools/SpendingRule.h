#pragma once
// How the automated player spends gems in the menu, as a rule on the profile (Player): again
// and again it buys the cheapest purchase on offer that the gems pay for, among
//   - the upgrade tree's available slots (not bought on the current tree level, every slot it
//     depends on bought), at Player::GetUpgradeCost, and
//   - the next collection level of every unlocked ship, crew and weapon kind (StageUnlock at
//     most the profile's stage; ammunition and food have no levels), at
//     Player::GetCollectionUpgradeCost(level + 1);
// on equal prices a tree slot goes first (lowest index), then the card of the lower level, then
// the collection's order (ships, crew, weapons, each in catalogue order).
//
// NextPurchase names the purchase; the automated player then makes it through the menu's own
// buttons (AutoPlayer::SpendGems). Apply makes it on the profile directly, with the same effect
// the menu gives it, so a "played" profile (every stage before won once and its gems spent by
// the rule at each visit of the menu, PlayedProfile) is built in microseconds instead of menu
// visits. A test plays the two side by side.
#include <optional>

#include "Game/GameTypes.h"

namespace tools {

struct Purchase {
  enum class Kind { TreeSlot, Card } kind = Kind::TreeSlot;
  int slot = 0;                          // TreeSlot: 0..6
  PieceType type = PieceType::Swordman;  // Card: the kind
  int cost = 0;                          // gems
};

// The next purchase of the rule with the profile's gems, or none when nothing is affordable.
std::optional<Purchase> NextPurchase();
// The purchase made on the profile: the gems taken and the tree slot or collection level with
// its effect, as the menu stores them.
void Apply(const Purchase& purchase);
// Spends the gems by the rule until nothing more is affordable; returns the purchases made.
int SpendAll();

// The profile of a returning player who has won every stage below `stage` once, spending the
// gems after each win by the rule (both tutorials seen, every stage's new pieces shown). Written
// into the current settings store through Player.
void PlayedProfile(int stage);

}  // namespace tools

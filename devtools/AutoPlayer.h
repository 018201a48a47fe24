#pragma once
// The automated player: plays the real game through the pointer, as a person would, on a game
// runtime (scenes::MakeGameRuntime). It reads what a player sees from the state dump (the board,
// the strip, the shop's offers, the coins, the buttons shown, the tutorial's hand) and from a
// few game objects that show the same (the battle's state while the fleet fights, the game-over
// screen's reward, the profile's gems and levels, a strip piece's hit boxes to take hold of it),
// and acts only through the runtime's verbs (Drag, Click, Wait), so everything it does goes
// through the game's own drag, merge, sell, shop and menu code.
//
// Its strategy is simple and greedy, one action at a time, each chosen again from a fresh dump:
//   1. a ship in the strip goes onto the board while the fleet has fewer than k_maxShips ships
//      and there is room, on the place that offers the most deck places;
//   2. two equal pieces below the merge cap merge (a ship only merges from the strip, so ships
//      on the board keep their deck places);
//   3. crew and weapons go onto a free deck place of a ship that lacks their kind (or holds a
//      lower level of it), ammunition where weapons need it, food anywhere on a deck;
//   4. pieces that can field nothing (crew that no ship takes, a full strip's extras) are sold;
//   5. the shop's most useful affordable offer per coin is bought, with a few rerolls when none
//      is worth its price;
//   6. the Battle button launches the wave, and the fleet fights on its own.
// Equal choices are broken by its own generator, seeded at construction, so a seed replays a
// stage exactly (together with the runtime's seed). A new player's first battle is played as
// its tutorial asks: the intro closed, then each swipe and tap of the hand made where the hand
// makes it (the dump's tutorial.hand), up to the Battle button it ends each build phase on.
//
// Between stages it presses continue on the game-over screen and spends gems in the menu by one
// rule (SpendGems, the rule of devtools/SpendingRule.h): again and again it buys the cheapest
// purchase on offer that the gems pay for, among the upgrade tree's available slots and the
// next collection level of every unlocked ship, crew and weapon kind; on equal prices a tree
// slot goes first, then the card of the lower level, then the collection's order.
//
//   auto rt = scenes::MakeGameRuntime({.seed = 7});
//   rt->GetWorld().LoadSceneNow(k_LoadingScene);
//   tools::AutoPlayer player(*rt, 7);
//   player.EnterBattle();                  // from the loading scene or the menu
//   tools::StageRecord r = player.PlayStage();
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Game/GameTypes.h"
#include "engine/core/Math.h"

namespace engine {
class Runtime;
}

namespace tools {

// What one played stage came to.
struct StageRecord {
  int stage = 0;         // the profile's stage when the battle began (0-based)
  bool win = false;      // the last wave was cleared
  bool stuck = false;    // the fleet could not be launched, or a wave never ended: a loss
  int waves = 0;         // the stage's wave count
  int wavesCleared = 0;  // waves won (all of them on a win)
  int coinsEarned = 0;   // the starting coins and every payout between waves (sales not counted)
  int gemsEarned = 0;    // what the game-over screen paid
  int launches = 0;      // waves launched
  // Pieces on the board at each launch, by PieceType, summed over the launches.
  std::array<int, EnumCount<PieceType>()> fielded{};
  int maxLevel = 0;        // the highest merge level on the board at any launch
  double gameSeconds = 0;  // game time from the first build phase to the game-over screen
};

// What one menu visit bought.
struct MenuRecord {
  int gemsSpent = 0;
  int treeSlots = 0;   // upgrade-tree slots bought
  int cardLevels = 0;  // collection levels bought
};

class AutoPlayer {
 public:
  static constexpr int k_maxShips = 4;            // ships the fleet aims at before merging them
  static constexpr int k_maxActionsPerWave = 60;  // a build phase ends after this many actions
  static constexpr int k_rerollsPerWave = 3;
  static constexpr int k_idleActions = 3;  // actions in a row that change nothing end the phase
  static constexpr int k_stripKeepColumns = 6;      // the strip keeps spare pieces up to this fill
  static constexpr float k_waveLimitSeconds = 600;  // a wave still going after this is a stall
  static constexpr int k_maxMenuPurchases = 500;    // one visit of the menu buys at most this

  AutoPlayer(engine::Runtime& runtime, uint64_t seed);

  // From the loading scene or the menu into the battle's first build phase (closing a reward
  // chest and spending nothing on the way). False when the battle does not open.
  bool EnterBattle();
  // Plays the battle from its build phase to the game-over screen, which it leaves open (the
  // reward is paid by then).
  StageRecord PlayStage();
  // On the game-over screen: continue, into the menu. In a battle that cannot go on (a stuck
  // stage): the settings panel's exit, into the menu.
  bool Continue();
  // In the menu: closes a reward chest, spends the gems by the rule above, back on the path
  // page.
  MenuRecord SpendGems();

  // One dump read into board, strip and shop terms (public for the helpers of AutoPlayer.cpp).
  struct View;

 private:
  // Each returns true when it did something (and so the game must be read again).
  bool PlaceShip(const View& v);
  bool Merge(const View& v);
  bool PlaceCargo(const View& v);
  bool SellUseless(const View& v);
  bool Shop(const View& v, int& rerolls);
  bool Launch(const View& v);
  // What an offer would add to the fleet, in the units of a level-0 fighter.
  double OfferValue(const View& v, PieceType type, int level) const;
  bool Reachable(const View& v, int item) const;

  void DragTo(engine::Vec3 from, engine::Vec3 to);
  void Settle(float seconds);
  bool WaitForButton(const std::string& name, float seconds);
  bool ClickAndSettle(const std::string& name, float seconds);
  bool CloseRewardChest();
  // A new player's first battle: the steps the tutorial's hand shows, one gesture each, read
  // from the hand's position alone. True when its last tap launched the wave.
  bool FollowTutorial();
  uint64_t Next();
  int Pick(int count);  // a seeded index in [0, count)

  engine::Runtime& _rt;
  uint64_t _state;
};

}  // namespace tools

/*
 * Compares the running game's state with a set of rules after a frame and keeps the first break
 * found, with its frame, scene and detail. Check runs the rule groups in a fixed order, and each
 * returns at once when a break is already recorded. The board, store and sound rules look only at
 * the present state. The piece, coin and gem rules compare it with what the previous check saved,
 * such as the pieces, balances and prices then shown, and the pool rule remembers the highest use
 * so far. Deck places and piece places may be out of step for a few frames, so those faults count
 * only once they last.
 */
#include "devtools/Invariants.h"

#include <fmt/format.h>

#include <algorithm>

#include "Game/CombatPools.h"
#include "Game/GridSegment.h"
#include "Game/Inventory.h"
#include "Game/Obstacle.h"
#include "Game/Piece.h"
#include "Game/PieceDrag.h"
#include "Game/PieceGrid.h"
#include "Game/ShipManager.h"
#include "Game/ShopItem.h"
#include "Game/ShopPanel.h"
#include "Managers/CollectionManager.h"
#include "Managers/EnemyManager.h"
#include "Managers/GameManager.h"
#include "Managers/MenuManager.h"
#include "Managers/Player.h"
#include "Managers/ProjectileManager.h"
#include "Managers/SoundManager.h"
#include "Managers/TroopManager.h"
#include "Managers/UpgradeManager.h"
#include "UI/CollectionCard.h"
#include "UI/Gameover.h"
#include "UI/UpgradeSlot.h"
#include "Util/DevMode.h"
#include "Util/PauseStatus.h"
#include "engine/store/SettingsStore.h"

using engine::SettingsStore;

namespace {

std::string CellText(Vector2Int c) { return fmt::format("({}, {})", c.x, c.y); }

std::string PieceText(const Piece* p) {
  return fmt::format("piece {} ({} level {})", p->Id, ToString(p->Type), p->Data.Level);
}

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Judged by the piece's own Coords, not by the board's table, so the two can be checked against
// each other.
bool OnBoard(const PieceGrid& grid, const Piece* p) { return grid.InBounds(p->Coords); }

}  // namespace

std::string InvariantBreak::Describe() const {
  return fmt::format("the {} rule broke at frame {} (scene \"{}\"): {}", rule, frame, scene,
                     detail);
}

// Stops checking once a break is recorded. The number is moved up by one, so a call with frame 0
// checks and reports frame 1.
void Invariants::AfterFrame(uint64_t frame) {
  if (!_broken) Check(frame + 1);
}

// The first break wins; later calls change nothing. The scene is read here, at the moment of
// failure, and is left empty when no runtime exists.
void Invariants::Fail(const std::string& rule, const std::string& detail) {
  if (_broken) return;
  engine::Runtime* rt = engine::Runtime::Current();
  _broken = InvariantBreak{_frame, rt ? rt->GetWorld().ActiveScene() : "", rule, detail};
}

// Counts broken frames in a row and answers true once there are more than k_graceFrames of them.
// One good frame sets the count back to 0. A paused frame neither adds to it nor clears it, so a
// fault that was pending when the pause began goes on counting afterwards.
bool Invariants::Persistent(int& counter, bool broken) {
  if (!broken) {
    counter = 0;
    return false;
  }
  if (!PauseStatus::IsPaused()) ++counter;
  return counter > k_graceFrames;
}

// CheckPieces has to run before CheckCoins. It reads the battle, the number of offers and the coin
// counters as the previous frame left them, and CheckCoins then overwrites all of these with the
// present ones.
const std::optional<InvariantBreak>& Invariants::Check(uint64_t frame) {
  _frame = frame;
  ++_checks;
  CheckBoard();
  CheckDeck();
  CheckPieces();
  CheckCoins();
  CheckGems();
  CheckPools();
  CheckStore();
  CheckSounds();
  return _broken;
}

// ---- The board's occupancy.

void Invariants::CheckBoard() {
  const PieceGrid* grid = PieceGrid::Instance;
  if (!grid || _broken) return;
  // The outer sizes are checked before any column is indexed, and each column's height before its
  // cells are, so the loops below stay inside both tables.
  if (int(grid->Pieces.size()) != grid->LengthX || int(grid->Segments.size()) != grid->LengthX)
    return Fail("board", "the board's tables do not have its width");
  // A sorted copy of the live pieces' addresses, so a pointer can be looked up by binary search
  // without being dereferenced. CheckPieces refills the same buffer for its own use.
  _alive.assign(Piece::s_AllPieces.begin(), Piece::s_AllPieces.end());
  std::sort(_alive.begin(), _alive.end());
  auto isAlive = [this](const Piece* p) {
    return std::binary_search(_alive.begin(), _alive.end(), p);
  };
  for (int x = 0; x < grid->LengthX; ++x) {
    if (int(grid->Pieces[size_t(x)].size()) != grid->LengthY ||
        int(grid->Segments[size_t(x)].size()) != grid->LengthY)
      return Fail("board", "the board's tables do not have its height");
    for (int y = 0; y < grid->LengthY; ++y) {
      const Piece* p = grid->Pieces[size_t(x)][size_t(y)];
      const GridSegment* s = grid->Segments[size_t(x)][size_t(y)];
      if (!s) return Fail("board", "cell " + CellText({x, y}) + " has no cell object");
      if (p != s->Occupant)
        return Fail("board", fmt::format("cell {} names {} in the board's table but {} on the cell",
                                         CellText({x, y}), p ? PieceText(p) : "nothing",
                                         s->Occupant ? PieceText(s->Occupant) : "nothing"));
      if (!p) continue;
      if (s->HasObstacle)
        return Fail("board",
                    "cell " + CellText({x, y}) + " holds " + PieceText(p) + " under an obstacle");
      if (!isAlive(p))
        return Fail("board", "cell " + CellText({x, y}) + " names a piece that is gone");
      if (!OnBoard(*grid, p))
        return Fail("board", "cell " + CellText({x, y}) + " names " + PieceText(p) +
                                 ", which is not on the board");
      // The cell must lie in the footprint the piece has at its present Coords. This catches a
      // cell that still names a piece after it has moved elsewhere on the board.
      bool covers = false;
      for (Vector2Int c : p->GetWorldCells(p->Coords)) covers = covers || c == Vector2Int{x, y};
      if (!covers)
        return Fail("board", "cell " + CellText({x, y}) + " names " + PieceText(p) + " at " +
                                 CellText(p->Coords) + ", whose footprint does not cover it");
    }
  }
  // The reverse direction, from pieces to cells. If a piece covers two cells but the table names
  // it on only one, the pass above accepts that cell, and only this one notices that the other
  // does not hold the piece.
  for (const Piece* p : Piece::s_AllPieces) {
    if (!OnBoard(*grid, p)) continue;
    size_t cells = 0;
    for (Vector2Int c : p->GetWorldCells(p->Coords)) {
      ++cells;
      // Tested before PieceAt, so that only cells on the board are looked up.
      if (!grid->InBounds(c))
        return Fail("board",
                    PieceText(p) + " at " + CellText(p->Coords) + " reaches off the board");
      if (grid->PieceAt(c) != p)
        return Fail("board", PieceText(p) + " at " + CellText(p->Coords) + " does not hold cell " +
                                 CellText(c));
    }
    // Compares only the number of cells; their positions were checked against the table just
    // above.
    if (p->OccupiedCells.size() != cells)
      return Fail("board", PieceText(p) + " lists " + std::to_string(p->OccupiedCells.size()) +
                               " cells for a footprint of " + std::to_string(cells));
    const bool listed =
        std::find(grid->ShipPieces.begin(), grid->ShipPieces.end(), p) != grid->ShipPieces.end();
    // Fails both ways: a ship missing from the list, and a piece in the list that is not a ship.
    if (p->IsShip() != listed)
      return Fail("board", PieceText(p) + (listed ? " is listed as a ship on the board"
                                                  : " is a ship on the board, not in its list"));
  }
  // The loop above visits live pieces only, so it cannot see a list entry whose piece is gone.
  // isAlive comes first because OnBoard reads the piece, which must not happen for a stale
  // pointer.
  for (const Piece* ship : grid->ShipPieces)
    if (!isAlive(ship) || !OnBoard(*grid, ship))
      return Fail("board", "the board's ship list names a ship that is not on the board");
}

// ---- Deck places.

void Invariants::CheckDeck() {
  PieceGrid* grid = PieceGrid::Instance;
  if (!grid || _broken) return;
  // During a drag the deck rule is suspended. Clearing the count gives the board the full grace
  // period again after the drop.
  if (PieceDrag::IsDragging) {
    _deckBroken = 0;
    return;
  }
  // The deck places the ships on the board offer now.
  _offered.clear();
  // Offsets are relative to the ship: one at (2, 1) with the offset (0, 1) offers the cell (2, 2).
  // Places that fall off the board are left out.
  for (const Piece* ship : grid->ShipPieces)
    for (Vector2Int offset : ship->Connections)
      if (Vector2Int c = ship->Coords + offset; grid->InBounds(c)) _offered.push_back(c);
  // Two ships may offer the same cell, so duplicates are removed. The comparison below goes
  // position by position, so ConnectionCells must hold the same cells in CellLess order, each
  // once.
  std::sort(_offered.begin(), _offered.end(), CellLess{});
  _offered.erase(std::unique(_offered.begin(), _offered.end()), _offered.end());
  // The sizes are compared first; with a shorter ConnectionCells, std::equal would read past its
  // end.
  const bool sameList = _offered.size() == grid->ConnectionCells.size() &&
                        std::equal(_offered.begin(), _offered.end(), grid->ConnectionCells.begin());
  std::string broken;
  if (!sameList) broken = "the deck places listed are not those the ships offer";
  for (const Piece* p : Piece::s_AllPieces) {
    // The break further down leaves only the loop over cells, so this test ends the outer loop and
    // keeps the first fault's text.
    if (!broken.empty()) break;
    if (p->IsShip() || !OnBoard(*grid, p)) continue;
    for (Vector2Int c : p->GetWorldCells(p->Coords))
      if (!std::binary_search(_offered.begin(), _offered.end(), c, CellLess{})) {
        broken = PieceText(p) + " stands on cell " + CellText(c) + ", no ship's deck place";
        break;
      }
  }
  // The count belongs to the rule, not to one fault: a different deck fault in each frame still
  // adds up. The text describes the latest one.
  if (Persistent(_deckBroken, !broken.empty()))
    Fail("deck", broken + fmt::format(" (for {} frames)", _deckBroken));
}

// ---- Pieces: each in one place, none appearing or going against the rules.

void Invariants::CheckPieces() {
  if (_broken) return;
  const GameManager* gm = GameManager::s_Instance;
  const PieceGrid* grid = PieceGrid::Instance;
  const Inventory* strip = Inventory::s_Instance;
  if (gm != _gm) _pieces.clear();  // another battle scene (or none): a new set of pieces
  _now.clear();
  _alive.assign(Piece::s_AllPieces.begin(), Piece::s_AllPieces.end());
  std::sort(_alive.begin(), _alive.end());
  // The addresses are sorted, so a piece listed twice shows up as two equal neighbours.
  if (std::adjacent_find(_alive.begin(), _alive.end()) != _alive.end())
    return Fail("pieces",
                PieceText(*std::adjacent_find(_alive.begin(), _alive.end())) + " is listed twice");
  std::string misplaced;
  for (const Piece* p : Piece::s_AllPieces) {
    // Recorded by value, so a piece that is gone by the next frame can still be named in a message
    // without touching its memory.
    _now.push_back({p->Id, int(p->Type), p->Data.Level});
    // Without both a board and a strip there are no places to judge, but the piece has already
    // been recorded for the id check.
    if (!grid || !strip) continue;
    const bool onBoard = OnBoard(*grid, p);
    const auto inStrip = std::count(strip->ShopList.begin(), strip->ShopList.end(), p);
    const bool inHand = p->PieceDrag && p->PieceDrag->Dragging();
    // Fails at once, without the grace period that the place count below gets.
    if (inStrip > 1) return Fail("pieces", PieceText(p) + " is in the strip twice");
    // Exactly one is right. A piece in the hand whose Coords are still within the board counts as
    // 1 + 0 + 1 = 2 places, so dragging has to take its Coords off the board.
    const int places = int(onBoard) + int(inStrip) + int(inHand);
    if (places > 1 && misplaced.empty())
      misplaced =
          PieceText(p) + fmt::format(" is in {} places at once (board {}, strip {}, hand {})",
                                     places, onBoard, inStrip, inHand);
    if (places == 0 && misplaced.empty())
      misplaced = PieceText(p) + " is nowhere: not on the board, in the strip or in the hand";
  }
  // Needs records to be ordered by id first: equal ids must become neighbours here, and the
  // lookups by id below rely on the same order.
  std::sort(_now.begin(), _now.end());
  for (size_t i = 1; i < _now.size(); ++i)
    if (_now[i].id == _now[i - 1].id)
      return Fail("pieces", "two pieces have the id " + std::to_string(_now[i].id));
  if (strip)
    for (const Piece* p : strip->ShopList)
      if (!std::binary_search(_alive.begin(), _alive.end(), p) && misplaced.empty())
        misplaced = "the strip holds a piece that is gone";
  if (Persistent(_placeBroken, !misplaced.empty()))
    return Fail("pieces", misplaced + fmt::format(" (for {} frames)", _placeBroken));

  // An offer sold out since the last frame: something was bought (the tutorial's first purchase
  // is free, so the coins need not move).
  int offers = 0;
  if (const ShopPanel* shop = ShopPanel::s_Instance)
    for (const ShopItem* item : shop->ShopItems)
      if (item && !item->IsEmpty()) ++offers;
  // _offersShown was saved by CheckCoins in the previous frame. This covers a purchase made in the
  // present frame, whose coins CheckCoins has not looked at yet.
  const bool soldOut = offers < _offersShown;
  auto has = [](const std::vector<PieceRecord>& list, int id) {
    // Type and level 0 form the lowest key for an id, so lower_bound lands on that id's record if
    // there is one.
    auto it = std::lower_bound(list.begin(), list.end(), PieceRecord{id, 0, 0});
    return it != list.end() && it->id == id;
  };
  // Pieces are compared only within one battle. In a battle's first checked frame _gm still
  // differs, so the pieces already there are accepted as the starting set.
  if (gm && gm == _gm) {
    for (const PieceRecord& p : _now) {
      if (has(_pieces, p.id)) continue;
      // The counter is the one left by the previous frame. If the coins fall in frame 10,
      // CheckCoins sets it to 0 then, and this line reads 0, 1 and 2 in frames 11, 12 and 13 when
      // nothing is paused, so a piece may appear up to frame 13.
      const bool bought = _framesSinceCoinsDown <= 2 || soldOut;
      const PieceData* data = PieceData::Find(PieceType(p.type));
      // Until the first wave, ships may appear without a purchase; other kinds of piece may not.
      const bool starting = gm->Wave <= 0 && data && data->SuperType == PieceSuperType::Ship;
      if (!bought && !starting && !DevMode::Enabled())
        return Fail("pieces", fmt::format("piece {} ({} level {}) appeared with nothing bought",
                                          p.id, ToString(PieceType(p.type)), p.level));
    }
    for (const PieceRecord& p : _pieces) {
      if (has(_now, p.id)) continue;
      // One frame longer than for purchases: after coins gained in frame 10, a piece may go up to
      // frame 14 if nothing is paused.
      const bool sold = _framesSinceCoinsUp <= 3;
      // A merge is recognised by its result: when level 1 pieces vanish, a level 2 piece of the
      // same type must be present now.
      bool merged = false;
      for (const PieceRecord& other : _now)
        if (other.type == p.type && other.level == p.level + 1) merged = true;
      if (!sold && !merged)
        return Fail("pieces", fmt::format("piece {} ({} level {}) went with no sale or merge", p.id,
                                          ToString(PieceType(p.type)), p.level));
    }
  }
  _pieces.assign(_now.begin(), _now.end());  // into its own buffer, kept warm
}

// ---- Coins.

void Invariants::CheckCoins() {
  if (_broken) return;
  const GameManager* gm = GameManager::s_Instance;
  // Counted in unpaused frames: a sold piece leaves a moment after its coins, and the pause
  // holds that moment (the settings opened right after a sale).
  if (!PauseStatus::IsPaused()) {
    ++_framesSinceCoinsDown;
    ++_framesSinceCoinsUp;
  }
  if (gm && gm->Coins < 0) return Fail("coins", fmt::format("the coins are {}", gm->Coins));
  if (gm && gm == _gm && _coins && *_coins != gm->Coins) {
    const int delta = gm->Coins - *_coins;
    // The previous frame's state counts too, because the last pay may arrive in the very frame in
    // which the sequence ends.
    const bool paying = _paying || gm->NextWaveSequence().IsActive();
    // The stage's starting coins, given when the battle driver starts.
    const bool starting = _wave < 0 && (gm->Coins == GameManager::k_newUserCoins ||
                                        gm->Coins == GameManager::k_startCoins);
    // The whole change in a frame is matched against a single price. Going from 10 to 7 needs a
    // price of 3 among those saved in the previous frame; by now the offer that was bought may no
    // longer be shown.
    if (delta < 0) {
      _framesSinceCoinsDown = 0;
      if (!Contains(_coinPrices, -delta))
        return Fail("coins", fmt::format("the coins went from {} to {}, by no price shown", *_coins,
                                         gm->Coins));
    } else {
      _framesSinceCoinsUp = 0;
      if (!paying && !starting && !Contains(_saleValues, delta))
        return Fail("coins", fmt::format("the coins went from {} to {} with no sale or pay",
                                         *_coins, gm->Coins));
    }
  }
  // Saved only after the comparisons, as the starting point for the next frame. Without a battle
  // the coins are unset, so the first frame of the next one has nothing to compare with.
  _gm = gm;
  _coins = gm ? std::optional<int>(gm->Coins) : std::nullopt;
  _paying = gm && gm->NextWaveSequence().IsActive();
  _wave = gm ? gm->Wave : -1;
  _coinPrices.clear();
  _saleValues.clear();
  _offersShown = 0;
  if (!gm) return;
  _coinPrices.push_back(ShopPanel::Cost);
  _coinPrices.push_back(Obstacle::k_Cost);
  if (const ShopPanel* shop = ShopPanel::s_Instance)
    for (const ShopItem* item : shop->ShopItems)
      if (item && !item->IsEmpty()) {
        _coinPrices.push_back(item->Cost());
        ++_offersShown;
      }
  // Every live piece counts, wherever it is, since any of them may be the one sold before the next
  // check.
  for (const Piece* p : Piece::s_AllPieces) _saleValues.push_back(p->Data.Value());
}

// ---- Gems.

void Invariants::CheckGems() {
  if (_broken) return;
  const int gems = Player::Gems();
  if (gems < 0) return Fail("gems", fmt::format("the gems are {}", gems));
  // Unset before the first check, so the opening balance is accepted as it is. Unlike the coins,
  // the gems are followed across battles and menus.
  if (_gems && *_gems != gems) {
    const int delta = gems - *_gems;
    const GameManager* gm = GameManager::s_Instance;
    const Gameover* over = gm ? gm->Gameover : nullptr;
    if (delta < 0 && !Contains(_gemPrices, -delta))
      return Fail("gems",
                  fmt::format("the gems went from {} to {}, by no price shown", *_gems, gems));
    // A gain passes only while the game-over panel is open and its reward equals the gain exactly.
    if (delta > 0 && !(over && over->IsOpen() && over->Reward() == delta))
      return Fail("gems",
                  fmt::format("the gems went from {} to {} with no stage reward", *_gems, gems));
  }
  _gems = gems;
  // Prices for the next frame's comparison. Without a menu the list stays empty, so a fall in gems
  // seen in the next check is a break whatever its size.
  _gemPrices.clear();
  if (const MenuManager* menu = MenuManager::s_Instance) {
    if (menu->Tree)
      for (const UpgradeSlot* slot : menu->Tree->UpgradeSlots)
        if (slot) _gemPrices.push_back(slot->Cost);
    if (menu->Collection)
      for (const CollectionCard* card : menu->Collection->_allCards)
        if (card) _gemPrices.push_back(card->Cost);
  }
}

// ---- Pools.

namespace {

// Returns the first fault as text, or an empty string when there is none or no pool. The caller
// owns peak, which must last between frames, and sorted, which is only scratch space.
template <class T>
std::string CheckPool(const Pool<T>* pool, const std::vector<T*>& registry, const char* what,
                      std::map<const void*, int>& peak, std::vector<const void*>& sorted) {
  if (!pool) return "";
  sorted.assign(pool->poolObjects.begin(), pool->poolObjects.end());
  std::sort(sorted.begin(), sorted.end());
  for (const T* t : registry)
    if (!std::binary_search(sorted.begin(), sorted.end(), static_cast<const void*>(t)))
      return fmt::format("a {} in the registry is none of its pool's", what);
  // Reuses the buffer that held the pool's addresses, so the membership test above has to be
  // finished by now.
  sorted.assign(registry.begin(), registry.end());
  std::sort(sorted.begin(), sorted.end());
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
    return fmt::format("a {} is listed twice in the registry", what);
  int inUse = 0;
  for (const T* t : pool->poolObjects)
    if (t->GetObject()->ActiveInHierarchy()) ++inUse;
  int& most = peak[pool];
  // Raised before the limit is worked out, so the present use already counts. With an initial
  // count of 10 and a slack of 3, for example, a peak of 5 allows 10 instances and a peak of 12
  // allows 15.
  most = std::max(most, inUse);
  const int allowed = std::max(Pool<T>::k_InitialPoolCount, most + Invariants::k_poolSlack);
  if (int(pool->poolObjects.size()) > allowed)
    return fmt::format("the {} pool holds {} instances with at most {} ever in use", what,
                       pool->poolObjects.size(), most);
  return "";
}

}  // namespace

void Invariants::CheckPools() {
  if (_broken) return;
  // The peaks are keyed by pool address and a later battle's pool could get the same one, so they
  // are dropped when the battle ends.
  if (!GameManager::s_Instance) {
    _poolPeak.clear();
    return;
  }
  std::string why;
  // Each step runs only while no fault has been found, so the text of the first one is not
  // overwritten.
  if (const EnemyManager* m = EnemyManager::s_Instance; m && why.empty())
    why = CheckPool<Enemy>(m->Pool, m->Enemies, "enemy", _poolPeak, _sorted);
  if (const ProjectileManager* m = ProjectileManager::s_Instance; m && why.empty())
    why = CheckPool<Projectile>(m->Pool, m->Projectiles, "projectile", _poolPeak, _sorted);
  if (const ShipManager* m = ShipManager::s_Instance; m && why.empty())
    why = CheckPool<CombatShip>(m->Pool, m->Ships, "ship", _poolPeak, _sorted);
  if (const TroopManager* m = TroopManager::s_Instance; m && why.empty())
    why = CheckPool<Troop>(m->Pool, m->Troops, "troop", _poolPeak, _sorted);
  if (!why.empty()) Fail("pools", why);
}

// ---- The profile against the store.

void Invariants::CheckStore() {
  if (_broken) return;
  const SettingsStore& store = SettingsStore::Get();
  // Records the break itself, so callers only need to stop on false. A missing key reads as the
  // fallback, so a profile value of 0 agrees with a key that was never stored.
  auto same = [&](const std::string& key, int held, int fallback = 0) {
    const int stored = store.GetInt(key, fallback);
    if (held != stored)
      Fail("store", fmt::format("the profile holds {} = {} but the store {}", key, held, stored));
    return held == stored;
  };
  // Static, so the key strings are built on the first call and not in every frame.
  static const std::string stage = Player::k_stageKey, gems = Player::k_gemsKey,
                           collected = Player::k_stageRewardCollectedKey,
                           attack = Player::k_attackIncrementKey,
                           health = Player::k_healthIncrementKey, gem = Player::k_gemIncrementKey,
                           luck = Player::k_luckIncrementKey, maxMerge = Player::k_maxMergeKey,
                           upgrades = Player::k_upgradesKey, newUser = Player::k_newUserKey,
                           newUserMenu = Player::k_newUserMenuKey;
  if (!same(stage, Player::Stage()) || !same(gems, Player::Gems()) ||
      !same(collected, Player::StageRewardCollected()) ||
      !same(attack, Player::AttackIncrement()) || !same(health, Player::HealthIncrement()) ||
      !same(gem, Player::GemIncrement()) || !same(luck, Player::LuckIncrement()) ||
      !same(maxMerge, Player::MaxMerge()))
    return;
  // Only read (an allocation) when the stored list is not the default one.
  if (store.HasKey(upgrades) && Player::Upgrades() != Player::ParseUpgrades(store.GetString(
                                                          upgrades, Player::k_defaultUpgrades)))
    return Fail("store", "the profile's upgrade counters differ from the stored ones");
  // Each flag must be the opposite of its key's presence, so equality is the fault: a new user
  // whose key is already stored gives true == true.
  if (Player::NewUser() == store.HasKey(newUser) ||
      Player::NewUserMenu() == store.HasKey(newUserMenu))
    return Fail("store", "the profile's first-run flags differ from the stored ones");
  // Filled once and indexed by the enum's value, which requires the piece types to run from 0
  // without gaps.
  if (_levelKeys.empty())
    for (int t = 0; t < EnumCount<PieceType>(); ++t)
      _levelKeys.push_back(Player::PieceLevelKey(PieceType(t)));
  for (int t = 0; t < EnumCount<PieceType>(); ++t)
    if (!same(_levelKeys[size_t(t)], Player::GetPieceLevel(PieceType(t)))) return;
}

// ---- The sounds asked for.

void Invariants::CheckSounds() {
  if (_broken || !SoundManager::s_Instance) return;
  const std::vector<std::string>& stray = SoundManager::s_Instance->StrayNames();
  // Names only the first stray sound, since one is enough to break the rule.
  if (!stray.empty()) Fail("sounds", fmt::format("no clip is called \"{}\"", stray.front()));
}

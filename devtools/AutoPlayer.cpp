#include "devtools/AutoPlayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "Game/Piece.h"
#include "Game/PieceData.h"
#include "Managers/GameManager.h"
#include "Managers/Player.h"
#include "UI/Gameover.h"
#include "devtools/SpendingRule.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/runtime/Runtime.h"

namespace tools {

using json = nlohmann::json;
using engine::Vec3;

namespace {

// Where a release sells the dragged piece: below -4.9 and left of -2.0 in world units.
constexpr Vec3 k_sellCorner{-2.6f, -5.3f};
// The screen's half width in world units at 9:16; pieces of the strip scrolled beyond it
// cannot be reached.
constexpr float k_reachX = 3.8f;
constexpr float k_actionSettle = 0.4f;  // seconds after a drop: the board and the strip settle

constexpr Vector2Int k_steps[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};

bool IsFighter(PieceSuperType t) {
  return t == PieceSuperType::Crew || t == PieceSuperType::Weapon;
}

// What one level of a piece is worth: merges multiply health and attack by 1.6.
double Power(int level) { return std::pow(1.6, level); }

// What a crew or weapon unit of that kind and level deals per second, with the profile's
// bonuses, in units of a level-0 Swordman's (1.5 every 3 s).
double Dps(PieceType type, int level) {
  const PieceData* data = PieceData::Find(type);
  if (!data) return 0;
  PieceData copy = *data;
  copy.Level = level;
  const double cooldown = std::max(0.5f, copy.GetShotCooldown());
  return copy.GetAttack(-1) / cooldown / 0.5;
}

Vec3 WorldOf(const json& world) { return Vec3{world[0].get<float>(), world[1].get<float>()}; }

}  // namespace

// One dump, read into the terms the strategy thinks in.
struct AutoPlayer::View {
  struct Item {
    int id = 0;
    PieceType type = PieceType::Swordman;
    int level = 0;
    bool onBoard = false;
    Vector2Int anchor{-1, -1};
    Vec3 world;
    const PieceData* data = nullptr;
    bool IsShip() const { return data->SuperType == PieceSuperType::Ship; }
  };
  struct Offer {
    int slot = 0;
    PieceType type = PieceType::Swordman;
    int level = 0;
    int cost = 0;
  };

  json d;
  int lx = 0, ly = 0;
  std::vector<Item> items;  // the board's pieces, then the strip's
  std::vector<int> owner;   // per cell: index into items, or -1
  std::vector<char> blocked, deck;
  std::vector<Vec3> cellWorld;
  std::vector<Offer> offers;
  int coins = 0, wave = 0, stripColumns = 0, stripCapacity = 8, rerollCost = 2;
  bool shopOpen = false;

  explicit View(json dump) : d(std::move(dump)) {
    const json& b = d["board"];
    lx = b["LengthX"].get<int>();
    ly = b["LengthY"].get<int>();
    owner.assign(size_t(lx * ly), -1);
    blocked.assign(owner.size(), 0);
    deck.assign(owner.size(), 0);
    cellWorld.assign(owner.size(), Vec3{});
    for (const json& c : b["cells"]) {
      const int i = Index({c["x"].get<int>(), c["y"].get<int>()});
      if (i < 0) continue;
      cellWorld[size_t(i)] = WorldOf(c["world"]);
      if (c.value("obstacle", false)) blocked[size_t(i)] = 1;
    }
    for (const json& c : b["connectionCells"]) {
      const int i = Index({c[0].get<int>(), c[1].get<int>()});
      if (i >= 0) deck[size_t(i)] = 1;
    }
    auto add = [this](const json& p, bool onBoard) {
      auto type = EnumFromString<PieceType>(p["Type"].get<std::string>());
      const PieceData* data = type ? PieceData::Find(*type) : nullptr;
      if (!data) return;
      Item it{p["id"].get<int>(),  *type, p["Level"].get<int>(), onBoard, {-1, -1},
              WorldOf(p["world"]), data};
      if (onBoard) it.anchor = {p["Coords"][0].get<int>(), p["Coords"][1].get<int>()};
      items.push_back(it);
    };
    for (const json& p : b["pieces"]) add(p, true);
    for (const json& p : d["inventory"]) add(p, false);
    for (int i = 0; i < int(items.size()); ++i) {
      if (!items[size_t(i)].onBoard) continue;
      for (Vector2Int c : Cells(items[size_t(i)], items[size_t(i)].anchor))
        if (int k = Index(c); k >= 0) owner[size_t(k)] = i;
    }
    const json& battle = d["battle"];
    coins = battle["Coins"].get<int>();
    wave = battle["Wave"].get<int>();
    stripColumns = d["strip"]["columns"].get<int>();
    stripCapacity = d["strip"]["capacity"].get<int>();
    shopOpen = d["shop"]["open"].get<bool>();
    rerollCost = d["shop"]["reroll"]["Cost"].get<int>();
    for (const json& o : d["shop"]["offers"]) {
      if (o.is_null()) continue;
      auto type = EnumFromString<PieceType>(o["Type"].get<std::string>());
      if (!type || !PieceData::Find(*type)) continue;
      offers.push_back({o["slot"].get<int>(), *type, o["Level"].get<int>(), o["Cost"].get<int>()});
    }
  }

  int Index(Vector2Int c) const {
    return c.x >= 0 && c.y >= 0 && c.x < lx && c.y < ly ? c.y * lx + c.x : -1;
  }
  static std::vector<Vector2Int> Cells(const PieceData& data, Vector2Int anchor) {
    std::vector<Vector2Int> cells;
    for (Vector2Int f : data.FootprintData) cells.push_back(anchor + f);
    return cells;
  }
  static std::vector<Vector2Int> Cells(const Item& it, Vector2Int anchor) {
    return Cells(*it.data, anchor);
  }
  bool Free(Vector2Int c) const {
    const int i = Index(c);
    return i >= 0 && owner[size_t(i)] < 0 && !blocked[size_t(i)];
  }
  bool Shown(const std::string& button) const {
    for (const json& b : d["buttons"])
      if (b["name"] == button) return true;
    return false;
  }
  int Ships(bool board) const {
    int n = 0;
    for (const Item& it : items) n += it.IsShip() && it.onBoard == board;
    return n;
  }
  int BoardCount(PieceSuperType t) const {
    int n = 0;
    for (const Item& it : items) n += it.onBoard && it.data->SuperType == t;
    return n;
  }
  // The ships (item indices) whose hull touches these cells, once each.
  std::vector<int> ShipsTouching(const std::vector<Vector2Int>& cells) const {
    std::vector<int> ships;
    for (Vector2Int c : cells)
      for (Vector2Int s : k_steps) {
        const Vector2Int n = c + s;
        if (std::find(cells.begin(), cells.end(), n) != cells.end()) continue;
        const int i = Index(n);
        if (i < 0 || owner[size_t(i)] < 0) continue;
        const int o = owner[size_t(i)];
        if (items[size_t(o)].IsShip() && std::find(ships.begin(), ships.end(), o) == ships.end())
          ships.push_back(o);
      }
    return ships;
  }
  // The highest level of that kind on the board touching the ship, other than `except`; -1 none.
  int BestOnShip(int ship, PieceType type, int except) const {
    int best = -1;
    for (int i = 0; i < int(items.size()); ++i) {
      const Item& it = items[size_t(i)];
      if (i == except || !it.onBoard || it.type != type) continue;
      const auto touched = ShipsTouching(Cells(it, it.anchor));
      if (std::find(touched.begin(), touched.end(), ship) != touched.end())
        best = std::max(best, it.level);
    }
    return best;
  }
  // What a crew or weapon piece of that kind and level adds to the fleet standing on `cells`.
  double FighterGain(PieceType type, int level, const std::vector<Vector2Int>& cells,
                     int except) const {
    double gain = 0;
    for (int ship : ShipsTouching(cells)) {
      const int best = BestOnShip(ship, type, except);
      if (level > best) gain += Dps(type, level) - (best >= 0 ? Dps(type, best) : 0);
    }
    return gain / double(cells.size());  // deck places are what the fleet is short of
  }
  // Every anchor at which a non-ship piece of this record would stand on free deck places.
  std::vector<Vector2Int> DeckAnchors(const PieceData& data) const {
    std::vector<Vector2Int> anchors;
    for (int y = 0; y < ly; ++y)
      for (int x = 0; x < lx; ++x) {
        bool ok = true;
        for (Vector2Int c : Cells(data, {x, y})) ok = ok && Free(c) && deck[size_t(Index(c))];
        if (ok) anchors.push_back({x, y});
      }
    return anchors;
  }
  int AmmoStock() const {
    int ammo = GameManager::k_waveAmmo;
    for (const Item& it : items)
      if (it.onBoard && it.data->SuperType == PieceSuperType::Ammo) {
        PieceData copy = *it.data;
        copy.Level = it.level;
        ammo += copy.AmmoGen();
      }
    return ammo;
  }
};

AutoPlayer::AutoPlayer(engine::Runtime& runtime, uint64_t seed)
    : _rt(runtime), _state(seed ^ 0x9E3779B97F4A7C15ull) {}

uint64_t AutoPlayer::Next() {  // splitmix64: the same numbers on every machine
  uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int AutoPlayer::Pick(int count) { return count <= 1 ? 0 : int(Next() % uint64_t(count)); }

void AutoPlayer::Settle(float seconds) { _rt.Wait(seconds); }

bool AutoPlayer::WaitForButton(const std::string& name, float seconds) {
  for (float t = 0; t <= seconds; t += 0.1f) {
    if (_rt.ButtonCenter(name)) return true;
    _rt.Step(3);
  }
  return false;
}

bool AutoPlayer::ClickAndSettle(const std::string& name, float seconds) {
  if (!WaitForButton(name, 2.0f)) return false;
  const bool clicked = _rt.Click(name);
  Settle(seconds);
  return clicked;
}

void AutoPlayer::DragTo(Vec3 from, Vec3 to) {
  _rt.Drag(from, to, engine::Runtime::k_dragSeconds);
  Settle(k_actionSettle);
}

// Where a finger takes hold of a piece. On the board: its anchor cell, always under its
// footprint. In the strip, where a tall piece is drawn smaller, the point is looked for on the
// piece's own hit boxes as the game has them: first the anchor cell's box as the board's
// snapping rule places it (half a unit in for an even extent, 0.75 more for the sniper ship),
// else the point nearest the piece's position that lies on one of its boxes and on no other
// piece's.
static Vec3 GripOf(const AutoPlayer::View& v, const AutoPlayer::View::Item& it) {
  if (it.onBoard) return v.cellWorld[size_t(v.Index(it.anchor))];
  const float snapX = float((it.data->Width - 1) % 2) * 0.5f;
  const float snapY =
      float((it.data->Height - 1) % 2) * 0.5f + (it.type == PieceType::sniper_ship ? 0.75f : 0.0f);
  const Vec3 guess{it.world.x - snapX, it.world.y - snapY};
  const Piece* piece = nullptr;
  for (const Piece* p : Piece::s_AllPieces)
    if (p && p->Id == it.id) piece = p;
  if (!piece) return guess;
  auto boxesOf = [](const Piece* p) {
    std::vector<engine::BoxCollider2D*> boxes;
    p->GetObject()->GetComponentsInChildren(boxes);
    boxes.erase(std::remove_if(boxes.begin(), boxes.end(),
                               [](engine::BoxCollider2D* b) { return !b->Enabled(); }),
                boxes.end());
    return boxes;
  };
  auto on = [](const std::vector<engine::BoxCollider2D*>& boxes, Vec3 at) {
    for (const engine::BoxCollider2D* b : boxes)
      if (b->OverlapPoint({at.x, at.y})) return true;
    return false;
  };
  const auto own = boxesOf(piece);
  auto free = [&](Vec3 at) {
    if (!on(own, at)) return false;
    for (const Piece* p : Piece::s_AllPieces)
      if (p && p != piece && on(boxesOf(p), at)) return false;
    return true;
  };
  if (free(guess)) return guess;
  Vec3 best = guess;
  float bestD = 1e9f;
  for (float dy = -1.2f; dy <= 1.2f; dy += 0.08f)
    for (float dx = -1.2f; dx <= 1.2f; dx += 0.08f) {
      const Vec3 at{it.world.x + dx, it.world.y + dy};
      const float d = dx * dx + dy * dy;
      if (d < bestD && free(at)) {
        bestD = d;
        best = at;
      }
    }
  return best;
}

bool AutoPlayer::Reachable(const View& v, int item) const {
  const View::Item& it = v.items[size_t(item)];
  return it.onBoard || std::fabs(it.world.x) < k_reachX;
}

// ---- 1. Ships onto the board.
bool AutoPlayer::PlaceShip(const View& v) {
  if (v.Ships(true) >= k_maxShips) return false;
  for (int i = 0; i < int(v.items.size()); ++i) {
    const View::Item& it = v.items[size_t(i)];
    if (it.onBoard || !it.IsShip() || !Reachable(v, i)) continue;
    // The place with the most new deck places, not on deck places the fleet already has.
    double best = -1e9;
    std::vector<Vector2Int> bestAnchors;
    for (int y = 0; y < v.ly; ++y)
      for (int x = 0; x < v.lx; ++x) {
        const auto cells = View::Cells(it, {x, y});
        bool ok = true;
        double score = 0;
        for (Vector2Int c : cells) {
          ok = ok && v.Free(c);
          if (ok && v.deck[size_t(v.Index(c))]) score -= 5;
        }
        if (!ok) continue;
        for (Vector2Int off : it.data->ConnectionData) {
          const Vector2Int c = Vector2Int{x, y} + off;
          if (v.Free(c) && std::find(cells.begin(), cells.end(), c) == cells.end())
            score += v.deck[size_t(v.Index(c))] ? 1 : 10;
        }
        if (score > best + 1e-9) {
          best = score;
          bestAnchors.clear();
        }
        if (std::fabs(score - best) <= 1e-9) bestAnchors.push_back({x, y});
      }
    if (bestAnchors.empty()) continue;
    const Vector2Int at = bestAnchors[size_t(Pick(int(bestAnchors.size())))];
    DragTo(GripOf(v, it), v.cellWorld[size_t(v.Index(at))]);
    return true;
  }
  return false;
}

// ---- 2. Merges.
bool AutoPlayer::Merge(const View& v) {
  struct Pair {
    int from, to;
  };
  std::vector<Pair> pairs;
  int bestLevel = -1;
  for (int a = 0; a < int(v.items.size()); ++a)
    for (int b = 0; b < int(v.items.size()); ++b) {
      const View::Item &from = v.items[size_t(a)], &to = v.items[size_t(b)];
      if (a == b || from.type != to.type || from.level != to.level) continue;
      if (from.level >= Piece::MaxMerge || !Reachable(v, a) || !Reachable(v, b)) continue;
      if (from.IsShip() && from.onBoard) continue;  // ships on the board keep their decks
      // Onto the board when one of the two is there; between two board pieces either way.
      if (from.onBoard && !to.onBoard) continue;
      if (from.level < bestLevel) continue;
      if (from.level > bestLevel) {
        bestLevel = from.level;
        pairs.clear();
      }
      pairs.push_back({a, b});
    }
  if (pairs.empty()) return false;
  const Pair p = pairs[size_t(Pick(int(pairs.size())))];
  const View::Item& to = v.items[size_t(p.to)];
  DragTo(GripOf(v, v.items[size_t(p.from)]), GripOf(v, to));
  return true;
}

// ---- 3. Crew, weapons, ammunition and food onto deck places.
bool AutoPlayer::PlaceCargo(const View& v) {
  const bool weapons = v.BoardCount(PieceSuperType::Weapon) > 0;
  double best = 0;
  std::vector<std::pair<int, Vector2Int>> choices;
  for (int i = 0; i < int(v.items.size()); ++i) {
    const View::Item& it = v.items[size_t(i)];
    if (it.onBoard || it.IsShip() || !Reachable(v, i)) continue;
    for (Vector2Int at : v.DeckAnchors(*it.data)) {
      const auto cells = View::Cells(it, at);
      double gain = 0;
      switch (it.data->SuperType) {
        case PieceSuperType::Crew:
        case PieceSuperType::Weapon:
          gain = v.FighterGain(it.type, it.level, cells, -1);
          break;
        case PieceSuperType::Ammo:
          gain = weapons ? 0.8 : 0;
          break;
        case PieceSuperType::Food:
          gain = 0.5;
          break;
        default:
          break;
      }
      if (gain <= 0) continue;
      if (gain > best + 1e-9) {
        best = gain;
        choices.clear();
      }
      if (std::fabs(gain - best) <= 1e-9) choices.push_back({i, at});
    }
  }
  if (choices.empty()) return false;
  const auto [i, at] = choices[size_t(Pick(int(choices.size())))];
  DragTo(GripOf(v, v.items[size_t(i)]), v.cellWorld[size_t(v.Index(at))]);
  return true;
}

// ---- 4. Selling what cannot fight.
bool AutoPlayer::SellUseless(const View& v) {
  auto hasPartner = [&v](int i) {
    const View::Item& it = v.items[size_t(i)];
    for (int j = 0; j < int(v.items.size()); ++j)
      if (j != i && v.items[size_t(j)].type == it.type && v.items[size_t(j)].level == it.level &&
          it.level < Piece::MaxMerge)
        return true;
    return false;
  };
  // A crew or weapon piece on the board that gives no unit: moved where it would, else sold.
  for (int i = 0; i < int(v.items.size()); ++i) {
    const View::Item& it = v.items[size_t(i)];
    if (!it.onBoard || !IsFighter(it.data->SuperType) || hasPartner(i)) continue;
    const auto cells = View::Cells(it, it.anchor);
    bool fields = false;
    for (int ship : v.ShipsTouching(cells))
      fields = fields || it.level >= v.BestOnShip(ship, it.type, i);
    if (fields) continue;
    for (Vector2Int at : v.DeckAnchors(*it.data))
      if (v.FighterGain(it.type, it.level, View::Cells(it, at), i) > 0) {
        DragTo(GripOf(v, it), v.cellWorld[size_t(v.Index(at))]);
        return true;
      }
    DragTo(GripOf(v, it), k_sellCorner);
    return true;
  }
  // A strip fuller than the spare room: its cheapest piece without a partner goes.
  if (v.stripColumns <= k_stripKeepColumns) return false;
  const int ships = v.Ships(true) + v.Ships(false);
  int cheapest = -1, price = std::numeric_limits<int>::max();
  for (int i = 0; i < int(v.items.size()); ++i) {
    const View::Item& it = v.items[size_t(i)];
    if (it.onBoard || hasPartner(i) || !Reachable(v, i) || (it.IsShip() && ships < 2)) continue;
    PieceData copy = *it.data;
    copy.Level = it.level;
    if (copy.Price() < price) {
      price = copy.Price();
      cheapest = i;
    }
  }
  if (cheapest < 0) return false;
  DragTo(GripOf(v, v.items[size_t(cheapest)]), k_sellCorner);
  return true;
}

// ---- 5. The shop.
double AutoPlayer::OfferValue(const View& v, PieceType type, int level) const {
  const PieceData* data = PieceData::Find(type);
  for (const View::Item& it : v.items)
    if (it.type == type && it.level == level && level < Piece::MaxMerge)
      return 2 * Power(level + 1);
  switch (data->SuperType) {
    case PieceSuperType::Ship: {
      if (v.Ships(true) + v.Ships(false) >= k_maxShips) return 0;
      // Wanted most when no single deck place is left for the crew to come.
      const PieceData* one = PieceData::Find(PieceType::Swordman);
      return (v.DeckAnchors(*one).empty() ? 3.0 : 1.2) * Power(level);
    }
    case PieceSuperType::Crew:
    case PieceSuperType::Weapon: {
      double gain = 0;
      for (Vector2Int at : v.DeckAnchors(*data))
        gain = std::max(gain, v.FighterGain(type, level, View::Cells(*data, at), -1));
      if (gain <= 0) return v.stripColumns < k_stripKeepColumns ? 0.25 : 0;
      const int weapons = v.BoardCount(PieceSuperType::Weapon);
      if (data->SuperType == PieceSuperType::Weapon && v.AmmoStock() < 3 * (weapons + 1))
        gain *= 0.6;  // a weapon fires one charge per shot, and charges are few without crates
      return gain;
    }
    case PieceSuperType::Ammo: {
      const int weapons = v.BoardCount(PieceSuperType::Weapon);
      return weapons > 0 && !v.DeckAnchors(*data).empty() ? 0.7 * weapons : 0;
    }
    case PieceSuperType::Food:
      return v.DeckAnchors(*data).empty() ? 0 : 0.6;
  }
  return 0;
}

bool AutoPlayer::Shop(const View& v, int& rerolls) {
  double best = 0;
  std::vector<int> choices;  // offer slots
  for (const View::Offer& o : v.offers) {
    if (o.cost > v.coins || o.cost <= 0) continue;
    const double score = OfferValue(v, o.type, o.level) / o.cost;
    if (score <= 0) continue;
    if (score > best + 1e-9) {
      best = score;
      choices.clear();
    }
    if (std::fabs(score - best) <= 1e-9) choices.push_back(o.slot);
  }
  if (!choices.empty()) {
    const int slot = choices[size_t(Pick(int(choices.size())))];
    if (!v.shopOpen && !ClickAndSettle("ShopButton", 0.8f)) return false;
    if (!ClickAndSettle(fmt::format("ShopItem{}", slot), 0.2f)) return false;
    return ClickAndSettle("BuyButton", 0.6f);
  }
  // Nothing worth its price: a reroll while the coins allow one and a purchase after it.
  constexpr int k_cheapestPiece = 3;
  if (rerolls < k_rerollsPerWave && v.coins >= v.rerollCost + k_cheapestPiece) {
    ++rerolls;
    if (!v.shopOpen && !ClickAndSettle("ShopButton", 0.8f)) return false;
    return ClickAndSettle("RerollButton", 0.3f);
  }
  if (v.shopOpen) ClickAndSettle("CloseShopButton", 0.4f);
  return false;
}

// ---- 6. The launch.
bool AutoPlayer::Launch(const View& v) {
  const bool fighters =
      v.BoardCount(PieceSuperType::Crew) + v.BoardCount(PieceSuperType::Weapon) > 0;
  if (!fighters) return false;
  if (v.shopOpen) ClickAndSettle("CloseShopButton", 0.4f);
  return ClickAndSettle("BattleButton", 0.1f);
}

// ---- Scenes.
static std::string SceneName(engine::Runtime& rt) { return rt.Dump()["scene"].get<std::string>(); }

bool AutoPlayer::CloseRewardChest() {
  const json r = _rt.Dump()["reward"];
  if (r.is_null() || !r.value("open", false)) return false;
  // The chest opens for a few seconds before its close button shows.
  if (!WaitForButton("RewardCloseButton", 8.0f)) return false;
  return ClickAndSettle("RewardCloseButton", 0.4f);
}

bool AutoPlayer::EnterBattle() {
  for (int i = 0; i < 40 && SceneName(_rt) == "Loading"; ++i) Settle(0.25f);
  Settle(0.3f);
  if (SceneName(_rt) == "Menu") {
    CloseRewardChest();
    if (!ClickAndSettle("FightButton", 0.5f)) return false;
    for (int i = 0; i < 20 && SceneName(_rt) != "Game"; ++i) Settle(0.25f);
  }
  if (SceneName(_rt) != "Game") return false;
  // A new player's first battle opens on the intro popup, its buttons shown one step at a time.
  if (Player::NewUser()) {
    for (int i = 0; i < 20 && !_rt.ButtonCenter("OnboardingClose"); ++i) Settle(0.25f);
    return ClickAndSettle("OnboardingClose", 0.5f);
  }
  return WaitForButton("BattleButton", 5.0f);
}

bool AutoPlayer::FollowTutorial() {
  // The hand shows each step of a new player's first battle; it is followed by its position
  // alone, one gesture a step: a swipe from where it starts to where it ends, a tap where it
  // taps, once it has faded in. The intro's one button is pressed; while the hand shows nothing
  // yet, time goes by. The hand's last tap of a build phase is the Battle button.
  GameManager* gm = GameManager::s_Instance;
  for (int step = 0; step < 80 && Player::NewUser() && gm; ++step) {
    if (gm->State == GameState::Combat) return true;
    if (gm->State != GameState::Buy) return false;
    const json d = _rt.Dump();
    const json& tutorial = d["tutorial"];
    const json& hand = tutorial["hand"];
    const bool shown = hand["mode"] != "none" && tutorial["overlayAlpha"].get<float>() >= 0.99f;
    if (tutorial["popup"] == true) {
      ClickAndSettle("OnboardingClose", 0.5f);
    } else if (shown && hand["mode"] == "swipe") {
      _rt.Drag(WorldOf(hand["from"]), WorldOf(hand["to"]), 0.5f);
      Settle(0.9f);
    } else if (shown) {
      _rt.Tap(WorldOf(hand["to"]));
      Settle(0.8f);
    } else if (d["battle"]["onboardingPhase"] == "end") {
      return false;  // the tutorial is over: the build phase is the player's own
    } else {
      Settle(0.3f);  // the hand is still on its way
    }
  }
  return gm && gm->State == GameState::Combat;
}

StageRecord AutoPlayer::PlayStage() {
  StageRecord r;
  GameManager* gm = GameManager::s_Instance;
  if (!gm) {
    r.stuck = true;
    return r;
  }
  const float start = float(_rt.Dump()["time"].get<double>());
  r.waves = gm->CurrentStageData.Waves();
  r.stage = _rt.Dump()["profile"]["Player_Stage"].get<int>();
  r.coinsEarned = gm->Coins;
  auto gameOver = [&gm] { return gm->Gameover && gm->Gameover->IsOpen(); };

  // Counts the fleet at a launch.
  auto count = [&r](const View& v) {
    for (const View::Item& it : v.items)
      if (it.onBoard) {
        ++r.fielded[size_t(it.type)];
        r.maxLevel = std::max(r.maxLevel, it.level);
      }
    ++r.launches;
  };
  // The fleet fights on its own, until the next build phase or the end of the stage; false
  // when the wave never ends.
  auto fight = [&](int wave, int coinsAtLaunch) {
    float t = 0;
    while (!gameOver() && !(gm->State == GameState::Buy && gm->Wave != wave) &&
           t < k_waveLimitSeconds) {
      _rt.Step(15);
      t += 0.5f;
    }
    if (t >= k_waveLimitSeconds) return false;
    if (!gameOver()) {
      ++r.wavesCleared;
      r.coinsEarned += gm->Coins - coinsAtLaunch;
    }
    return true;
  };

  while (!gameOver()) {
    // A new player's build phase as the hand shows it; its last tap may launch the wave.
    if (FollowTutorial()) {
      View now(_rt.Dump());  // the fleet as it launched (the board keeps it during the fight)
      count(now);
      if (!fight(now.wave, now.coins)) {
        r.stuck = true;
        return r;
      }
      continue;
    }
    // The build phase: wait until its buttons are up and the free ship (on wave 0) has come.
    if (_rt.Dump()["shop"]["open"] == true)
      ClickAndSettle("CloseShopButton", 0.4f);  // its veil hides Battle
    if (!WaitForButton("BattleButton", 5.0f)) {
      r.stuck = true;
      break;
    }
    Settle(0.3f);
    int rerolls = 0;
    bool launched = false;
    // What the build phase shows: an action that changes none of it did not take (a drop the
    // game refused), and a few of those in a row end the phase.
    auto shown = [](const json& d) {
      return json{d["board"]["pieces"], d["inventory"], d["battle"]["Coins"], d["shop"]};
    };
    int idle = 0;
    for (int action = 0; action < k_maxActionsPerWave && !launched; ++action) {
      View v(_rt.Dump());
      const bool enough = action == k_maxActionsPerWave - 1 || idle >= k_idleActions;
      if (!enough &&
          (PlaceShip(v) || Merge(v) || PlaceCargo(v) || SellUseless(v) || Shop(v, rerolls))) {
        idle = shown(_rt.Dump()) == shown(v.d) ? idle + 1 : 0;
        continue;
      }
      // Nothing more to do: count the fleet and launch it.
      View now(_rt.Dump());
      const int coinsAtLaunch = now.coins;
      if (!Launch(now)) break;
      launched = true;
      count(now);
      if (!fight(now.wave, coinsAtLaunch)) {
        r.stuck = true;
        return r;
      }
    }
    if (!launched) {
      r.stuck = true;
      break;
    }
  }
  if (gameOver()) {
    Settle(0.5f);  // the screen pays the gems 0.15 s after it opens
    r.win = gm->Gameover->Won();
    if (r.win) r.wavesCleared = r.waves;
    r.gemsEarned = gm->Gameover->Reward();
  }
  r.gameSeconds = _rt.Dump()["time"].get<double>() - start;
  return r;
}

bool AutoPlayer::Continue() {
  GameManager* gm = GameManager::s_Instance;
  const bool over = gm && gm->Gameover && gm->Gameover->IsOpen();
  if (over) {
    if (!ClickAndSettle("ContinueButton", 0.5f)) return false;
  } else {
    // A battle that cannot go on (a wave that never ends): the settings' exit, as a player would.
    if (!ClickAndSettle("SettingsButton", 0.5f) || !ClickAndSettle("SettingsExit", 0.5f))
      return false;
  }
  for (int i = 0; i < 20 && SceneName(_rt) != "Menu"; ++i) Settle(0.25f);
  Settle(0.3f);
  return SceneName(_rt) == "Menu";
}

MenuRecord AutoPlayer::SpendGems() {
  MenuRecord m;
  if (SceneName(_rt) != "Menu") return m;
  CloseRewardChest();
  // The rule names the purchase from what the menu shows (the gems, the cards' levels and
  // locks, the tree's slots); the menu's own buttons make it.
  for (int purchase = 0; purchase < k_maxMenuPurchases; ++purchase) {
    const std::optional<Purchase> p = NextPurchase();
    if (!p) break;
    const int gems = Player::Gems();
    if (_rt.Dump()["menu"]["page"] != "Upgrade" && !ClickAndSettle("UpgradeTab", 0.3f)) break;
    if (p->kind == Purchase::Kind::TreeSlot) {
      if (!ClickAndSettle("UpgradeTreeButton", 0.3f)) break;
      ClickAndSettle(fmt::format("TreeSlot{}", p->slot), 0.4f);
      CloseRewardChest();  // a slot that grants pieces or an ability shows them
      ClickAndSettle("TreeCloseButton", 0.3f);
    } else {
      // The card may lie below the collection's visible part: scroll it into view.
      const std::string button = fmt::format("Card_{}", ToString(p->type));
      for (int scroll = 0; scroll < 8 && !_rt.ButtonCenter(button); ++scroll) {
        const bool up = scroll < 3;  // first towards the lower cards, then back to the top
        _rt.Drag(Vec3{0, up ? -3.5f : 1.5f}, Vec3{0, up ? 1.5f : -3.5f}, 0.4f);
        Settle(0.8f);
      }
      if (!ClickAndSettle(button, 0.4f)) break;
      ClickAndSettle("UpgradeButton", 0.4f);
      ClickAndSettle("InfoCloseButton", 0.4f);
    }
    if (Player::Gems() != gems - p->cost) break;  // the menu did not take it as the rule said
    m.gemsSpent += p->cost;
    ++(p->kind == Purchase::Kind::TreeSlot ? m.treeSlots : m.cardLevels);
  }
  if (_rt.Dump()["menu"]["page"] != "Game") ClickAndSettle("GameTab", 0.3f);
  return m;
}

}  // namespace tools

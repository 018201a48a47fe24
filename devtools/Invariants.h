#pragma once
// The rules the game's state keeps on every frame, checked after every frame of a run (the
// monkey, a replay, the window). The first rule found broken is kept with its frame and scene,
// and checking stops there.
//
//   board      every cell names the same piece in the board's table and on the cell, that
//              piece is on the board and covers the cell; every piece on the board covers
//              exactly its footprint; an obstacle's cell holds no piece; the ship list is the
//              ships on the board.
//   deck       crew, weapons, ammunition and food stand only on deck places, and the deck
//              places are those the ships on the board offer (not checked while a piece is
//              dragged; a break must last k_graceFrames unpaused frames, since sending a piece
//              back to the strip and rebuilding the deck places take a few frames).
//   pieces     every piece is on the board, in the strip or in the hand, exactly once, with a
//              unique id; a piece appears only when bought (coins go down), from the starting
//              ship or the development key, and goes only when sold (coins went up a few
//              unpaused frames before) or merged (a piece of its kind has the next level).
//              Same grace for the first rule.
//   coins      never negative; down only by a price shown the frame before (a shop offer, the
//              reroll, an obstacle), up only by a sale of a piece's value or the pay between
//              waves.
//   gems       never negative; down only in the menu by a price it showed the frame before (an
//              upgrade slot, a collection level), up only by the game-over screen's reward.
//   pools      every fighter and projectile in a registry is one of its pool's instances, listed
//              once, and a pool grows only when its instances are all in use (it never holds
//              more than k_InitialPoolCount or the most ever in use at once, plus a frame's
//              slack).
//   store      every profile value the game holds equals the saved one.
//   sounds     every effect the game asked for is a clip's name (SoundManager::StrayNames).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Game/GameTypes.h"
#include "engine/runtime/Runtime.h"

class GameManager;
class Piece;

struct InvariantBreak {
  uint64_t frame = 0;  // frames stepped when it was found
  std::string scene;
  std::string rule;    // "board", "deck", "pieces", "coins", "gems", "pools", "store", "sounds"
  std::string detail;  // what was found, in words
  std::string Describe() const;
};

class Invariants : public engine::Runtime::FrameObserver {
 public:
  static constexpr int k_graceFrames = 15;  // 0.5 s of unpaused frames for settling rules
  static constexpr int k_poolSlack = 8;     // instances a pool may hold beyond the most in use

  void AfterFrame(uint64_t frame) override;
  // Checks now (frames stepped: `frame`); the break, if this check found one.
  const std::optional<InvariantBreak>& Check(uint64_t frame);
  const std::optional<InvariantBreak>& Broken() const { return _broken; }
  long ChecksRun() const { return _checks; }

 private:
  void Fail(const std::string& rule, const std::string& detail);
  void CheckBoard();
  void CheckDeck();
  void CheckPieces();
  void CheckCoins();
  void CheckGems();
  void CheckPools();
  void CheckStore();
  void CheckSounds();
  // A rule that may be broken for a few frames while the game settles.
  bool Persistent(int& counter, bool broken);

  uint64_t _frame = 0;
  long _checks = 0;
  std::optional<InvariantBreak> _broken;

  // What the last frame showed.
  const GameManager* _gm = nullptr;  // the battle driver of the last frame
  std::optional<int> _coins, _gems;
  std::vector<int> _coinPrices, _gemPrices;
  std::vector<int> _saleValues;  // sell values of the pieces of the last frame
  bool _paying = false;          // the between-wave pay was running
  int _wave = -1;                // the wave of the last frame
  int _offersShown = 0;          // shop offers not sold out in the last frame
  struct PieceRecord {
    int id, type, level;
    bool operator<(const PieceRecord& o) const { return id < o.id; }
  };
  // The pieces of the last frame and of this one, by id; buffers kept from frame to frame, so
  // a check allocates nothing once warm (the window runs it on every frame).
  std::vector<PieceRecord> _pieces, _now;
  std::vector<const Piece*> _alive;
  std::vector<Vector2Int> _offered;
  std::vector<const void*> _sorted;
  std::vector<std::string> _levelKeys;
  int _framesSinceCoinsDown = 1000, _framesSinceCoinsUp = 1000;
  int _deckBroken = 0, _placeBroken = 0;
  std::map<const void*, int> _poolPeak;  // pool -> most instances in use at once
};

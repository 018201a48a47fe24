#include "devtools/Monkey.h"

#include <fmt/format.h>

#include <array>
#include <filesystem>
#include <iostream>

#include "Game/GridSegment.h"
#include "Game/Piece.h"
#include "Game/PieceGrid.h"
#include "Managers/GameManager.h"
#include "Managers/Player.h"
#include "devtools/Replay.h"
#include "engine/automation/InputRecording.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "scenes/GameRuntime.h"
#include "scenes/GameSetup.h"

using namespace engine;

namespace {

// Where the game is, for the anti-stall rule and the report.
std::string Place(Runtime& rt) {
  const std::string& scene = rt.GetWorld().ActiveScene();
  if (scene != "Game" || !GameManager::s_Instance) return scene;
  switch (GameManager::s_Instance->State) {
    case GameState::Buy:
      return "Game/Buy";
    case GameState::Combat:
      return "Game/Combat";
    case GameState::Gameover:
      return "Game/Gameover";
  }
  return scene;
}

// The buttons that take the game on to its next place.
constexpr std::array<const char*, 5> k_onwards = {"FightButton", "BattleButton", "ContinueButton",
                                                  "OnboardingClose", "RewardCloseButton"};
constexpr std::array<const char*, 12> k_keys = {
    "escape", "ac_back", "space", "return", "z", "a", "f1", "up", "left", "tab", "backspace", "1"};

// Screens a player's window may take (pixels): portrait shapes from 9:16 to 9:19.5 and wider.
constexpr std::array<Vec2, 5> k_screens = {Vec2{540, 960}, Vec2{720, 1280}, Vec2{600, 1000},
                                           Vec2{1080, 1920}, Vec2{480, 1040}};

class Monkey {
 public:
  Monkey(Runtime& rt, uint64_t seed) : _rt(rt), _rng(seed ^ 0x6d6f6e6b6579ull) {}

  // Queues one event's steps (or runs its pause); returns what it did, for the counts.
  void Event(MonkeyResult& result) {
    const std::string place = Place(_rt);
    if (place != _place) {
      _place = place;
      _framesHere = 0;
    }
    // After two minutes of game time in one place, mostly press the buttons that lead on.
    const bool stalled = _framesHere > 1800;
    const int roll = _rng.Range(0, 100);
    if (stalled && roll < 60 && ClickOnwards(result)) return;
    if (roll < 30) {
      if (ClickAny(result)) return;
    } else if (roll < 50) {
      if (DragPiece()) return;
    } else if (roll < 58) {
      if (TapBoard()) return;
    } else if (roll < 68) {
      RawPointer();
      return;
    } else if (roll < 73) {
      _rt.QueueKey(k_keys[size_t(_rng.Range(0, int(k_keys.size())))]);
      return;
    } else if (roll < 74) {
      // The window loses the focus (a phone: another app), or the player resizes it.
      if (_rng.Range(0, 2) == 0) {
        Input::QueueFocusLost();
      } else {
        const Vec2 size = k_screens[size_t(_rng.Range(0, int(k_screens.size())))];
        Screen::SetSize(int(size.x), int(size.y));
      }
      _pause = 1;
      return;
    }
    // A pause: longer in combat, where the fleet fights on its own.
    const int most = place == "Game/Combat" ? 240 : 15;
    _pause = _rng.Range(1, most + 1);
  }

  // Frames of pause the last event asked for (0: none).
  int TakePause() {
    const int p = _pause;
    _pause = 0;
    return p;
  }
  void CountFrame() { ++_framesHere; }

 private:
  Vec2 RandomPoint() {
    return {float(_rng.Range(0, Screen::width)), float(_rng.Range(0, Screen::height))};
  }
  Vec2 Jitter(Vec2 p, float by) { return {p.x + _rng.Range(-by, by), p.y + _rng.Range(-by, by)}; }
  bool OnScreen(Vec2 p) const {
    return p.x >= 0 && p.y >= 0 && p.x < float(Screen::width) && p.y < float(Screen::height);
  }

  bool Tap(Button* b, MonkeyResult& result) {
    const Vec2 at = b->ScreenCenter();
    if (!OnScreen(at)) return false;
    _rt.QueueTap(at);
    ++result.clicks[b->GetObject()->Name()];
    return true;
  }

  // How often a shown button is chosen, against 4 for most: the ones that lead on are pressed
  // more, the ones that leave a battle or only flip a switch less, so runs get somewhere.
  static int Weight(std::string_view name) {
    if (name == "SettingsExit" || name == "SettingsReturn") return 1;
    if (name == "SettingsButton" || name.ends_with("Toggle")) return 2;
    if (name == "FightButton" || name == "BattleButton" || name == "ContinueButton" ||
        name == "BuyButton")
      return 12;
    if (name.starts_with("ShopItem") || name == "ShopButton") return 8;
    return 4;
  }

  bool ClickAny(MonkeyResult& result) {
    _reachable.clear();
    int total = 0;
    for (Button* b : Button::All())
      if (b->IsReachable()) {
        _reachable.push_back(b);
        total += Weight(b->GetObject()->Name());
      }
    if (_reachable.empty()) return false;
    int pick = _rng.Range(0, total);
    for (Button* b : _reachable) {
      pick -= Weight(b->GetObject()->Name());
      if (pick < 0) return Tap(b, result);
    }
    return false;
  }

  bool ClickOnwards(MonkeyResult& result) {
    for (const char* name : k_onwards)
      if (Button* b = Button::Find(name); b && b->IsReachable()) return Tap(b, result);
    return false;
  }

  // A cell's centre on the screen, or a random point without a board.
  Vec2 RandomCell() {
    PieceGrid* grid = PieceGrid::Instance;
    if (!grid || grid->LengthX <= 0 || grid->LengthY <= 0) return RandomPoint();
    GridSegment* s = grid->SegmentAt({_rng.Range(0, grid->LengthX), _rng.Range(0, grid->LengthY)});
    if (!s) return RandomPoint();
    return _rt.ScreenOf(s->GetObject()->Position());
  }

  bool DragPiece() {
    if (Piece::s_AllPieces.empty()) return false;
    Piece* p = Piece::s_AllPieces[size_t(_rng.Range(0, int(Piece::s_AllPieces.size())))];
    Object* at = p->Visual ? p->Visual : p->GetObject();
    const Vec2 from = Jitter(_rt.ScreenOf(at->Position()), 6);
    Vec2 to;
    const int where = _rng.Range(0, 10);
    PieceGrid* grid = PieceGrid::Instance;
    if (where < 3 && grid && !p->IsShip() && !grid->ConnectionCells.empty())
      to = CellCentre(
          grid->ConnectionCells[size_t(_rng.Range(0, int(grid->ConnectionCells.size())))]);
    else if (where < 6)
      to = RandomCell();  // onto the board, often onto another piece
    else if (where < 7 && !Piece::s_AllPieces.empty())
      to = _rt.ScreenOf(Piece::s_AllPieces[size_t(_rng.Range(0, int(Piece::s_AllPieces.size())))]
                            ->GetObject()
                            ->Position());
    else if (where < 8)
      to = {float(Screen::width) * 0.08f, float(Screen::height) * 0.04f};  // the sell corner
    else if (where < 9)
      to = {float(_rng.Range(0, Screen::width)), float(Screen::height) * 0.15f};  // the strip
    else
      to = RandomPoint();
    to = Jitter(to, 8);
    if (!OnScreen(from) || !OnScreen(to)) return false;
    _rt.QueueDrag(from, to, float(_rng.Range(1, 12)) / 30.0f);
    return true;
  }

  Vec2 CellCentre(Vector2Int c) {
    GridSegment* s = PieceGrid::Instance ? PieceGrid::Instance->SegmentAt(c) : nullptr;
    return s ? _rt.ScreenOf(s->GetObject()->Position()) : RandomPoint();
  }

  bool TapBoard() {
    Vec2 at = RandomCell();
    if (!OnScreen(at)) return false;
    _rt.QueueTap(at);
    return true;
  }

  void RawPointer() {
    const Vec2 at = RandomPoint();
    switch (_rng.Range(0, 3)) {
      case 0:
        _rt.QueuePress(at);
        break;
      case 1:
        _rt.QueueMove(at);
        break;
      default:
        _rt.QueueRelease(at);
        break;
    }
  }

  Runtime& _rt;
  Rng _rng;
  std::string _place;
  uint64_t _framesHere = 0;
  int _pause = 0;
  std::vector<Button*> _reachable;
};

// The player a run starts as, from the seed: a new player (seeds 0, 3, 6, ...), a returning
// player in the first two worlds with a few gems (1, 4, 7, ...), or one in the later worlds with
// gems for many upgrades (2, 5, 8, ...). Set before the recording starts, so it is part of the
// progress the recording starts from.
void StartAs(uint64_t seed) {
  const int kind = int(seed % 3);
  if (kind == 0) return;
  const int stage = kind == 1 ? int(seed / 3 % 10) : 10 + int(seed / 3 % 20);
  Player::SetNewUser(false);
  Player::SetNewUserMenu(false);
  Player::SetStage(stage);
  Player::SetStageRewardCollected(stage);
  Player::SetGems(kind == 1 ? 60 : 600);
}

}  // namespace

MonkeyResult RunMonkey(const MonkeyOptions& options) {
  MonkeyResult result;
  std::unique_ptr<Runtime> rt = scenes::MakeGameRuntime(
      {.width = options.width, .height = options.height, .seed = options.seed, .storePath = ""});
  StartAs(options.seed);
  InputRecorder recorder;
  if (!options.recording.empty()) {
    std::string error;
    if (!recorder.Open(options.recording, RecordingHeader(options.seed, 0), error)) {
      result.error = error;
      return result;
    }
    // A state hash every five seconds: enough to say where a replay went another way, and a
    // long run spends its time playing rather than writing its state down.
    recorder.Attach(*rt, StateOf(*rt), StateHashSkip(), k_hashEvery);
  }
  Invariants rules;
  rt->AddFrameObserver(&rules);
  StartGame(*rt);

  Monkey monkey(*rt, options.seed);
  auto frame = [&] {
    rt->StepFrame();
    monkey.CountFrame();
    ++result.framesIn[Place(*rt)];
  };
  for (long e = 0; e < options.events && !rules.Broken(); ++e) {
    monkey.Event(result);
    while (rt->HasQueuedSteps() && !rules.Broken()) frame();
    for (int n = monkey.TakePause(); n > 0 && !rules.Broken(); --n) frame();
    result.events = e + 1;
    if (options.afterEvent) options.afterEvent(*rt, e);
    if (options.progressEvery > 0 && (e + 1) % options.progressEvery == 0)
      std::cerr << fmt::format("monkey: {} events, frame {}, in {}\n", e + 1,
                               rt->GetWorld().FrameCount(), Place(*rt));
  }
  // A rule broken by the last event's own changes (a test's) is found by one more check.
  if (!rules.Broken()) rules.Check(rt->GetWorld().FrameCount());
  result.frames = rt->GetWorld().FrameCount();
  result.broken = rules.Broken();
  result.stage = Player::Stage();
  result.finalHash = StateHash::Of(rt->Dump(), result.frames, StateHashSkip()).hash;
  rt->RemoveFrameObserver(&rules);
  if (recorder.IsOpen()) {
    recorder.Finish();
    if (!recorder.WriteError().empty()) result.error = recorder.WriteError();
    if (result.broken || options.keepRecording) {
      result.recording = options.recording;
    } else {
      std::error_code ec;
      std::filesystem::remove(options.recording, ec);
    }
  }
  return result;
}

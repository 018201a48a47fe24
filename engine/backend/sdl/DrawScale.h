#pragma once
// How densely a browser page draws on a device too slow to fill all of its pixels in time.
//
// The canvas keeps its size on the screen and aims at the device's pixel ratio. The game shows at
// most 30 frames a second, one every other animation frame of a 60 Hz display. When the frames
// shown stay over the frame budget for a while (a window of about a second and a half whose
// typical shown frame is over it), the drawing steps down a level: 2/3, then 1/2 of the device's
// pixels a side, never below one pixel per CSS pixel. There is room to spare when the browser
// keeps its own rate while the game draws (a window whose typical animation frame is short:
// drawing a frame took less than one of them); after a few such windows it tries the level
// above again, judged by a short first window (half a second) so that a try too slow costs
// little. A try that is undone within two windows makes the next one wait twice as long (up to
// 32 windows), and a try that holds makes the waits short again. A window's typical gap is the
// mean of its gaps without the longest twentieth (a scene being built, a picture uploaded); an
// animation frame over a second after the one before is a pause (a hidden tab) and is left out.
//
// Only the drawing changes: the game keeps its size in pixels of the full density, so its layout
// and the points it reports stay the same, and the picture is drawn fewer pixels to the inch.
#include <cstddef>
#include <vector>

namespace engine {

class DrawScale {
 public:
  static constexpr double k_levels[] = {1.0, 2.0 / 3.0, 0.5};
  static constexpr int k_levelCount = 3;
  static constexpr double k_windowMs = 1500;    // a window lasts at least this long
  static constexpr size_t k_windowFrames = 12;  // and holds at least this many shown frames
  static constexpr double k_overMs = 34.5;      // a typical shown frame over this is over budget
  static constexpr double k_trialMs = 500;      // the window after a step up is this short
  static constexpr double k_roomMs = 18;        // a typical animation frame under this leaves room
  static constexpr int k_roomWindows = 4;       // windows with room before a try up
  static constexpr int k_maxRoomWindows = 32;
  static constexpr double k_pauseMs = 1000;

  // lowest: the smallest scale allowed (1 / device pixel ratio keeps a pixel per CSS pixel).
  explicit DrawScale(double lowest = 0);

  // An animation frame of the page came `gapMs` after the one before; `shown`: the game drew a
  // frame in it. True when the scale changed with it.
  bool Tick(double gapMs, bool shown);
  // Keeps the scale at one level (0 full density) whatever the frames do; -1 lets it move again.
  void Pin(int level);

  double Scale() const { return k_levels[_level]; }
  int Level() const { return _level; }
  // The typical shown frame of the last window judged (0 before the first).
  double LastWindowMs() const { return _lastWindowMs; }

 private:
  static double Typical(std::vector<double>& gaps);
  void Restart();
  int _level = 0;
  int _lowestLevel = 0;
  int _pinned = -1;
  std::vector<double> _shown;  // gaps between the window's shown frames
  std::vector<double> _ticks;  // gaps between its animation frames
  double _sinceShown = -1;     // since the last shown frame (-1: none yet)
  double _windowMs = 0;
  double _lastWindowMs = 0;
  int _roomSeen = 0;  // windows with room in a row at this level
  int _roomNeeded = k_roomWindows;
  int _sinceUp = -1;  // windows judged since the last step up (-1: none to judge)
};

}  // namespace engine

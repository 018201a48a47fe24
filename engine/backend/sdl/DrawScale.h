#pragma once
// How densely a browser page draws on a device too slow to fill all of its pixels in time.
//
// The canvas keeps its size on the screen and aims at the device's pixel ratio. When the frames
// shown stay over the frame budget for a while (a window of about a second and a half whose
// typical frame is over it), the drawing steps down a level: 2/3, then 1/2 of the device's pixels
// a side, never below one pixel per CSS pixel. After a few windows with room to spare it tries the
// level above again; a try that is undone within two windows makes the next one wait twice as
// long (up to 32 windows), and a try that holds makes the waits short again. A window's typical
// frame is the mean of its gaps without the longest tenth (a scene being built, a picture
// uploaded); a gap over a second is a pause (a hidden tab), not a frame, and is left out.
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
  static constexpr size_t k_windowFrames = 12;  // and holds at least this many frames
  static constexpr double k_overMs = 38;        // a window's typical frame over this is over budget
  static constexpr double k_roomMs = 21;        // under this there is room for more pixels
  static constexpr int k_roomWindows = 3;       // windows with room before a try up
  static constexpr int k_maxRoomWindows = 32;
  static constexpr double k_pauseMs = 1000;

  // lowest: the smallest scale allowed (1 / device pixel ratio keeps a pixel per CSS pixel).
  explicit DrawScale(double lowest = 0);

  // A frame was shown `gapMs` after the one before. True when the scale changed with it.
  bool Frame(double gapMs);
  // Keeps the scale at one level (0 full density) whatever the frames do; -1 lets it move again.
  void Pin(int level);

  double Scale() const { return k_levels[_level]; }
  int Level() const { return _level; }
  // The typical frame of the last window judged (0 before the first).
  double LastWindowMs() const { return _lastWindowMs; }

 private:
  double Typical();
  int _level = 0;
  int _lowestLevel = 0;
  int _pinned = -1;
  std::vector<double> _gaps;
  double _windowMs = 0;
  double _lastWindowMs = 0;
  int _roomSeen = 0;  // windows with room in a row at this level
  int _roomNeeded = k_roomWindows;
  int _sinceUp = -1;  // windows judged since the last step up (-1: none to judge)
};

}  // namespace engine

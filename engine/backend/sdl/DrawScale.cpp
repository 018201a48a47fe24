#include "engine/backend/sdl/DrawScale.h"

#include <algorithm>

namespace engine {

DrawScale::DrawScale(double lowest) {
  while (_lowestLevel + 1 < k_levelCount && k_levels[_lowestLevel + 1] >= lowest - 1e-9)
    ++_lowestLevel;
  _gaps.reserve(256);
}

void DrawScale::Pin(int level) {
  _pinned = level < 0 ? -1 : std::min(level, k_levelCount - 1);
  if (_pinned >= 0) _level = _pinned;
  _gaps.clear();
  _windowMs = 0;
  _roomSeen = 0;
  _sinceUp = -1;
}

double DrawScale::Typical() {
  std::sort(_gaps.begin(), _gaps.end());
  const size_t drop = std::max<size_t>(1, (_gaps.size() + 9) / 10);
  const size_t kept = _gaps.size() - drop;
  double sum = 0;
  for (size_t i = 0; i < kept; ++i) sum += _gaps[i];
  return sum / double(kept);
}

bool DrawScale::Frame(double gapMs) {
  if (!(gapMs > 0) || gapMs > k_pauseMs || _pinned >= 0) return false;
  _gaps.push_back(gapMs);
  _windowMs += gapMs;
  if (_windowMs < k_windowMs || _gaps.size() < k_windowFrames) return false;
  const double typical = _lastWindowMs = Typical();
  _gaps.clear();
  _windowMs = 0;
  if (_sinceUp >= 0) ++_sinceUp;
  if (typical > k_overMs) {
    _roomSeen = 0;
    if (_level >= _lowestLevel) return false;
    // A try up undone at once: the next one waits longer.
    if (_sinceUp >= 0 && _sinceUp <= 2) _roomNeeded = std::min(k_maxRoomWindows, _roomNeeded * 2);
    _sinceUp = -1;
    ++_level;
    return true;
  }
  // A try up that held for a while: trying again is cheap again.
  if (_sinceUp > 2) {
    _roomNeeded = k_roomWindows;
    _sinceUp = -1;
  }
  if (typical < k_roomMs && _level > 0) {
    if (++_roomSeen >= _roomNeeded) {
      _roomSeen = 0;
      --_level;
      _sinceUp = 0;
      return true;
    }
  } else {
    _roomSeen = 0;
  }
  return false;
}

}  // namespace engine

/*
 * Gathers frame gaps into windows and moves the drawing scale at most one level per window. Tick
 * fills both gap lists; once a window is full it reduces each to a typical value, empties them and
 * decides. A pinned scale gathers nothing.
 */
#include "engine/backend/sdl/DrawScale.h"

#include <algorithm>

namespace engine {

DrawScale::DrawScale(double lowest) {
  // The tolerance lets a rounded bound such as 1 / 1.5 still admit the 2/3 level.
  while (_lowestLevel + 1 < k_levelCount && k_levels[_lowestLevel + 1] >= lowest - 1e-9)
    ++_lowestLevel;
  _shown.reserve(256);
  _ticks.reserve(512);
}

// _sinceShown is left alone, so a gap that straddles two windows is still measured in full.
void DrawScale::Restart() {
  _shown.clear();
  _ticks.clear();
  _windowMs = 0;
}

void DrawScale::Pin(int level) {
  _pinned = level < 0 ? -1 : std::min(level, k_levelCount - 1);
  if (_pinned >= 0) _level = _pinned;
  Restart();
  _sinceShown = -1;
  _roomSeen = 0;
  _sinceUp = -1;
}

double DrawScale::Typical(std::vector<double>& gaps) {
  std::sort(gaps.begin(), gaps.end());
  // Rounds up: 12 gaps lose 1, 45 lose 3.
  const size_t drop = std::max<size_t>(1, (gaps.size() + 19) / 20);
  const size_t kept = gaps.size() > drop ? gaps.size() - drop : gaps.size();
  double sum = 0;
  for (size_t i = 0; i < kept; ++i) sum += gaps[i];
  return kept ? sum / double(kept) : 0;
}

bool DrawScale::Tick(double gapMs, bool shown) {
  // Written as a negation so that NaN is rejected too.
  if (_pinned >= 0 || !(gapMs > 0)) return false;
  if (gapMs > k_pauseMs) {  // a pause: what came before it says nothing about what comes next
    _sinceShown = shown ? 0 : -1;
    return false;
  }
  _ticks.push_back(gapMs);
  _windowMs += gapMs;
  if (_sinceShown >= 0) _sinceShown += gapMs;
  if (shown) {
    if (_sinceShown > 0) _shown.push_back(_sinceShown);
    _sinceShown = 0;
  }
  const double windowMs = _sinceUp == 0 ? k_trialMs : k_windowMs;
  if (_windowMs < windowMs || _shown.size() < k_windowFrames) return false;
  const double typical = _lastWindowMs = Typical(_shown);
  const double tick = Typical(_ticks);
  Restart();
  // Counting this window also ends the short trial, which applies only while _sinceUp is 0.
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
  if (tick < k_roomMs && _level > 0) {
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

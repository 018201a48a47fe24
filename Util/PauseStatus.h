#pragma once
// The one global pause flag. Combat, the enemy spawner, enemies, units and projectiles check it
// every frame and do nothing while it is set; pausing also holds every running animation except
// those on unscaled time (game-over delays, counters, tutorial hands).
class PauseStatus {
 public:
  static void Pause();
  static void UnPause();
  static bool IsPaused() { return _pause; }

 private:
  static inline bool _pause = false;
};

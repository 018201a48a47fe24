#pragma once
// Every clip the game asks the sound service for, by name. Game code plays a clip through one
// of these (SoundManager::s_Instance->Play(clips::Merge, 0.3f)), never through a bare string,
// and the game checks at its start that the sound folder makes every one of them
// (SoundClip::Unknown, run by scenes::InstallGame; a test holds it empty), so a misspelt name
// fails there and in the tests, not silently in play.
//
// A new sound: its effect in content/sound/SoundEffects.cpp, its name here.
#include <string>
#include <string_view>
#include <vector>

class SoundClip {
 public:
  explicit SoundClip(const char* name);
  SoundClip(const SoundClip&) = delete;
  SoundClip& operator=(const SoundClip&) = delete;
  operator std::string_view() const { return _name; }
  const char* Name() const { return _name; }

  // Every clip declared, in the order of the program's start.
  static std::vector<std::string> AllNames();
  // Whether `name` is one of them.
  static bool IsDeclared(std::string_view name);
  // The names of `declared` that are not among `made`, in their order.
  static std::vector<std::string> Unknown(const std::vector<std::string>& declared,
                                          const std::vector<std::string>& made);

 private:
  const char* _name;
};

namespace clips {
inline const SoundClip ButtonPress{"Button_Press"};
inline const SoundClip Merge{"merge"};
inline const SoundClip IconGrid{"icon-grid1"};
inline const SoundClip Plop{"plop1"};
inline const SoundClip ShipSplash{"ship-water-splash2"};
inline const SoundClip SunkenShip{"sunken-ship"};
inline const SoundClip Swoop{"swoop"};
inline const SoundClip Shot{"shot"};
inline const SoundClip Harpoon{"harpoon"};
inline const SoundClip KnifeLaunch{"knife-launch1"};
inline const SoundClip EnemyHit{"enemy_hit"};
inline const SoundClip Explosion{"explosion"};
inline const SoundClip Horn{"horn"};
inline const SoundClip Win{"win"};
inline const SoundClip Defeat{"defeat"};
inline const SoundClip LegendaryPassives{"legendary-pasives"};
inline const SoundClip ComplimentText{"ComplimentText"};
inline const SoundClip CoinDrop{"CoinDrop"};
inline const SoundClip Music{"music"};
}  // namespace clips

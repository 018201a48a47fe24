/*
 * Keeps a program-wide list of the declared sound clips, which each SoundClip joins in its
 * constructor and the static queries read.
 */
#include "Managers/SoundClips.h"

#include <algorithm>

namespace {

// Made on first use: the clips register during static initialisation, in any order of files.
std::vector<const SoundClip*>& Declared() {
  static std::vector<const SoundClip*> clips;
  return clips;
}

}  // namespace

// The list keeps this address and the bare name pointer, so both must outlive every query; the
// clips:: constants and their literals do.
SoundClip::SoundClip(const char* name) : _name(name) { Declared().push_back(this); }

std::vector<std::string> SoundClip::AllNames() {
  std::vector<std::string> names;
  for (const SoundClip* c : Declared()) names.emplace_back(c->_name);
  return names;
}

bool SoundClip::IsDeclared(std::string_view name) {
  return std::any_of(Declared().begin(), Declared().end(),
                     [name](const SoundClip* c) { return name == c->_name; });
}

// Declaring "merge" and "horn" with only "merge" made returns "horn"; an empty result means
// nothing is lacking.
std::vector<std::string> SoundClip::Unknown(const std::vector<std::string>& declared,
                                            const std::vector<std::string>& made) {
  std::vector<std::string> unknown;
  for (const std::string& name : declared)
    if (std::find(made.begin(), made.end(), name) == made.end()) unknown.push_back(name);
  return unknown;
}

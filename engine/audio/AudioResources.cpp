/*
 * Keeps clips by folder in one process-wide map, running plain providers on first demand and
 * background ones on their own threads. A background thread puts its clips into its own Background
 * under that one's lock and raises s_waiting. The game thread then moves them into the folder from
 * LoadAll or Poll, both of which look at s_waiting before taking a lock. Threads are joined before
 * the data they use is freed.
 */
#include "engine/audio/AudioResources.h"

#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/StateReset.h"

namespace engine {

namespace {

// One background provider: its thread, and what it has made that the game thread has not taken.
struct Background {
  std::thread thread;
  std::atomic<bool> stop{false};
  std::atomic<bool> done{false};
  std::mutex lock;
  std::vector<AudioClip> ready;  // under lock
};

std::atomic<int> s_waiting{0};  // clips made and not yet taken, over every folder
std::atomic<uint64_t> s_generation{0};

struct Folder {
  struct Entry {
    AudioResources::Provider provider;
    bool ran = false;
  };
  std::vector<Entry> providers;
  // Held by pointer because each running thread keeps the address of its Background, which must
  // not move as the vector grows.
  std::vector<std::unique_ptr<Background>> background;
  std::vector<std::unique_ptr<AudioClip>> clips;  // owned; addresses never move
  std::vector<const AudioClip*> list;

  // Moves the ready clips into the folder. For the game thread only, since clips and list have no
  // lock.
  bool Take() {
    bool any = false;
    for (auto& b : background) {
      std::vector<AudioClip> arrived;
      {
        std::lock_guard<std::mutex> guard(b->lock);
        // Swapping keeps the lock short, so the provider can go on delivering while the clips are
        // stored.
        arrived.swap(b->ready);
      }
      for (AudioClip& clip : arrived) {
        clips.push_back(std::make_unique<AudioClip>(std::move(clip)));
        list.push_back(clips.back().get());
        s_waiting.fetch_sub(1);
        s_generation.fetch_add(1);
        any = true;
      }
    }
    return any;
  }
  void Stop() {
    // Every flag is raised before the first join, so the providers wind down together and not one
    // after another.
    for (auto& b : background) b->stop = true;
    for (auto& b : background)
      if (b->thread.joinable()) b->thread.join();
  }
  // Destroying a std::thread that is still joinable ends the program, so the threads are joined
  // before the members go.
  ~Folder() { Stop(); }
};

// Built on first use, so a provider may be registered from another file's static initialiser.
std::map<std::string, Folder, std::less<>>& Folders() {
  static std::map<std::string, Folder, std::less<>> folders;
  return folders;
}

}  // namespace

void AudioResources::RegisterProvider(const std::string& folder, Provider provider) {
  if (!provider) return;
  Folders()[folder].providers.push_back({std::move(provider), false});
}

void AudioResources::RegisterBackgroundProvider(const std::string& folder,
                                                BackgroundProvider provider) {
  if (!provider) return;
  auto& list = Folders()[folder].background;
  list.push_back(std::make_unique<Background>());
  Background* b = list.back().get();
  b->thread = std::thread([b, provider = std::move(provider)] {
    Deliver deliver = [b](AudioClip clip) {
      std::lock_guard<std::mutex> guard(b->lock);
      b->ready.push_back(std::move(clip));
      // Counted while the lock is held, so whoever takes this clip finds it already counted and
      // s_waiting does not fall below zero.
      s_waiting.fetch_add(1);
    };
    provider(deliver, b->stop);
    b->done = true;
  });
}

bool AudioResources::HasProvider(const std::string& folder) {
  auto it = Folders().find(folder);
  return it != Folders().end() && (!it->second.providers.empty() || !it->second.background.empty());
}

bool AudioResources::LoadedAny(const std::string& folder) {
  auto it = Folders().find(folder);
  if (it == Folders().end()) return false;
  for (const auto& p : it->second.providers)
    if (p.ran) return true;
  // A background provider counts from its registration, because its thread starts then.
  return !it->second.background.empty() || !it->second.list.empty();
}

void AudioResources::Forget(const std::string& folder) {
  auto it = Folders().find(folder);
  if (it == Folders().end()) return;
  it->second.Stop();
  for (auto& b : it->second.background) {
    std::lock_guard<std::mutex> guard(b->lock);
    // The threads are joined by now, so ready can't grow; its clips will not be taken and leave
    // the shared count here.
    s_waiting.fetch_sub(int(b->ready.size()));
  }
  Folders().erase(it);
}

const std::vector<const AudioClip*>& AudioResources::LoadAll(const std::string& folder) {
  static const std::vector<const AudioClip*> k_none;
  auto it = Folders().find(folder);
  if (it == Folders().end()) return k_none;
  Folder& f = it->second;
  for (size_t i = 0; i < f.providers.size(); ++i) {
    if (f.providers[i].ran) continue;
    // Marked before the call, so a provider that itself loads this folder is not run again.
    f.providers[i].ran = true;
    std::vector<AudioClip> made = f.providers[i].provider();
    for (AudioClip& clip : made) {
      f.clips.push_back(std::make_unique<AudioClip>(std::move(clip)));
      f.list.push_back(f.clips.back().get());
    }
  }
  if (s_waiting.load() > 0) f.Take();
  return f.list;
}

const AudioClip* AudioResources::Load(const std::string& folder, std::string_view name) {
  for (const AudioClip* clip : LoadAll(folder))
    if (clip->Name() == name) return clip;
  return nullptr;
}

bool AudioResources::Poll() {
  // Relaxed is enough: a count seen late only puts the clips off to a later poll, and the lock in
  // Take orders the clips themselves.
  if (s_waiting.load(std::memory_order_relaxed) <= 0) return false;
  bool any = false;
  for (auto& [name, f] : Folders()) any |= f.Take();
  return any;
}

uint64_t AudioResources::Generation() { return s_generation.load(); }

bool AudioResources::Pending(const std::string& folder) {
  auto it = Folders().find(folder);
  if (it == Folders().end()) return false;
  for (auto& b : it->second.background)
    if (!b->done) return true;
  // A finished provider may have left clips that are not taken yet, so the waiting count is looked
  // at too.
  return s_waiting.load() > 0;
}

void AudioResources::WaitAll() {
  for (auto& [name, f] : Folders())
    for (auto& b : f.background)
      if (b->thread.joinable()) b->thread.join();
  Poll();
}

// Put back by every runtime, at its start and its end (engine/core/StateReset.h).
const StateReset s_stateReset{&AudioResources::Clear};

void AudioResources::Clear() {
  for (auto& [name, f] : Folders()) f.Stop();
  Folders().clear();
  // Untaken clips were dropped with their folders while still counted. Nothing can raise the count
  // in between, as the threads are joined. s_generation is left alone, so it does not run
  // backwards.
  s_waiting = 0;
}

}  // namespace engine

#pragma once
// A list of listeners for a widget's event (a button's click, a slider's new value), called in
// the order added. Invoking allocates nothing, so a bar whose value changes every frame costs no
// memory. A listener added while the event runs is called from the next time on; one removed
// while it runs is not called again. A listener may even destroy the widget at once: the event
// notices its own end and stops touching itself.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  UiEvent() = default;
  UiEvent(const UiEvent&) = delete;
  UiEvent& operator=(const UiEvent&) = delete;
  ~UiEvent() { *_life = false; }

  // Returns an id for Remove.
  int Add(Listener fn) {
    int id = _nextId++;
    (_depth > 0 ? _added : _entries).push_back({id, std::move(fn), false});
    return id;
  }
  void Remove(int id) {
    for (auto* list : {&_entries, &_added})
      for (Entry& e : *list)
        if (e.id == id) e.removed = true;
    if (_depth == 0) Compact();
  }
  void Clear() {
    for (Entry& e : _entries) e.removed = true;
    _added.clear();
    if (_depth == 0) Compact();
  }
  size_t Count() const {
    size_t n = 0;
    for (auto* list : {&_entries, &_added})
      for (const Entry& e : *list) n += e.removed ? 0 : 1;
    return n;
  }

  void Invoke(Args... args) {
    std::shared_ptr<bool> life = _life;  // outlives this event if a listener destroys it
    ++_depth;
    for (size_t i = 0, n = _entries.size(); i < n; ++i) {
      if (_entries[i].removed || !_entries[i].fn) continue;
      _entries[i].fn(args...);
      if (!*life) return;
    }
    if (--_depth == 0) Compact();
  }

 private:
  struct Entry {
    int id;
    Listener fn;
    bool removed;
  };
  void Compact() {
    std::erase_if(_entries, [](const Entry& e) { return e.removed; });
    for (Entry& e : _added)
      if (!e.removed) _entries.push_back(std::move(e));
    _added.clear();
  }

  std::vector<Entry> _entries, _added;
  int _nextId = 1;
  int _depth = 0;
  std::shared_ptr<bool> _life = std::make_shared<bool>(true);
};

}  // namespace engine

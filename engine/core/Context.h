#pragma once
// The engine's process-wide state in one object. Each part of the engine that keeps state across
// frames keeps it as a member type of its own, made in the context on first use:
//
//   struct Input::State { ... };
//   Input::State& Input::S() { return engine::Context::Current().Get<State>(); }
//
// The runtime (engine/runtime) owns the context of its run: it is made empty with the runtime and
// destroyed with it, after its world, so a run starts from nothing and leaves nothing, with no
// list of resets to keep. Without a runtime (a unit test of one part), the process's own context
// serves; each runtime empties it at its start and its end as well.
//
// A part whose state was reached as static data members keeps those names as ContextValues, so
// its callers read and assign `Time::deltaTime` as before while the value lives in the context:
//
//   struct TimeState { float deltaTime = 0; ... };
//   struct Time { static constexpr ContextValue<TimeState, float> deltaTime{&TimeState::deltaTime};
//   };
//
// State that cannot live here yet (a class's static members, a file's statics) registers its
// reset where it is defined instead (engine/core/StateReset.h).
#include <cstddef>
#include <vector>

namespace engine {

class Context {
 public:
  Context() = default;
  ~Context() { Clear(); }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  // The context in use: the live runtime's, else the process's own.
  static Context& Current() { return s_current ? *s_current : Process(); }
  // Makes `context` the one in use (null: the process's own again). The runtime's business.
  static void Use(Context* context) { s_current = context; }
  static Context& Process();

  // This context's T, made (value-initialised) on first use.
  template <class T>
  T& Get() {
    const size_t slot = Slot<T>();
    if (slot >= _items.size()) _items.resize(slot + 1);
    Item& item = _items[slot];
    if (!item.object) {
      item.object = new T();
      item.destroy = [](void* p) { delete static_cast<T*>(p); };
      _order.push_back(slot);
    }
    return *static_cast<T*>(item.object);
  }
  // Destroys everything held, the latest made first.
  void Clear();

 private:
  struct Item {
    void* object = nullptr;
    void (*destroy)(void*) = nullptr;
  };
  template <class T>
  static size_t Slot() {
    static const size_t slot = NextSlot();
    return slot;
  }
  static size_t NextSlot();

  std::vector<Item> _items;    // by slot
  std::vector<size_t> _order;  // slots in the order they were made
  static inline Context* s_current = nullptr;
};

// One value of a part's state (State, made in the current context on first use), under the name
// it had as a static member: it reads as a T and assigning to it sets the current context's.
template <class State, class T>
class ContextValue {
 public:
  constexpr explicit ContextValue(T State::*member) : _member(member) {}
  ContextValue(const ContextValue&) = delete;
  ContextValue& operator=(const ContextValue&) = delete;

  T& Ref() const { return Context::Current().Get<State>().*_member; }
  operator T() const { return Ref(); }
  const ContextValue& operator=(const T& value) const {
    Ref() = value;
    return *this;
  }
  const ContextValue& operator+=(const T& value) const {
    Ref() += value;
    return *this;
  }
  const ContextValue& operator-=(const T& value) const {
    Ref() -= value;
    return *this;
  }

 private:
  T State::*_member;
};

}  // namespace engine

#include "engine/core/Context.h"

namespace engine {

Context& Context::Process() {
  static Context process;
  return process;
}

size_t Context::NextSlot() {
  static size_t next = 0;
  return next++;
}

void Context::Clear() {
  // What a part's state does as it goes may reach for another part's: each is taken out of the
  // context before it is destroyed, and the latest made goes first.
  while (!_order.empty()) {
    const size_t slot = _order.back();
    _order.pop_back();
    Item item = _items[slot];
    _items[slot] = {};
    item.destroy(item.object);
  }
}

}  // namespace engine

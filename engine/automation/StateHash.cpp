/*
 * Reduces a state to a 32-bit hash for each named part and one 64-bit hash folded over them, along
 * two paths that must mix the same numbers in the same order. One path walks a finished JSON tree
 * recursively. The other appends each written value to a flat node list, with keys and texts in
 * one shared buffer, and leaves sorting and hashing to Finish. A hasher therefore needs Start,
 * then the writes with an End for each opened object or array, then Finish before its parts and
 * hash are read.
 */
#include "engine/automation/StateHash.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

using json = nlohmann::json;

constexpr uint64_t k_basis = 0xcbf29ce484222325ull;

// Passing an earlier result as h continues that hash, which is how keys, texts and numbers chain
// into one value. The bytes must be unsigned: a negative char would flip the upper bits of h as
// well.
uint64_t Fnv1a(std::string_view text, uint64_t h = k_basis) {
  for (unsigned char c : text) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

// Bytes are taken by shifting, lowest first, so 0x0102 goes in as 2, 1 and six zeros whatever the
// machine's byte order.
uint64_t Mix(uint64_t h, uint64_t v) {
  for (int i = 0; i < 8; ++i) {
    h ^= (v >> (8 * i)) & 0xff;
    h *= 0x100000001b3ull;
  }
  return h;
}

uint64_t FractionBits(double d) {
  // Negative zero compares equal to 0, so this assignment turns it into positive zero and both
  // give the same bits.
  if (d == 0) d = 0;
  uint64_t bits = 0;
  std::memcpy(&bits, &d, sizeof bits);
  return bits;
}

// The literal kind numbers here must stay equal to StateHasher::Kind, which HashOf mixes in for
// the same values.
uint64_t TreeHash(const json& v, uint64_t h) {
  switch (v.type()) {
    case json::value_t::object:
      h = Mix(h, 1);
      for (auto it = v.begin(); it != v.end(); ++it) h = TreeHash(*it, Fnv1a(it.key(), h));
      return Mix(h, v.size());
    case json::value_t::array:
      h = Mix(h, 2);
      for (const json& item : v) h = TreeHash(item, h);
      return Mix(h, v.size());
    case json::value_t::string: {
      const std::string& text = v.get_ref<const std::string&>();
      return Mix(Fnv1a(text, Mix(h, 3)), text.size());
    }
    case json::value_t::boolean:
      return Mix(h, v.get<bool>() ? 5 : 4);
    case json::value_t::number_integer:
      return Mix(Mix(h, 6), uint64_t(v.get<int64_t>()));
    case json::value_t::number_unsigned:
      return Mix(Mix(h, 6), v.get<uint64_t>());
    case json::value_t::number_float:
      return Mix(Mix(h, 7), FractionBits(v.get<double>()));
    default:
      return Mix(h, 0);
  }
}

bool Skipped(std::string_view key, const std::vector<std::string>& skip) {
  for (const std::string& s : skip)
    if (s == key) return true;
  return false;
}

}  // namespace

// ---- StateHash.

StateHash StateHash::Of(const json& state, uint64_t frame, const std::vector<std::string>& skip) {
  StateHash h;
  h.frame = frame;
  if (!state.is_object()) return h;
  std::string name;
  for (auto it = state.begin(); it != state.end(); ++it) {
    if (Skipped(it.key(), skip)) continue;
    // An empty object has no members to name parts after, so it is a part itself: {"a": {}} gives
    // "a", while {"a": {"b": 1}} gives only "a.b".
    if (it->is_object() && !it->empty()) {
      for (auto sub = it->begin(); sub != it->end(); ++sub) {
        name.assign(it.key()).append(1, '.').append(sub.key());
        h.parts[name] = uint32_t(TreeHash(*sub, k_basis));
      }
    } else {
      h.parts[it.key()] = uint32_t(TreeHash(*it, k_basis));
    }
  }
  uint64_t all = k_basis;
  for (const auto& [part, value] : h.parts) all = Mix(Fnv1a(part, all), value);
  h.hash = all;
  return h;
}

// Compares the parts only, not the frame or the whole hash. The second loop adds just the names
// missing from a, so no name is listed twice.
std::vector<std::string> StateHash::Differences(const StateHash& a, const StateHash& b) {
  std::vector<std::string> out;
  for (const auto& [name, value] : a.parts) {
    auto it = b.parts.find(name);
    if (it == b.parts.end() || it->second != value) out.push_back(name);
  }
  for (const auto& [name, value] : b.parts)
    if (!a.parts.count(name)) out.push_back(name);
  std::sort(out.begin(), out.end());
  return out;
}

std::string StateHash::Hex(uint64_t value) {
  char text[20];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

// ---- StateParts.

size_t StateParts::Find(std::string_view name) const {
  // Narrows to the first name not less than the wanted one, which relies on Sort having run since
  // the last addition.
  size_t low = 0, high = _entries.size();
  while (low < high) {
    const size_t mid = (low + high) / 2;
    if (Name(mid) < name)
      low = mid + 1;
    else
      high = mid;
  }
  return low < _entries.size() && Name(low) == name ? low : _entries.size();
}

void StateParts::Clear() {
  _names.clear();
  _entries.clear();
}

void StateParts::Add(std::string_view name, uint32_t hash) {
  // Entries hold offsets, not views, because appending can move the buffer.
  const auto at = uint32_t(_names.size());
  _names.append(name);
  _entries.push_back({at, uint32_t(name.size()), hash, uint32_t(_entries.size())});
}

void StateParts::AddMember(std::string_view top, std::string_view sub, uint32_t hash) {
  const auto at = uint32_t(_names.size());
  _names.append(top).append(1, '.').append(sub);
  _entries.push_back({at, uint32_t(_names.size() - at), hash, uint32_t(_entries.size())});
}

void StateParts::Sort() {
  auto name = [this](const Entry& e) { return std::string_view(_names).substr(e.at, e.length); };
  std::sort(_entries.begin(), _entries.end(), [&](const Entry& a, const Entry& b) {
    const int c = name(a).compare(name(b));
    return c < 0 || (c == 0 && a.order < b.order);
  });
  // Equal names now lie together, oldest first, so skipping an entry whose successor has the same
  // name keeps the newest: b, a, b added in turn leave a and the second b.
  size_t kept = 0;
  for (size_t i = 0; i < _entries.size(); ++i) {
    if (i + 1 < _entries.size() && name(_entries[i]) == name(_entries[i + 1])) continue;
    _entries[kept++] = _entries[i];
  }
  _entries.resize(kept);
}

void StateParts::Swap(StateParts& other) noexcept {
  _names.swap(other._names);
  _entries.swap(other._entries);
}

// ---- StateHasher.

void StateHasher::Start() {
  _nodes.clear();
  _open.clear();
  _order.clear();
  _text.clear();
  _keyAt = _keyLength = 0;
  _parts.Clear();
  _hash = 0;
}

uint32_t StateHasher::Add(Kind kind, uint64_t value) {
  const auto index = uint32_t(_nodes.size());
  // The provisional end, index + 1, is already right for a single value; End corrects it for an
  // object or array. The pending key is used up here, so array items carry none.
  _nodes.push_back({kind, _keyAt, _keyLength, index + 1, 0, value});
  _keyAt = _keyLength = 0;
  if (!_open.empty()) ++_nodes[_open.back()].value;
  return index;
}

// Add runs before the push, so a new container is counted in its parent and not in itself.
void StateHasher::Open(Kind kind) { _open.push_back(Add(kind, 0)); }

void StateHasher::End() {
  if (_open.empty()) return;
  _nodes[_open.back()].end = uint32_t(_nodes.size());
  _open.pop_back();
}

void StateHasher::Key(std::string_view key) {
  _keyAt = uint32_t(_text.size());
  _keyLength = uint32_t(key.size());
  _text.append(key);
}

void StateHasher::Double(double value) { Add(k_fraction, FractionBits(value)); }

void StateHasher::String(std::string_view text) {
  const auto at = uint32_t(_text.size());
  _text.append(text);
  _nodes[Add(k_string, text.size())].textAt = at;
}

size_t StateHasher::SortedMembers(uint32_t object, size_t base) {
  // Stepping to each child's end skips its subtree: for {"b": {"x": 1}, "a": 2} the nodes are root
  // 0, b 1, x 2 and a 3, so only 1 and 3 are collected, then sorted to 3, 1.
  for (uint32_t c = object + 1; c < _nodes[object].end; c = _nodes[c].end) _order.push_back(c);
  std::sort(_order.begin() + std::ptrdiff_t(base), _order.end(), [this](uint32_t a, uint32_t b) {
    const int c = KeyOf(a).compare(KeyOf(b));
    return c < 0 || (c == 0 && a < b);
  });
  size_t kept = base;
  for (size_t i = base; i < _order.size(); ++i) {
    if (i + 1 < _order.size() && KeyOf(_order[i]) == KeyOf(_order[i + 1])) continue;
    _order[kept++] = _order[i];
  }
  _order.resize(kept);
  return kept - base;
}

uint64_t StateHasher::HashOf(uint32_t node, uint64_t h) {
  const Node& n = _nodes[node];
  switch (n.kind) {
    case k_object: {
      h = Mix(h, k_object);
      const size_t base = _order.size();
      const size_t count = SortedMembers(node, base);
      for (size_t i = 0; i < count; ++i) {
        // Read by index each time, since deeper levels append to _order and may move its storage;
        // they trim it back to their own base before returning.
        const uint32_t member = _order[base + i];
        h = HashOf(member, Fnv1a(KeyOf(member), h));
      }
      _order.resize(base);
      return Mix(h, count);
    }
    case k_array: {
      h = Mix(h, k_array);
      uint64_t count = 0;
      for (uint32_t c = node + 1; c < n.end; c = _nodes[c].end, ++count) h = HashOf(c, h);
      return Mix(h, count);
    }
    case k_string:
      return Mix(Fnv1a(std::string_view(_text).substr(n.textAt, n.value), Mix(h, k_string)),
                 n.value);
    case k_whole:
    case k_fraction:
      return Mix(Mix(h, n.kind), n.value);
    default:  // null, false, true
      return Mix(h, n.kind);
  }
}

void StateHasher::Finish(const std::vector<std::string>& skip) {
  _parts.Clear();
  _hash = 0;
  _order.clear();
  // Without an object at the root the result is no parts and hash 0, as in StateHash::Of.
  if (_nodes.empty() || _nodes[0].kind != k_object) return;
  const size_t count = SortedMembers(0, 0);
  for (size_t i = 0; i < count; ++i) {
    const uint32_t top = _order[i];
    const std::string_view key = KeyOf(top);
    if (Skipped(key, skip)) continue;
    if (_nodes[top].kind == k_object && _nodes[top].value > 0) {
      const size_t base = _order.size();
      const size_t members = SortedMembers(top, base);
      for (size_t j = 0; j < members; ++j) {
        const uint32_t member = _order[base + j];
        _parts.AddMember(key, KeyOf(member), uint32_t(HashOf(member, k_basis)));
      }
      _order.resize(base);
    } else {
      _parts.Add(key, uint32_t(HashOf(top, k_basis)));
    }
  }
  _order.clear();
  // Visiting keys in order does not leave the part names in order: "a" comes before "a-b", but its
  // part "a.c" sorts after "a-b". The fold below needs name order to match the map in
  // StateHash::Of.
  _parts.Sort();
  uint64_t all = k_basis;
  for (size_t i = 0; i < _parts.Size(); ++i) all = Mix(Fnv1a(_parts.Name(i), all), _parts.Value(i));
  _hash = all;
}

StateHash StateHasher::ToStateHash(uint64_t frame) const {
  StateHash h;
  h.frame = frame;
  h.hash = _hash;
  for (size_t i = 0; i < _parts.Size(); ++i) h.parts.emplace(_parts.Name(i), _parts.Value(i));
  return h;
}

}  // namespace engine

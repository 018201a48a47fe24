#pragma once
// The hash of the game's state that a recording keeps and a replay compares.
//
// A value's hash is taken over its fields as they stand, never over the state written out as
// text: each node's kind, then an object's keys and values (in their sorted order), an array's
// length and items, a text's bytes, a number's value. Whole numbers hash alike whether held
// signed or unsigned; a fraction by its bits (a negative zero as zero).
//
// The state's parts are its top-level keys, and the keys one level down for an object that has
// any ("board" splits into "board.pieces", "board.cells", ...); each part has a 32-bit hash of
// its value and the whole state's hash is taken over the parts' names and hashes in name order.
//
// Two ways to the same value: StateHash::Of walks a state built as a tree; StateHasher is a
// DumpWriter that the providers write to directly, and once its buffers have grown to the
// state's size it hashes a state without allocating.
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/automation/DumpWriter.h"

namespace engine {

// The hash of a state and of each of its parts.
struct StateHash {
  uint64_t frame = 0;
  uint64_t hash = 0;
  std::map<std::string, uint32_t> parts;

  // `skip`: top-level keys that are no part of the game's state (left out of the hash).
  static StateHash Of(const nlohmann::json& state, uint64_t frame,
                      const std::vector<std::string>& skip);
  // The parts that differ between two hashes, sorted; empty when they agree.
  static std::vector<std::string> Differences(const StateHash& a, const StateHash& b);
  static std::string Hex(uint64_t value);
};

// Part names with their hashes, sorted by name, in storage that is kept from one state to the
// next (clearing keeps the room).
class StateParts {
 public:
  size_t Size() const { return _entries.size(); }
  std::string_view Name(size_t i) const {
    return std::string_view(_names).substr(_entries[i].at, _entries[i].length);
  }
  uint32_t Value(size_t i) const { return _entries[i].hash; }
  // The index of the part, or Size().
  size_t Find(std::string_view name) const;

  void Clear();
  void Add(std::string_view name, uint32_t hash);
  // The part of the member `sub` of the top-level object `top`: "top.sub".
  void AddMember(std::string_view top, std::string_view sub, uint32_t hash);
  // Sorts by name; of a name added twice the last one stays.
  void Sort();
  void Swap(StateParts& other) noexcept;

 private:
  struct Entry {
    uint32_t at, length, hash, order;
  };
  std::string _names;
  std::vector<Entry> _entries;
};

// Hashes a state as it is written: Start, the state's root object through the DumpWriter calls,
// then Finish. The values are kept in flat buffers until Finish sorts each object's keys.
class StateHasher final : public DumpWriter {
 public:
  void Start();
  // The parts and the whole hash of the state written since Start, leaving out `skip`'s
  // top-level keys. A state that is not an object has no parts.
  void Finish(const std::vector<std::string>& skip);

  uint64_t Hash() const { return _hash; }
  const StateParts& Parts() const { return _parts; }
  StateParts& Parts() { return _parts; }
  // The same as a StateHash (allocates: for a report or a test).
  StateHash ToStateHash(uint64_t frame) const;

  void BeginObject() override { Open(k_object); }
  void BeginArray() override { Open(k_array); }
  void End() override;
  void Key(std::string_view key) override;
  void Null() override { Add(k_null, 0); }
  void Bool(bool value) override { Add(value ? k_true : k_false, 0); }
  void Int(int64_t value) override { Add(k_whole, uint64_t(value)); }
  void Uint(uint64_t value) override { Add(k_whole, value); }
  void Double(double value) override;
  void String(std::string_view text) override;

 private:
  // The kinds as the hash mixes them in.
  enum Kind : uint8_t {
    k_null = 0,
    k_object = 1,
    k_array = 2,
    k_string = 3,
    k_false = 4,
    k_true = 5,
    k_whole = 6,
    k_fraction = 7
  };
  struct Node {
    Kind kind;
    uint32_t keyAt, keyLength;  // its key in its object (in _text)
    uint32_t end;               // one past the last node of its subtree
    uint32_t textAt;            // a text's bytes (in _text), with `value` its length
    uint64_t value;             // a number (a fraction's bits), a text's length, a count
  };

  uint32_t Add(Kind kind, uint64_t value);
  void Open(Kind kind);
  std::string_view KeyOf(uint32_t node) const {
    return std::string_view(_text).substr(_nodes[node].keyAt, _nodes[node].keyLength);
  }
  // An object's members in key order, the last of a repeated key only: appended to _order,
  // from `base` on. Returns how many.
  size_t SortedMembers(uint32_t object, size_t base);
  uint64_t HashOf(uint32_t node, uint64_t h);

  std::vector<Node> _nodes;
  std::vector<uint32_t> _open;   // the objects and arrays being written
  std::vector<uint32_t> _order;  // members being hashed, level after level
  std::string _text;             // keys and texts
  uint32_t _keyAt = 0, _keyLength = 0;
  StateParts _parts;
  uint64_t _hash = 0;
};

}  // namespace engine

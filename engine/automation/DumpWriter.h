#pragma once
// How the state dump is written. Every provider writes its keys and values once, through this
// interface, and the writer decides what they become: JsonDumpWriter builds the nlohmann::json
// tree that the `dump` verb prints and the tests read; the recording's StateHasher
// (engine/automation/StateHash.h) hashes the same values as they come, without a tree.
//
//   w.Key("battle");
//   w.BeginObject();
//   w.Field("Wave", gm->Wave).Field("State", ToString(gm->State)).FloatField("Health", hp);
//   w.Key("world");
//   w.Values(p.x, p.y);  // [x, y]
//   w.End();
//
// Values take the C++ types as nlohmann::json takes them: a bool, a signed whole number (held
// as signed), an unsigned one, a double or a float (held as the double of the same value),
// a text, nullptr. In an object every value follows its Key; a key written twice keeps its last
// value, as assigning it twice would.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class DumpWriter {
 public:
  virtual ~DumpWriter() = default;

  virtual void BeginObject() = 0;
  virtual void BeginArray() = 0;
  // Closes the innermost object or array.
  virtual void End() = 0;
  virtual void Key(std::string_view key) = 0;
  virtual void Null() = 0;
  virtual void Bool(bool value) = 0;
  virtual void Int(int64_t value) = 0;
  virtual void Uint(uint64_t value) = 0;
  virtual void Double(double value) = 0;
  virtual void String(std::string_view text) = 0;

  // A float as the number that prints as its shortest round-trip text (FloatJson); null when it
  // is not finite.
  void Float(float value);

  template <typename T>
  void Value(const T& value) {
    using V = std::decay_t<T>;
    if constexpr (std::is_same_v<V, bool>) {
      Bool(value);
    } else if constexpr (std::is_same_v<V, std::nullptr_t>) {
      Null();
    } else if constexpr (std::is_integral_v<V> && std::is_signed_v<V>) {
      Int(int64_t(value));
    } else if constexpr (std::is_integral_v<V>) {
      Uint(uint64_t(value));
    } else if constexpr (std::is_floating_point_v<V>) {
      Double(double(value));
    } else {
      static_assert(std::is_convertible_v<const T&, std::string_view>, "not a dump value");
      String(std::string_view(value));
    }
  }

  template <typename T>
  DumpWriter& Field(std::string_view key, const T& value) {
    Key(key);
    Value(value);
    return *this;
  }
  DumpWriter& FloatField(std::string_view key, float value) {
    Key(key);
    Float(value);
    return *this;
  }
  // An array of the values: Values(x, y) writes [x, y].
  template <typename... T>
  void Values(const T&... values) {
    BeginArray();
    (Value(values), ...);
    End();
  }
};

// Builds the tree: the first value written becomes `target`. With `open`, `target` is an object
// already open for keys (the dump's root, whose providers write key after key).
class JsonDumpWriter final : public DumpWriter {
 public:
  explicit JsonDumpWriter(nlohmann::json& target, bool open = false);

  void BeginObject() override;
  void BeginArray() override;
  void End() override;
  void Key(std::string_view key) override;
  void Null() override { Slot() = nullptr; }
  void Bool(bool value) override { Slot() = value; }
  void Int(int64_t value) override { Slot() = value; }
  void Uint(uint64_t value) override { Slot() = value; }
  void Double(double value) override { Slot() = value; }
  void String(std::string_view text) override { Slot() = std::string(text); }

 private:
  nlohmann::json& Slot();

  nlohmann::json& _target;
  std::vector<nlohmann::json*> _open;
  std::string _key;
  bool _written = false;
};

}  // namespace engine

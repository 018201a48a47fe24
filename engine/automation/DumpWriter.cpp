/*
 * Builds a json tree directly inside the caller's target from a stream of keys and values. Slot
 * finds where the next value belongs, and a stack of pointers holds the containers still open,
 * innermost last.
 */
#include "engine/automation/DumpWriter.h"

#include <stdexcept>

#include "engine/automation/StateDump.h"

namespace engine {

void DumpWriter::Float(float value) {
  const nlohmann::json number = FloatJson(value);
  if (number.is_null())
    Null();
  else
    Double(number.get<double>());
}

JsonDumpWriter::JsonDumpWriter(nlohmann::json& target, bool open) : _target(target) {
  if (!open) return;
  if (!_target.is_object()) _target = nlohmann::json::object();
  _open.push_back(&_target);
  // The root counts as the one value, so writing another after End has closed it throws.
  _written = true;
}

nlohmann::json& JsonDumpWriter::Slot() {
  if (_open.empty()) {
    if (_written) throw std::logic_error("a dump writer was given a second value");
    _written = true;
    return _target;
  }
  nlohmann::json& into = *_open.back();
  if (into.is_object()) {
    nlohmann::json& member = into[_key];
    _key.clear();  // a value without its Key goes under "", as the hash takes it
    return member;
  }
  // Growing this array may move its elements, but no pointer to one is still on the stack: this
  // array is the innermost open container.
  into.push_back(nullptr);
  return into.back();
}

void JsonDumpWriter::BeginObject() {
  nlohmann::json& at = Slot();
  at = nlohmann::json::object();
  _open.push_back(&at);
}

void JsonDumpWriter::BeginArray() {
  nlohmann::json& at = Slot();
  at = nlohmann::json::array();
  _open.push_back(&at);
}

void JsonDumpWriter::End() {
  if (_open.empty()) throw std::logic_error("a dump writer closed more than it opened");
  _open.pop_back();
}

void JsonDumpWriter::Key(std::string_view key) { _key.assign(key); }

}  // namespace engine

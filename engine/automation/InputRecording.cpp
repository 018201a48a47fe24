/*
 * Records a game's input as lines of JSON, reads such a file back, and replays it while comparing
 * state hashes. Open writes the header and Attach hooks the recorder to the runtime and to Input;
 * events and frame callbacks then append lines until Finish adds the end line. Load turns the file
 * into a Recording, whose inputs InputReplayer queues again frame by frame. A hash line names only
 * the parts changed since the hash line before it, so these lines mean something only when applied
 * in order from the first. Recording and replay need matching state functions and skip lists for
 * their hashes to agree.
 */
#include "engine/automation/InputRecording.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/core/Compat.h"
#include "engine/core/WholeFile.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/store/SettingsStore.h"

namespace engine {

namespace {

using json = nlohmann::json;

// ---- A line as JSON text, appended to a buffer that keeps its room.

template <typename T>
void AppendWhole(std::string& out, T v) {
  // Room for the longest 64-bit number, 20 characters, so the error code needs no check.
  char text[24];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, v);
  out.append(text, end);
}

// A float as the shortest text that reads back as the same double (null when not finite).
void AppendNumber(std::string& out, float v) {
  char text[40];
  // Widening to double first means the text carries the float's exact value: 0.1f becomes
  // 0.10000000149011612, not 0.1.
  const auto [end, ec] = compat::ToChars(text, text + sizeof text, double(v));
  if (!std::isfinite(v) || ec != std::errc())
    out.append("null");
  else
    out.append(text, end);
}

// Writes a fixed count of digits, highest first, with leading zeros: 0x1f with 8 digits gives
// "0000001f". Hashes go as text because many JSON readers hold numbers as doubles, which cannot
// keep all 64 bits.
void AppendHex(std::string& out, uint64_t v, int digits) {
  static const char k_digits[] = "0123456789abcdef";
  out.push_back('"');
  for (int i = digits - 1; i >= 0; --i) out.push_back(k_digits[(v >> (4 * i)) & 0xf]);
  out.push_back('"');
}

void AppendText(std::string& out, std::string_view text) {
  static const char k_digits[] = "0123456789abcdef";
  out.push_back('"');
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(char(c));
    } else if (c < 0x20) {
      out.append("\\u00");
      out.push_back(k_digits[c >> 4]);
      out.push_back(k_digits[c & 0xf]);
    } else {
      out.push_back(char(c));
    }
  }
  out.push_back('"');
}

// The start of an input or hash line: ["tag",frame
void AppendHead(std::string& out, const char* tag, uint64_t frame) {
  // Replaces the line before but keeps the buffer's room. The array is left open: the caller adds
  // its fields and the closing bracket.
  out.assign("[\"").append(tag).append("\",");
  AppendWhole(out, frame);
}

bool ParseHex(const std::string& text, uint64_t& out) {
  // 16 digits fill the 64 bits exactly, so the shift below never drops one. Capital letters are
  // refused, as AppendHex does not write them.
  if (text.empty() || text.size() > 16) return false;
  out = 0;
  for (char c : text) {
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (d < 0) return false;
    out = out << 4 | uint64_t(d);
  }
  return true;
}

// A text from the file as a message repeats it: at most 64 bytes.
std::string Cut(const std::string& text) {
  return text.size() <= 64 ? text : text.substr(0, 64) + "...";
}

// A part's value as the replay sees it, cut to a readable length.
std::string Shown(const json& state, const std::string& part) {
  // Only the first dot splits the name: "battle.Wave" looks up "battle" in the state and then
  // "Wave" inside it. A name without a dot shows the whole top-level value.
  const size_t dot = part.find('.');
  const json* at = nullptr;
  if (auto it = state.find(part.substr(0, dot)); it != state.end()) {
    at = &*it;
    if (dot != std::string::npos) {
      auto sub = at->is_object() ? at->find(part.substr(dot + 1)) : at->end();
      at = at->is_object() && sub != at->end() ? &*sub : nullptr;
    }
  }
  if (!at) return "(absent)";
  std::string text = at->dump();
  if (text.size() > 240) text = text.substr(0, 240) + "...";
  return text;
}

}  // namespace

// ---- Recording.

uint64_t Recording::LastFrame() const {
  uint64_t last = 0;
  // The end line settles the length. Without one, as after a crash, the later of the last hash and
  // the last input does.
  if (end) return end->frame;
  if (!hashes.empty()) last = hashes.back().frame;
  if (!inputs.empty()) last = std::max(last, inputs.back().frame);
  return last;
}

// Rebuilds the full set of part hashes at one hash line by applying the changes of every line up
// to it. `at` should be an element of this recording: it is matched by address, which tells apart
// two hashes of the same frame.
std::map<std::string, uint32_t> Recording::PartsAt(const RecordedHash& at) const {
  std::map<std::string, uint32_t> parts;
  auto apply = [&parts](const RecordedHash& h) {
    for (const auto& [name, value] : h.changed) {
      if (value)
        parts[name] = *value;
      else
        parts.erase(name);
    }
  };
  for (const RecordedHash& h : hashes) {
    if (h.frame > at.frame) break;
    apply(h);
    if (&h == &at) return parts;
  }
  // The end line's changes are relative to the last hash line, so they come after the loop has
  // applied the others.
  if (end && &at == &*end) apply(*end);
  return parts;
}

namespace {

// A whole number in [low, high] at `value`, or an exception that names `what`.
long long WholeIn(const json& value, long long low, long long high, const char* what) {
  const bool in = value.is_number_integer() &&
                  (value.is_number_unsigned()
                       ? value.get<uint64_t>() <= uint64_t(high)
                       : value.get<long long>() >= low && value.get<long long>() <= high);
  if (!in)
    throw std::out_of_range(std::string(what) + " must be a whole number between " +
                            std::to_string(low) + " and " + std::to_string(high));
  return value.get<long long>();
}

}  // namespace

// Reads the header line first, then one record a line, checking each as it goes. `out` is reset
// once the file has been read, so after a later failure it may hold part of a recording.
bool Recording::Load(const std::string& path, Recording& out, std::string& error) {
  std::string text;
  if (!ReadWholeFile(path, k_maxFileBytes, "a recording", text, error)) return false;
  out = Recording{};
  if (text.empty()) {
    error = path + " is empty, not a recording";
    return false;
  }
  // Takes the line's index from 0 and reports it from 1, as editors count.
  auto fail = [&](size_t index, const std::string& why) {
    error = path + ":" + std::to_string(index + 1) + ": " + why;
    return false;
  };
  // The lines one after the other, without a copy of each: `last` is set for the last one.
  size_t at = 0;
  bool last = false;
  auto nextLine = [&](std::string_view& line) {
    if (at >= text.size()) return false;
    size_t nl = text.find('\n', at);
    if (nl == std::string::npos) nl = text.size();
    line = std::string_view(text).substr(at, nl - at);
    at = nl + 1;
    // True also when only the closing newline follows: in "a\nb\n" the line "b" is the last, and
    // no empty line comes after it.
    last = at >= text.size();
    return true;
  };
  const std::string tooLong = "a line longer than " + SizeText(k_maxLineBytes);
  std::string_view first;
  nextLine(first);
  if (first.size() > k_maxLineBytes) return fail(0, tooLong);
  // The header.
  json head = json::parse(first, nullptr, false);
  if (!head.is_object() || !head.contains("fleetforge-recording"))
    return fail(0, "not a recording of this game");
  try {
    // The format is checked before any other field is read, so a file of another format gets this
    // message and not one about a missing field.
    if (!head["fleetforge-recording"].is_number_integer() ||
        head["fleetforge-recording"].get<long long>() != k_formatVersion)
      return fail(0, head["fleetforge-recording"] == 1
                         ? "a recording of an older format (1), made by an earlier version of "
                           "the game, whose state hashes this one cannot check (it reads " +
                               std::to_string(k_formatVersion) + ")"
                         : "a recording of another format (" +
                               Cut(head["fleetforge-recording"].dump()) + "; this game reads " +
                               std::to_string(k_formatVersion) + ")");
    out.version = head.at("version").get<std::string>();
    out.seed = head.at("seed").get<uint64_t>();
    const json& screen = head.at("screen");
    out.width = int(WholeIn(screen.at(0), 16, 8192, "the screen's width"));
    out.height = int(WholeIn(screen.at(1), 16, 8192, "the screen's height"));
    out.readyDelay = head.at("readyDelay").get<float>();
    // Written as a negated range so that a NaN, which fails every comparison, is refused too.
    if (!(out.readyDelay >= 0 && out.readyDelay <= 3600))
      return fail(0, "the ready delay must be 0 to 3600 seconds");
    const json flags = head.value("flags", json::object());
    for (auto it = flags.begin(); it != flags.end(); ++it)
      out.flags[it.key()] = it->get<std::string>();
    const json store = head.value("store", json::array());
    for (const json& entry : store) {
      const json& value = entry.at(1);
      if (!value.is_number_integer() && !value.is_string())
        return fail(0, "a stored value must be a number or a text");
      // Called only for its exception; the value is stored as json, so number and text stay
      // distinct.
      if (value.is_number_integer()) WholeIn(value, INT32_MIN, INT32_MAX, "a stored number");
      out.store.emplace_back(entry.at(0).get<std::string>(), value);
    }
  } catch (const std::exception& e) {
    return fail(0, std::string("a damaged header: ") + e.what());
  }

  // Room for one input a line, made once: a vector that doubles as it grows would need twice the
  // memory at its last step (pages never written are never taken).
  out.inputs.reserve(size_t(std::count(text.begin() + std::ptrdiff_t(at), text.end(), '\n')) + 1);
  std::map<std::string, uint32_t> parts;  // the part hashes so far, to check the changes
  uint64_t lastFrame = 0;
  size_t inputsInFrame = 0;
  std::string_view textLine;
  for (size_t i = 1; nextLine(textLine); ++i) {
    if (textLine.empty()) continue;
    if (textLine.size() > k_maxLineBytes) return fail(i, tooLong);
    json line = json::parse(textLine, nullptr, false);
    if (line.is_discarded() || !line.is_array() || line.size() < 2 || !line[0].is_string() ||
        !line[1].is_number_unsigned()) {
      // Only the final line may be broken, because a crash can stop a write halfway. What was read
      // before it stands as a recording without an end; the same damage further up is an error.
      if (last) break;  // cut short by a crash
      return fail(i, "a line that is not an input, a hash or an end");
    }
    try {
      const std::string tag = line[0].get<std::string>();
      const uint64_t frame = line[1].get<uint64_t>();
      // Equal frames are fine, since one frame can have several inputs and a hash.
      if (frame < lastFrame) return fail(i, "frames go backwards");
      if (frame != lastFrame) inputsInFrame = 0;
      lastFrame = frame;
      if (out.end) return fail(i, "a line after the end");
      RecordedInput input;
      input.frame = frame;
      // Hash and end lines do not count towards the limit, and the count starts again when the
      // frame number changes.
      if (tag != "h" && tag != "e" && ++inputsInFrame > k_maxInputsPerFrame)
        return fail(i, "more than " + std::to_string(k_maxInputsPerFrame) + " inputs in one frame");
      auto point = [&] {
        input.at = {line.at(2).get<float>(), line.at(3).get<float>()};
        // Throws instead of calling fail, so the handler below adds the line number and lets a
        // damaged last line pass.
        if (!std::isfinite(input.at.x) || !std::isfinite(input.at.y) ||
            std::abs(input.at.x) > 1e6f || std::abs(input.at.y) > 1e6f)
          throw std::out_of_range("a point out of range");
      };
      if (tag == "p" || tag == "m" || tag == "r") {
        input.kind = tag == "p"   ? RecordedInput::Kind::Press
                     : tag == "m" ? RecordedInput::Kind::Move
                                  : RecordedInput::Kind::Release;
        point();
        out.inputs.push_back(input);
      } else if (tag == "k") {
        input.kind = RecordedInput::Kind::Key;
        input.key = line.at(2).get<std::string>();
        if (input.key.size() > 64) return fail(i, "a key name longer than 64 characters");
        out.inputs.push_back(input);
      } else if (tag == "f") {
        input.kind = RecordedInput::Kind::FocusLost;
        out.inputs.push_back(input);
      } else if (tag == "s") {
        input.kind = RecordedInput::Kind::Screen;
        input.width = int(WholeIn(line.at(2), 16, 8192, "a screen side"));
        input.height = int(WholeIn(line.at(3), 16, 8192, "a screen side"));
        out.inputs.push_back(input);
      } else if (tag == "h" || tag == "e") {
        RecordedHash h;
        h.frame = frame;
        if (!ParseHex(line.at(2).get<std::string>(), h.hash)) return fail(i, "a damaged hash");
        for (auto& [name, value] : line.at(3).items()) {
          const std::string hashText = value.get<std::string>();
          uint64_t v = 0;
          if (name.size() > 256) return fail(i, "a part name longer than 256 characters");
          // "-" marks a part that has gone from the state. It is kept as an empty optional, which
          // PartsAt turns into an erase.
          if (hashText == "-") {
            parts.erase(name);
            h.changed.emplace_back(name, std::nullopt);
          } else if (ParseHex(hashText, v) && v <= 0xffffffffull) {
            parts[name] = uint32_t(v);
            h.changed.emplace_back(name, uint32_t(v));
          } else {
            return fail(i, "a damaged part hash");
          }
        }
        // Limits the parts present at one time, not the names seen over the whole file: a part
        // that has gone makes room for another.
        if (parts.size() > k_maxParts)
          return fail(i, "more than " + std::to_string(k_maxParts) + " parts in one state");
        if (tag == "h")
          out.hashes.push_back(std::move(h));
        else
          out.end = std::move(h);
      } else {
        return fail(i, "an unknown line \"" + Cut(tag) + "\"");
      }
    } catch (const std::exception& e) {
      // Covers a last line that parses as JSON but lacks a field or has one of the wrong type. The
      // checks that call fail directly refuse the file even on the last line.
      if (last) break;
      return fail(i, std::string("a damaged line: ") + e.what());
    }
  }
  return true;
}

// ---- InputRecorder.

InputRecorder::~InputRecorder() { Close(); }

// Finishes any recording still open, then creates the file and writes its header line. Nothing
// else is recorded until Attach.
bool InputRecorder::Open(const std::string& path, Recording header, std::string& error) {
  Close();
  _file = std::fopen(path.c_str(), "wb");
  if (!_file) {
    error = "cannot write the recording " + path + ": " + std::strerror(errno);
    return false;
  }
  _path = path;
  _writeError.clear();
  _lastParts.Clear();  // a new file starts with every part
  json head = {{"fleetforge-recording", Recording::k_formatVersion},
               {"version", header.version},
               {"seed", header.seed},
               {"screen", {header.width, header.height}},
               {"readyDelay", header.readyDelay},
               {"flags", header.flags}};
  json store = json::array();
  const SettingsStore& settings = SettingsStore::Get();
  // The stored settings are taken from the live SettingsStore at this moment; header.store is not
  // used.
  for (const std::string& key : settings.Keys()) {
    if (settings.IsInt(key))
      store.push_back({key, settings.GetInt(key)});
    else
      store.push_back({key, settings.GetString(key)});
  }
  head["store"] = std::move(store);
  // The size the header states is the starting point, so BeforeInput writes a screen line only
  // once the size differs from it.
  _width = header.width;
  _height = header.height;
  _line = head.dump();
  WriteLine();
  // Flushing now lets a full disk show up as a failure of Open, before any frame is played.
  if (std::fflush(_file) != 0 && _writeError.empty())
    _writeError = "cannot write the recording " + _path + ": " + std::strerror(errno);
  if (!_writeError.empty()) {
    error = _writeError;
    Close();
    return false;
  }
  return true;
}

// Starts the recording of events and frames. The runtime and Input are both given `this`, so the
// recorder must stay at its address until Detach, which Close and the destructor call.
void InputRecorder::Attach(Runtime& runtime, StateFn state, std::vector<std::string> skip,
                           long hashEvery) {
  _runtime = &runtime;
  _state = std::move(state);
  _skip = std::move(skip);
  // At least 1, because AfterFrame divides by it.
  _hashEvery = hashEvery < 1 ? 1 : hashEvery;
  runtime.AddFrameObserver(this);
  Input::SetObserver([this](Input::EventKind kind, Vec2 at, const std::string& key) {
    if (!_file || !_runtime) return;
    // An event carries the world's frame count at the moment it arrives, the number BeforeInput of
    // the replayer compares with its own frame.
    const uint64_t frame = _runtime->GetWorld().FrameCount();
    switch (kind) {
      case Input::EventKind::Press:
        WritePoint("p", frame, at);
        break;
      case Input::EventKind::Move:
        WritePoint("m", frame, at);
        break;
      case Input::EventKind::Release:
        WritePoint("r", frame, at);
        break;
      case Input::EventKind::Key:
        AppendHead(_line, "k", frame);
        _line.push_back(',');
        AppendText(_line, key);
        _line.push_back(']');
        WriteLine();
        break;
      case Input::EventKind::FocusLost:
        AppendHead(_line, "f", frame);
        _line.push_back(']');
        WriteLine();
        break;
    }
  });
}

void InputRecorder::Detach() {
  if (!_runtime) return;
  _runtime->RemoveFrameObserver(this);
  // The observer is set through a static call, so clearing it while another runtime is current
  // could remove that runtime's observer.
  if (Runtime::Current() == _runtime) Input::SetObserver(nullptr);
  _runtime = nullptr;
}

void InputRecorder::WriteLine() {
  if (!_file) return;
  _line.push_back('\n');
  // Keeps the first error only, since later ones usually follow from it. A failed write does not
  // stop the game or the recording.
  if (std::fwrite(_line.data(), 1, _line.size(), _file) != _line.size() && _writeError.empty())
    _writeError = "cannot write the recording " + _path + ": " + std::strerror(errno);
  _dirty = true;
}

void InputRecorder::WritePoint(const char* tag, uint64_t frame, Vec2 at) {
  AppendHead(_line, tag, frame);
  _line.push_back(',');
  AppendNumber(_line, at.x);
  _line.push_back(',');
  AppendNumber(_line, at.y);
  _line.push_back(']');
  WriteLine();
}

// Has the state function feed the hasher, then writes the whole state's hash and the parts that
// changed, as in ["h",30,"...",{"battle":"0000001f","boss":"-"}]. Without a state function no line
// is written.
void InputRecorder::WriteHash(const char* tag, uint64_t frame) {
  if (!_state) return;
  _hasher.Start();
  _state(_hasher);
  _hasher.Finish(_skip);
  AppendHead(_line, tag, frame);
  _line.push_back(',');
  AppendHex(_line, _hasher.Hash(), 16);
  _line.append(",{");
  // The changes against the line before: both lists are sorted by name, so one pass finds the
  // parts that are new or changed and those that have gone, in name order.
  const StateParts& now = _hasher.Parts();
  bool first = true;
  auto change = [&](std::string_view name) {
    if (!first) _line.push_back(',');
    first = false;
    AppendText(_line, name);
    _line.push_back(':');
  };
  size_t i = 0, j = 0;
  while (i < now.Size() || j < _lastParts.Size()) {
    // Below 0 the name is only in the new list, above 0 only in the old one, and 0 means both have
    // it; a list that has run out loses to the other. With new {a, c} and old {a, b}, an unchanged
    // "a" is passed over, "b" is written as "-", and then "c" with its hash.
    const int order = i == now.Size()          ? 1
                      : j == _lastParts.Size() ? -1
                                               : now.Name(i).compare(_lastParts.Name(j));
    if (order < 0 || (order == 0 && now.Value(i) != _lastParts.Value(j))) {
      change(now.Name(i));
      AppendHex(_line, now.Value(i), 8);
    } else if (order > 0) {
      change(_lastParts.Name(j));
      _line.append("\"-\"");
    }
    if (order <= 0) ++i;
    if (order >= 0) ++j;
  }
  _line.append("}]");
  // Must follow the loop, because `now` refers to the hasher's own list. Swapping keeps the new
  // parts for the next comparison without copying them.
  _lastParts.Swap(_hasher.Parts());
  WriteLine();
}

void InputRecorder::BeforeInput(uint64_t frame) {
  if (!_file) return;
  // A change of size is not among the events the observer handles, so it is found by comparing
  // once a frame.
  if (Screen::width != _width || Screen::height != _height) {
    _width = Screen::width;
    _height = Screen::height;
    AppendHead(_line, "s", frame);
    _line.push_back(',');
    AppendWhole(_line, _width);
    _line.push_back(',');
    AppendWhole(_line, _height);
    _line.push_back(']');
    WriteLine();
  }
}

void InputRecorder::AfterFrame(uint64_t frame) {
  if (!_file) return;
  // The hash of the state after frame `frame + 1` has run, tagged with the frames stepped.
  const uint64_t stepped = frame + 1;
  // With a hash every 30 frames, the call for frame 29 writes the first one, tagged 30.
  if (stepped % uint64_t(_hashEvery) == 0) WriteHash("h", stepped);
  // One flush a frame, and only when a line was written: a crash of the game then costs at most
  // the lines since the last flush.
  if (_dirty) {
    if (std::fflush(_file) != 0 && _writeError.empty())
      _writeError = "cannot write the recording " + _path + ": " + std::strerror(errno);
    _dirty = false;
  }
}

void InputRecorder::Finish() {
  // Comes before Close, which detaches and so clears the runtime that gives the frame number. A
  // recording ended by Close alone has no end line.
  if (_file && _runtime) WriteHash("e", _runtime->GetWorld().FrameCount());
  Close();
}

void InputRecorder::Close() {
  // Detaching first stops the callbacks before the file goes. With nothing attached or open the
  // call does nothing, so Open and the destructor can make it freely.
  Detach();
  if (_file) {
    if (std::fclose(_file) != 0 && _writeError.empty())
      _writeError = "cannot write the recording " + _path + ": " + std::strerror(errno);
    _file = nullptr;
  }
}

// ---- InputReplayer.

InputReplayer::InputReplayer(const Recording& recording, InputRecorder::StateFn state,
                             std::vector<std::string> skip)
    : _rec(recording), _state(std::move(state)), _skip(std::move(skip)) {}

void InputReplayer::BeforeInput(uint64_t frame) {
  // Queues everything due up to this frame in the order of the file, so a screen change falls
  // between the same inputs as in the recording. The index only moves forward, and no input is
  // queued twice.
  while (_nextInput < _rec.inputs.size() && _rec.inputs[_nextInput].frame <= frame) {
    const RecordedInput& in = _rec.inputs[_nextInput++];
    switch (in.kind) {
      case RecordedInput::Kind::Press:
        Input::QueuePress(in.at);
        break;
      case RecordedInput::Kind::Move:
        Input::QueueMove(in.at);
        break;
      case RecordedInput::Kind::Release:
        Input::QueueRelease(in.at);
        break;
      case RecordedInput::Kind::Key:
        Input::QueueKey(in.key);
        break;
      case RecordedInput::Kind::FocusLost:
        Input::QueueFocusLost();
        break;
      case RecordedInput::Kind::Screen:
        Screen::SetSize(in.width, in.height);
        break;
    }
  }
}

// Compares the state with the recorded hash for this frame, when there is one, and settles the
// replay's status. Once it has diverged or finished, later frames are not checked.
void InputReplayer::AfterFrame(uint64_t frame) {
  if (_status != Status::Running) return;
  const uint64_t stepped = frame + 1;
  const RecordedHash* expected = nullptr;
  while (_nextHash < _rec.hashes.size() && _rec.hashes[_nextHash].frame < stepped) ++_nextHash;
  // `stepped` counts from 1 as the recorder's tags do, so the hash tagged 30 is checked after
  // frame 29.
  if (_nextHash < _rec.hashes.size() && _rec.hashes[_nextHash].frame == stepped)
    expected = &_rec.hashes[_nextHash];
  const bool atEnd = stepped >= _rec.LastFrame();
  // The end line takes the place of a hash line with the same frame number, as it describes the
  // state when the recording finished.
  if (atEnd && _rec.end) expected = &*_rec.end;
  // Frames without a recorded hash stop here and are spared the cost of hashing the state.
  if (!expected && !atEnd) return;

  _hasher.Start();
  _state(_hasher);
  _hasher.Finish(_skip);
  if (expected && _hasher.Hash() != expected->hash) {
    _status = Status::Diverged;
    _divergedAt = stepped;
    StateHash recorded;
    recorded.frame = expected->frame;
    recorded.hash = expected->hash;
    // `expected` points into the recording itself, as the match by address in PartsAt needs.
    recorded.parts = _rec.PartsAt(*expected);
    _differing = StateHash::Differences(recorded, _hasher.ToStateHash(stepped));
    // The replay's values of the parts that differ, from the state as a tree.
    json state;
    JsonDumpWriter tree(state);
    // Runs the state function a second time, now to build a tree, because the hasher keeps hashes
    // and not values. Only a divergence pays for it.
    _state(tree);
    _report = "the replay differs from the recording at frame " + std::to_string(stepped) + " (" +
              std::to_string(stepped / 30) + " s of game time; frame " +
              std::to_string(_lastAgreed) + " still agreed): ";
    // The hashes of the whole can differ although every part that is compared agrees.
    if (_differing.empty()) _report += "the whole state's hash (no single part)";
    for (size_t i = 0; i < _differing.size() && i < 8; ++i) {
      if (i) _report += ", ";
      _report += _differing[i] + " (replayed: " + Shown(state, _differing[i]) + ")";
    }
    // Only the first 8 parts are shown with their values: of 11, the message ends in "and 3 more".
    if (_differing.size() > 8) _report += " and " + std::to_string(_differing.size() - 8) + " more";
    return;
  }
  if (expected) _lastAgreed = stepped;
  // Reached also without an expected hash, when a recording that was cut short ends in an input.
  // The replay then finishes with its own state as the final one, with nothing compared at this
  // frame.
  if (atEnd) {
    _final = _hasher.ToStateHash(stepped);
    _status = Status::Finished;
  }
}

}  // namespace engine

/*
 * Turns a label's markup into a flat list of spans in one left-to-right scan. Parse keeps the
 * start of the pending plain run, and flushes that run before each line break or tag candidate, so
 * text keeps the style that was in force where it stood. Colour and size tags only change two
 * small stacks, while sprites and line breaks add spans of their own, stamped with the style on
 * top of those stacks. A candidate that fails to parse changes nothing, and its characters simply
 * rejoin the run. Text and sprite names are stored as offsets, so the parsed string must outlive
 * any use of the spans.
 */
#include "engine/render/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/Compat.h"

namespace engine {

namespace {

constexpr int k_maxDepth = 16;  // nesting kept per tag kind; deeper tags still parse

struct NamedColor {
  std::string_view name;
  Color color;
};
constexpr NamedColor k_namedColors[] = {
    {"red", Color(1, 0, 0)},       {"green", Color(0, 1, 0)}, {"blue", Color(0, 0, 1)},
    {"white", Color(1, 1, 1)},     {"black", Color(0, 0, 0)}, {"yellow", Color(1, 0.92f, 0.016f)},
    {"orange", Color(1, 0.5f, 0)},
};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Strips one pair of matching quotes after trimming. The length check keeps a lone quote character
// from counting as both ends of a pair. Blanks inside the quotes stay.
std::string_view Unquote(std::string_view s) {
  s = Trim(s);
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
    return s.substr(1, s.size() - 2);
  return s;
}

// Succeeds only if the number fills the whole trimmed text, so "12px" fails instead of giving 12.
// ParseInt keeps the same rule.
bool ParseFloat(std::string_view s, float& out) {
  s = Trim(s);
  if (s.empty()) return false;
  auto [end, ec] = compat::FromChars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

bool ParseInt(std::string_view s, int& out) {
  s = Trim(s);
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// Gives -1 for a character that is not a hex digit, which ParseColor relies on to reject the whole
// colour.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

struct Attr {
  std::string_view key, value;
};

// Reads space-separated key=value pairs (values may be quoted). False on a malformed pair.
template <size_t N>
bool ReadAttrs(std::string_view s, Attr (&attrs)[N], size_t& count) {
  // The views in attrs point into s itself and nothing is copied. Parse needs this to turn a
  // sprite name back into an offset in its text.
  count = 0;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    if (i >= s.size()) break;
    size_t keyStart = i;
    while (i < s.size() && s[i] != '=' && s[i] != ' ') ++i;
    std::string_view key = s.substr(keyStart, i - keyStart);
    std::string_view value;
    // A key without '=' is accepted with an empty value, which is how the leading word of <sprite
    // name="x"> comes through.
    if (i < s.size() && s[i] == '=') {
      ++i;
      if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
        char q = s[i++];
        size_t vs = i;
        while (i < s.size() && s[i] != q) ++i;
        if (i >= s.size()) return false;  // unterminated quote
        value = s.substr(vs, i - vs);
        ++i;
      } else {
        size_t vs = i;
        while (i < s.size() && s[i] != ' ') ++i;
        value = s.substr(vs, i - vs);
      }
    }
    // A pair starting with '=' has no key and fails, as does one pair more than the array holds.
    if (key.empty() || count >= N) return false;
    attrs[count++] = {key, value};
  }
  return true;
}

}  // namespace

bool RichText::ParseColor(std::string_view value, Color& out) {
  value = Unquote(value);
  if (value.empty()) return false;
  if (value[0] == '#') {
    std::string_view hex = value.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Alpha starts at 1 and is overwritten only by the eight-digit form. "#FF8000" gives 255/255,
    // 128/255 and 0, or about (1, 0.502, 0), with alpha 1.
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size(); i += 2) {
      int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
      if (hi < 0 || lo < 0) return false;
      ch[i / 2] = float(hi * 16 + lo) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
  }
  for (const auto& n : k_namedColors) {
    if (n.name.size() != value.size()) continue;
    bool same = true;
    // Only the input is lowered, so the names in the table must stay lower case to be found.
    for (size_t i = 0; i < value.size() && same; ++i)
      same = char(std::tolower(static_cast<unsigned char>(value[i]))) == n.name[i];
    if (same) {
      out = n.color;
      return true;
    }
  }
  return false;
}

void RichText::Parse(std::string_view text, float baseSize, std::vector<RichSpan>& out) {
  out.clear();
  // Colour and size stacks; pushes beyond k_maxDepth are counted but reuse the deepest entry.
  Color colors[k_maxDepth];
  float sizes[k_maxDepth];
  // These count open tags, not stored entries, so they may exceed k_maxDepth. With 18 colours
  // open, entry 15 is in force; two closing tags bring the count to 16, and the next one uncovers
  // entry 14.
  int colorPushes = 0, sizePushes = 0;

  auto currentColor = [&](Color& c) {
    if (colorPushes == 0) return false;
    c = colors[std::min(colorPushes, k_maxDepth) - 1];
    return true;
  };
  auto currentSize = [&]() {
    return sizePushes == 0 ? baseSize : sizes[std::min(sizePushes, k_maxDepth) - 1];
  };

  auto style = [&](RichSpan& s) {
    s.colorSet = currentColor(s.color);
    s.size = currentSize();
  };

  // Appends text [start, start+len) to the last span when it continues it, else a new span.
  auto addText = [&](size_t start, size_t len) {
    if (len == 0) return;
    if (!out.empty()) {
      RichSpan& last = out.back();
      // Touching offsets mean no tag or break was consumed in between, so the style cannot have
      // changed and the span may grow. This rejoins text that was split at a '<' which proved to
      // be plain.
      if (last.kind == RichSpan::Kind::Text && last.start + last.length == start) {
        last.length += uint32_t(len);
        return;
      }
    }
    RichSpan s;
    s.kind = RichSpan::Kind::Text;
    s.start = uint32_t(start);
    s.length = uint32_t(len);
    style(s);
    out.push_back(s);
  };

  // Tries to apply the tag `body` (between the brackets); false when it is not a known tag.
  auto applyTag = [&](std::string_view body) -> bool {
    if (body == "/color") {
      // A closing tag with nothing open is still swallowed, and the count never drops below zero.
      if (colorPushes > 0) --colorPushes;
      return true;
    }
    if (body == "/size") {
      if (sizePushes > 0) --sizePushes;
      return true;
    }
    if (StartsWith(body, "color=")) {
      Color c;
      if (!ParseColor(body.substr(6), c)) return false;
      if (colorPushes < k_maxDepth) colors[colorPushes] = c;
      ++colorPushes;
      return true;
    }
    if (StartsWith(body, "size=")) {
      std::string_view v = Unquote(body.substr(5));
      float value = 0;
      float size;
      if (!v.empty() && v.back() == '%') {
        if (!ParseFloat(v.substr(0, v.size() - 1), value) || value < 0) return false;
        // The percentage is of the label's base size, not of the enclosing size tag. At base 20,
        // <size=50%> inside <size=80%> gives 10, not 8.
        size = baseSize * value / 100.0f;
      } else {
        if (!ParseFloat(v, value) || value < 0) return false;
        size = value;
      }
      if (sizePushes < k_maxDepth) sizes[sizePushes] = size;
      ++sizePushes;
      return true;
    }
    if (StartsWith(body, "sprite")) {
      Attr attrs[4];
      size_t n = 0;
      // The word "sprite" is itself read as the first pair, so attrs[0] carries either the index
      // or an empty value. Since the key must match exactly, a body such as "sprites=1" is refused
      // below.
      if (!ReadAttrs(body, attrs, n) || n == 0) return false;
      RichSpan s;
      s.kind = RichSpan::Kind::Sprite;
      size_t firstAttr = 0;
      if (attrs[0].key == "sprite" && !attrs[0].value.empty()) {
        int index = 0;
        if (!ParseInt(attrs[0].value, index) || index < 0) return false;
        s.spriteIndex = index;
        firstAttr = 1;
      } else if (attrs[0].key == "sprite" && attrs[0].value.empty()) {
        firstAttr = 1;  // <sprite name="x">
      } else {
        return false;
      }
      bool named = false;
      // The icon is chosen either by index or by name. Once one is set, giving the other fails the
      // whole tag, as does an unknown key; tint may come before or after.
      for (size_t i = firstAttr; i < n; ++i) {
        if (attrs[i].key == "tint") {
          int t = 0;
          if (!ParseInt(attrs[i].value, t)) return false;
          s.tint = t != 0;
        } else if (attrs[i].key == "name" && s.spriteIndex < 0) {
          if (attrs[i].value.empty()) return false;
          // The value is a view into text, so the pointer difference is the name's offset there.
          s.start = uint32_t(attrs[i].value.data() - text.data());
          s.length = uint32_t(attrs[i].value.size());
          named = true;
        } else if (attrs[i].key == "index" && s.spriteIndex < 0 && !named) {
          int index = 0;
          if (!ParseInt(attrs[i].value, index) || index < 0) return false;
          s.spriteIndex = index;
        } else {
          return false;
        }
      }
      if (s.spriteIndex < 0 && !named) return false;
      style(s);
      out.push_back(s);
      return true;
    }
    return false;
  };

  size_t i = 0, runStart = 0;
  auto flush = [&](size_t upTo) {
    addText(runStart, upTo - runStart);
    runStart = upTo;
  };
  while (i < text.size()) {
    char c = text[i];
    // The typed form takes two characters, a backslash and an n, so the scan must step over both
    // or the n would show up as text.
    if (c == '\n' || (c == '\\' && i + 1 < text.size() && text[i + 1] == 'n')) {
      flush(i);
      RichSpan s;
      s.kind = RichSpan::Kind::LineBreak;
      style(s);
      out.push_back(s);
      i += c == '\n' ? 1 : 2;
      runStart = i;
      continue;
    }
    if (c == '<') {
      size_t close = text.find('>', i + 1);
      size_t nextOpen = text.find('<', i + 1);
      // Another '<' before the '>' means this bracket opens no tag. In "a < b <size=4>" the first
      // one stays text and the second is tried on its own.
      if (close != std::string_view::npos &&
          (nextOpen == std::string_view::npos || close < nextOpen)) {
        std::string_view body = text.substr(i + 1, close - i - 1);
        // Must come before applyTag, which may change the style or append a sprite ahead of the
        // text that precedes it.
        flush(i);
        if (applyTag(body)) {
          i = close + 1;
          runStart = i;
          continue;
        }
        // Not a tag: the bracket stays as text and parsing goes on after it.
      }
    }
    ++i;
  }
  // Emits the text after the last tag or break; an empty remainder adds nothing.
  flush(text.size());
}

}  // namespace engine

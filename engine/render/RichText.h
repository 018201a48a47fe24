#pragma once
// The rich-text tags of the game's labels, parsed into spans.
//
//   <color=green> <color=#RRGGBB> <color=#RRGGBBAA> ... </color>   named: red, green, blue,
//                                                                   white, black, yellow, orange
//   <size=4> (absolute, label units) <size=80%> (of the label's size) ... </size>
//   <sprite=N>  <sprite=N tint=1>  <sprite name="x">  (inline icons from the label's sprite list)
//   "\n" (a newline character, or the two characters backslash and n) breaks the line.
// Tags nest (colour and size each keep a stack). A tag that is not one of these, or is malformed
// (no closing '>', a bad number or colour), is shown as plain text, brackets included.
//
// Spans point into the parsed string (offsets), so parsing allocates nothing once the output
// vector has grown.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct RichSpan {
  enum class Kind : uint8_t { Text, Sprite, LineBreak };
  Kind kind = Kind::Text;
  uint32_t start = 0, length = 0;  // Text: the characters; Sprite with a name: the name
  Color color;                     // the colour in force
  bool colorSet = false;           // a colour tag is in force (else the label's colour)
  float size = 0;                  // the size in force, label units
  int spriteIndex = -1;            // Sprite: the index, or -1 when chosen by name
  bool tint = false;               // Sprite: multiply by the text colour
};

class RichText {
 public:
  // Parses `text` at the label's `baseSize`. Adjacent characters of the same style form one
  // Text span.
  static void Parse(std::string_view text, float baseSize, std::vector<RichSpan>& out);
  // A colour name or #RRGGBB / #RRGGBBAA; false when it is neither.
  static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace engine

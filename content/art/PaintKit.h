#pragma once
// Short forms of the house-style calls used throughout the painters (internal to content/art).
#include <cmath>
#include <functional>

#include "content/ArtStyle.h"

namespace art::kit {

using Path = std::function<void(cairo_t*)>;

// A house-style shape: navy outline (pixels at 540 × 960), rim light, shading, optional shadow.
inline void Shape(cairo_t* cr, const Path& path, Color c, float outline = 2.5f,
                  float highlight = 0.4f, float shade = 0.25f, float shadow = 0) {
  ShapeStyle st;
  st.fill = c;
  st.outline = outline;
  st.highlight = highlight;
  st.shade = shade;
  st.shadow = shadow;
  ArtStyle::PaintShape(cr, path, st);
}

// A round-capped line `px540` pixels wide at 540 × 960.
inline void Line(cairo_t* cr, double x0, double y0, double x1, double y1, Color c, double px540) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  ArtStyle::SetColor(cr, c);
  cairo_set_line_width(cr, ArtStyle::UserPx(cr, px540));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// A line with a navy outline: the look of a thin shape (poles, barrels, masts).
inline void Rod(cairo_t* cr, double x0, double y0, double x1, double y1, Color c, double px540) {
  Line(cr, x0, y0, x1, y1, ArtStyle::k_navy, px540 + 4);
  Line(cr, x0, y0, x1, y1, c, px540);
}

inline void Circle(cairo_t* c, double x, double y, double r) {
  cairo_new_sub_path(c);
  cairo_arc(c, x, y, r, 0, 2 * M_PI);
}

inline void Dot(cairo_t* cr, double x, double y, double r, Color c) {
  Circle(cr, x, y, r);
  ArtStyle::SetColor(cr, c);
  cairo_fill(cr);
}

}  // namespace art::kit

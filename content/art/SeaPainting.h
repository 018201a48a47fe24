#pragma once
// The painted sea shared by the loading picture and the battle backgrounds: a gradient from deep
// teal to turquoise, soft wave bands, glints of foam, lit for a time of day. With `horizon` a sky
// strip and two sailing ships stand at the top (the loading picture); without, the sea is seen
// from above (the battle scene).
#include <cairo.h>

namespace art {

enum class SeaLight { Morning, Afternoon, Night };

void PaintSeaScene(cairo_t* cr, int width, int height, SeaLight light, bool horizon);

// A sailing ship's silhouette standing on y = waterline, `size` pixels tall, facing right.
void PaintShipSilhouette(cairo_t* cr, double x, double waterline, double size, double alpha);

}  // namespace art

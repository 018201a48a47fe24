// The desktop's painters in a browser page (the Cairo build, web/cairo/cairo.cmake): the page
// paints its sprites but writes no picture files; icons and contact sheets are made on the
// desktop.
#include <cairo.h>
#include <emscripten.h>

#include "content/ArtStyle.h"
#include "content/art/GameArt.h"

namespace art {

bool SaveGameIcon(const std::string&, int) { return false; }

}  // namespace art

// This Cairo has no PNG functions (web/cairo/NoPng.h declares the writer for the painters).
extern "C" cairo_status_t cairo_surface_write_to_png(cairo_surface_t*, const char*) {
  return CAIRO_STATUS_WRITE_ERROR;
}

// The budgets' bench: the pixels a world unit has in the sprites painted in this page.
extern "C" EMSCRIPTEN_KEEPALIVE float ff_art_pixels_per_unit() {
  return art::ArtStyle::PixelsPerUnit();
}

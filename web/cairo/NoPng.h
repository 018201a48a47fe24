#pragma once
// Cairo built for the page has no PNG functions; the writer is declared as Cairo declares it and
// answers that it cannot write (web/cairo/PageArt.cpp).
#include <cairo.h>

#if !CAIRO_HAS_PNG_FUNCTIONS
#ifdef __cplusplus
extern "C" {
#endif
cairo_status_t cairo_surface_write_to_png(cairo_surface_t* surface, const char* filename);
#ifdef __cplusplus
}
#endif
#endif

#pragma once
// Interface pictures shared by several atlases: the chunky button and the coin, gem, ammunition
// and settings icons. Each fills the w × h surface it is given, centred.
#include <cairo.h>

#include "engine/core/Math.h"
#include "engine/render/SpriteAtlas.h"

namespace art {

// A bevelled rounded button: a darker lip below the face; pressed, the face sits on the lip.
void PaintButton(cairo_t* cr, int w, int h, engine::Color color, bool pressed);
// Nine-slice borders for a PaintButton sprite.
void SetButtonBorders(engine::SpriteSpec& entry);

void PaintCoinIcon(cairo_t* cr, int w, int h);
void PaintGemIcon(cairo_t* cr, int w, int h);
void PaintAmmoIcon(cairo_t* cr, int w, int h);
void PaintSettingsIcon(cairo_t* cr, int w, int h);

}  // namespace art

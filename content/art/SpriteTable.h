#pragma once
// A painter made of a table: each row is a sprite name, its pixel size and pivot, and the Cairo
// function that paints it. The table is built on the first ListSprites (the atlas's first load),
// so sizes follow the pixel density fixed by then. Paint functions draw on a clear w × h ARGB32
// surface with Cairo's usual y-down coordinates.
#include <cairo.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/SpriteAtlas.h"

namespace art {

using PaintFn = std::function<void(cairo_t* cr, int width, int height)>;

class SpriteTable : public engine::AtlasPainter {
 public:
  using Builder = std::function<void(SpriteTable&)>;
  explicit SpriteTable(Builder build) : _build(std::move(build)) {}

  // Adds a sprite at the game's pixels-per-unit; returns its entry to set borders or a density.
  engine::SpriteSpec& Add(const std::string& name, int width, int height, PaintFn paint,
                          engine::Vec2 pivot = {0.5f, 0.5f});
  // Same, sized in world units.
  engine::SpriteSpec& AddUnits(const std::string& name, float widthUnits, float heightUnits,
                               PaintFn paint, engine::Vec2 pivot = {0.5f, 0.5f});

  std::vector<engine::SpriteSpec> ListSprites() override;
  engine::Image PaintSprite(const engine::SpriteSpec& entry) override;

  // Same as AddUnits, cut to where `paint` leaves ink (found by painting it once at a coarse
  // density, widened by a coarse pixel and the edge's anti-aliasing): a part drawn in a frame
  // the size of the whole figure (a ship's front layer, a sailor's arm) costs only its ink. The
  // pivot stays on the same point of the picture, and the box always holds it, so the sprite
  // draws exactly where the whole frame did.
  engine::SpriteSpec& AddUnitsTrimmed(const std::string& name, float widthUnits, float heightUnits,
                                      PaintFn paint, engine::Vec2 pivot = {0.5f, 0.5f});

  // Paints any function on a clear surface (contact sheets, tests).
  static engine::Image PaintImage(int width, int height, const PaintFn& paint);

 private:
  struct Row {
    engine::SpriteSpec entry;
    PaintFn paint;
  };
  void EnsureBuilt();
  Builder _build;
  bool _built = false;
  std::vector<Row> _rows;
  std::unordered_map<std::string, size_t> _index;
};

}  // namespace art

#pragma once
// A sprite atlas: a named set of sprites painted by code and packed onto a few large textures.
//
// Atlases are found by resource path, "Atlas/<name>". Content code registers one painter per
// atlas name (RegisterAtlasPainter). The first Load of a path asks that painter for its sprite
// list (names, pixel sizes, pivots, nine-slice borders) and packs the list onto pages of at most
// k_maxPageSize pixels a side with a skyline packer, and cuts every sprite from its page's texture;
// nothing is painted yet. A page is painted, all its sprites at once, the first time its pixels
// are needed (the renderer draws one of its sprites, an effect reads them, PaintAll or PaintSome),
// then kept for the run, so a scene pays only for the pages it shows and a run that draws nothing
// paints nothing. A path with no painter loads nothing (nullptr), and a
// later Load tries again. Everything runs on the game thread.
//
// A single-sprite resource such as "Atlas/nullSpriteRelease" is an atlas of that name; LoadSprite
// returns its sprite of the same name (or its first sprite).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

// What a painter promises about one sprite before painting it.
struct SpriteSpec {
  std::string name;
  int width = 0, height = 0;       // pixels, both > 0
  Vec2 pivot{0.5f, 0.5f};          // 0..1 inside the sprite, (0, 0) the bottom-left corner
  float pixelsPerUnit = 100;       // the game uses one value (ArtStyle), big pictures may differ
  float border[4] = {0, 0, 0, 0};  // nine-slice borders in pixels (left, bottom, right, top)
  // A large picture drawn alone (one of several backdrops): on a page of its own, so it is
  // painted and held only while it is drawn, not with every sprite of its atlas.
  bool ownPage = false;
  // Sprites drawn together in one place (the end screen's, a shop's offers) may be put in a
  // group of their own: a group's sprites share pages with no other group's, so a scene that
  // draws none of them neither paints nor holds their pages.
  int pageGroup = 0;
};

// Paints the sprites of one atlas. ListSprites is asked once per load; PaintSprite once per
// sprite, with an entry from that list, and should return an image of exactly that size.
class AtlasPainter {
 public:
  virtual ~AtlasPainter() = default;
  virtual std::vector<SpriteSpec> ListSprites() = 0;
  virtual Image PaintSprite(const SpriteSpec& entry) = 0;
};

// Where the packer put a list of rectangles: one placement per input, in input order.
// Rectangles go tallest first onto a skyline (each where its bottom lands highest, so short ones
// fill the room beside tall ones); pages of a few widths are tried and the packing with the
// fewest pages, then the fewest texels, is kept. A rectangle wider or taller than a page, or
// marked in `ownPage`, gets a page of its own sized to it. Pages are trimmed to what they use.
// `padding` pixels of clear space separate neighbours (and the page edge), so filtered drawing
// never bleeds one sprite into the next.
struct AtlasPacking {
  struct Placement {
    int page = 0;
    RectInt rect;  // origin top-left of the page
  };
  std::vector<Placement> placements;
  std::vector<std::pair<int, int>> pageSizes;  // width, height in pixels
};
AtlasPacking PackSprites(const std::vector<std::pair<int, int>>& sizes, int maxPageSize,
                         int padding, const std::vector<bool>& ownPage = {});

class SpriteAtlas {
 public:
  static constexpr int k_maxPageSize = 2048;  // pixels; safe for every renderer we target
  static constexpr int k_padding = 2;         // pixels between packed sprites

  SpriteAtlas(std::string name, std::shared_ptr<AtlasPainter> painter);

  const std::string& Name() const { return _name; }
  // Every sprite name, in the painter's order.
  const std::vector<std::string>& SpriteNames() const { return _names; }
  bool Has(const std::string& spriteName) const { return _index.count(spriteName) != 0; }
  // The promised size and pivot of a sprite, nullptr when the atlas has no such sprite.
  const SpriteSpec* EntryOf(const std::string& spriteName) const;
  // The sprite, painting its page on first use; nullptr when the atlas has no such sprite.
  SpriteRef GetSprite(std::string_view spriteName);
  // Paints every page now (contact sheets, warming a scene).
  void PaintAll();
  // Paints more sprites of the pages not painted yet until `budget` is spent, and lowers it by
  // what was painted: a sprite costs PaintCost units (about 0.7 ms each on this machine's
  // painters). A page whose last sprite is painted becomes usable. Lets a loading screen spread
  // an atlas's painting over its frames. True when every page is painted; pictures on a page of
  // their own (SpriteSpec::ownPage) are left out: only the one a scene shows is worth painting,
  // and PaintSomeOf paints it.
  bool PaintSome(int& budget);
  // The same for the page holding one sprite; true when it is painted (or there is no such
  // sprite).
  bool PaintSomeOf(std::string_view spriteName, int& budget);
  static int PaintCost(const SpriteSpec& entry) { return 1 + entry.width * entry.height / 16384; }
  int PageCount() const { return int(_pages.size()); }
  int PaintedPageCount() const;
  // Bytes of the pages' pixels held in memory now (painted and not let go after an upload).
  size_t ResidentBytes() const;

  // The resource lookup. Registering a painter again replaces it (and forgets the loaded atlas).
  static void RegisterAtlasPainter(const std::string& atlasName,
                                   std::shared_ptr<AtlasPainter> painter);
  static bool HasPainter(std::string_view atlasName);
  // "Atlas/<name>" (or a bare name): the loaded atlas, loading it on first use; nullptr when no
  // painter answers to that name.
  static std::shared_ptr<SpriteAtlas> Load(const std::string& path);
  // "Atlas/<name>": the sprite <name> of atlas <name>, else that atlas's first sprite; nullptr
  // when there is no such atlas or it is empty.
  static SpriteRef LoadSprite(const std::string& path);
  // Forgets every loaded atlas (painters stay registered); the next Load paints afresh.
  static void UnloadAll();
  // Forgets every painter and every loaded atlas, and paints pixels again (the runtime's
  // tear-down).
  static void Reset();
  // false: sprites keep their names, sizes and pivots but are never painted (clear pixels), for
  // runs that nobody sees (RuntimeOptions::paintSprites).
  static void SetPaintPixels(bool paint);

 private:
  // A page's painting, shared by the atlas (which may paint it a few sprites at a time) and the
  // page's texture (which finishes it when its pixels are first needed, even after the atlas
  // is gone).
  struct PageWork {
    std::shared_ptr<AtlasPainter> painter;
    std::vector<SpriteSpec> specs;  // the page's sprites, in painting order
    std::vector<RectInt> rects;     // where each goes (origin top-left of the page)
    int width = 0, height = 0;
    Image pending;    // the page while it is painted a few sprites at a time
    size_t next = 0;  // sprites already painted into `pending`
    void PaintNext();
    void Finish(Image& out);  // paints the rest and hands the page over
    // Paints the one sprite placed at `rect` into `out`, at the rectangle's size; false when
    // no sprite is placed there.
    bool PaintRegion(const RectInt& rect, Image& out) const;
  };
  struct Page {
    bool alone = false;        // the page of one picture that asked for its own
    std::vector<int> members;  // indices into _specs
    std::shared_ptr<PageWork> work;
    std::shared_ptr<Texture> texture;
  };

  bool PaintPage(Page& page, int& budget);

  std::string _name;
  std::shared_ptr<AtlasPainter> _painter;
  std::vector<SpriteSpec> _specs;
  std::vector<std::string> _names;
  // Transparent, so a name is looked up as a view without building a string.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> _index;
  std::vector<AtlasPacking::Placement> _placements;
  std::vector<Page> _pages;
  std::vector<SpriteRef> _sprites;  // per entry, cut from its page's texture
};

}  // namespace engine

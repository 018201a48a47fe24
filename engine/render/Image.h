#pragma once
// Pixels in memory, and the sprite: a named rectangle of a texture with a pivot.
//
// Image holds straight (not premultiplied) RGBA8 pixels, row 0 at the top. Painters draw with
// Cairo (premultiplied ARGB32) and convert with FromCairoARGB32, which un-premultiplies.
// A Texture is shared by the sprites cut from it; the backend uploads it on first use and keeps
// derived textures (white silhouette for hit flashes, outline rings) beside it. A texture may
// be made before its pixels: its size is known at once and its pixels are made by a fill
// function the first time they are asked for (an atlas page is painted when it is first drawn,
// so a run that draws nothing paints nothing).
//
// A texture that can make its pixels again (SetRemake: an atlas page, which its painter paints
// the same every time) lets the renderer drop them once they are uploaded (ReleasePixels): the
// driver's copy is the one drawn from. A later GetImage makes them again; RegionImage makes one
// sprite's rectangle alone where the texture can (an atlas page paints that sprite), which is
// what the derived textures (hit-flash silhouettes, outline rings) are made from.
//
// A texture that grows (the text engine's glyph pages) calls PixelsChanged after painting more
// of it: the renderer uploads it again before it next draws from it. Only clear texels may be
// painted so: pieces kept of what was drawn from it before stay right.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, straight alpha, rows top to bottom
  static Image FromCairoARGB32(const uint8_t* data, int width, int height, int stride);
  uint8_t* At(int x, int y) { return &rgba[(size_t(y) * width + x) * 4]; }
  const uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};

class Texture {
 public:
  using Fill = std::function<void(Image& out)>;
  explicit Texture(Image image)
      : _image(std::move(image)), _width(_image.width), _height(_image.height) {}
  // Pixels made by `fill` on the first GetImage; `fill` receives an empty image and must leave
  // width x height pixels in it (anything else is replaced by clear pixels of that size).
  Texture(int width, int height, Fill fill)
      : _fill(std::move(fill)), _width(width), _height(height) {}
  // The pixels, made now if they were not yet.
  const Image& GetImage() const {
    if (_fill) MakePixels();
    if (_released) Remake();
    return _image;
  }
  // Whether the pixels have been made (they may have been released since).
  bool HasPixels() const { return !_fill; }
  // How to make the pixels again after ReleasePixels.
  void SetRemake(Fill remake) { _remake = std::move(remake); }
  bool CanRelease() const { return bool(_remake); }
  // Drops the pixels when they can be made again; true when dropped.
  bool ReleasePixels() const {
    if (!_remake || _fill || _released) return false;
    std::vector<uint8_t>().swap(_image.rgba);
    _released = true;
    return true;
  }
  // How to make the pixels of one rectangle again without making all of them (an atlas page
  // paints the one sprite there); false when it cannot.
  using RegionFill = std::function<bool(const RectInt& rect, Image& out)>;
  void SetRegionRemake(RegionFill remake) { _regionRemake = std::move(remake); }
  // The pixels of `rect` (inside the texture) as an image of its size: copied from the pixels
  // in memory, else made for that rectangle alone when the texture can, else from all of them
  // made again.
  void RegionImage(const RectInt& rect, Image& out) const {
    if (_fill) MakePixels();
    if (_released && _regionRemake && _regionRemake(rect, out) && out.width == rect.w &&
        out.height == rect.h && out.rgba.size() == size_t(rect.w) * rect.h * 4)
      return;
    const bool released = _released;
    const Image& all = GetImage();
    out.width = std::max(0, rect.w);
    out.height = std::max(0, rect.h);
    out.rgba.assign(size_t(out.width) * out.height * 4, 0);
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x) {
        const int ix = rect.x + x, iy = rect.y + y;
        if (ix < 0 || iy < 0 || ix >= all.width || iy >= all.height) continue;
        std::copy_n(all.At(ix, iy), 4, out.At(x, y));
      }
    if (released) ReleasePixels();  // made again for this alone: let them go again
  }
  // The pixels themselves, for an upload that may change the colour of their fully transparent
  // texels, when they are to be released after it (null otherwise).
  Image* PixelsToUpload() const { return _remake && PixelsResident() ? &_image : nullptr; }
  // Whether the pixels are in memory now.
  bool PixelsResident() const { return !_fill && !_released; }
  int Width() const { return _width; }
  int Height() const { return _height; }
  uint64_t Id() const { return _id; }
  // Counts the changes of the pixels (see above); the renderer uploads again when it moves.
  uint64_t Version() const { return _version; }
  // The pixels were painted further: pixels in memory that can be made again are dropped (the
  // next GetImage makes them with the change), and the next draw uploads them again.
  void PixelsChanged() {
    ++_version;
    if (_remake && !_fill && !_released) {
      std::vector<uint8_t>().swap(_image.rgba);
      _released = true;
    }
  }

 private:
  void MakePixels() const {
    Fill fill = std::move(_fill);
    _fill = nullptr;
    fill(_image);
    Check();
  }
  void Remake() const {
    _released = false;
    _image = Image{};
    _remake(_image);
    Check();
  }
  void Check() const {
    if (_image.width != _width || _image.height != _height ||
        _image.rgba.size() != size_t(_width) * _height * 4) {
      _image.width = _width;
      _image.height = _height;
      _image.rgba.assign(size_t(_width) * _height * 4, 0);
    }
  }
  mutable Image _image;
  mutable Fill _fill, _remake;
  RegionFill _regionRemake;
  mutable bool _released = false;
  uint64_t _version = 0;
  int _width = 0, _height = 0;
  uint64_t _id = NextId();
  static uint64_t NextId() {
    static uint64_t next = 1;
    return next++;
  }
};

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  RectInt rect;               // pixel rectangle inside the texture (origin top-left)
  Vec2 pivot{0.5f, 0.5f};     // 0..1 inside the rect, (0, 0) the bottom-left
  float pixelsPerUnit = 100;  // texture pixels per world unit
  // Nine-slice borders in pixels (left, bottom, right, top); all 0 for a plain sprite.
  float border[4] = {0, 0, 0, 0};
  // Size in world units.
  Vec2 WorldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine

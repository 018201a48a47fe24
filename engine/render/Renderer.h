#pragma once
// The renderer: draws a World into an SDL_Renderer once per frame.
//
// A frame: clear to the main camera's background colour; collect the world visuals (enabled,
// object active in the hierarchy), sort them (SortingGroup, sorting layer, order in layer,
// creation order) and let each add its items to the world list, mapped through the main camera;
// then the screen visuals (canvases) add theirs to the interface list, which is drawn on top.
// Nothing is presented: the backend calls SDL_RenderPresent after any screenshot, because the
// pixels must be read before present.
//
// Textures are uploaded from their Images on first use (straight alpha, SDL_BLENDMODE_BLEND,
// linear filtering) and cached by Texture::Id(); a texture not drawn for a while (k_textureIdle
// frames) is released, and so is one of an earlier scene that the new scene has not drawn in its
// first second (k_sceneLeft frames). The colour of fully transparent texels is filled from their
// neighbours on upload, so filtered edges never pull in black. A warm frame allocates nothing.
//
// What reaches SDL: nothing for a piece that cannot be seen (transparent at every corner, off
// the screen, masked away). A lone sprite within a pixel of its source's size is drawn at exactly
// that size, so it is copied texel for texel. On a GPU renderer pieces of one texture, blend mode
// and clip go in one SDL_RenderGeometry call: consecutive ones, and a piece may join an earlier
// open call of its state when it shares no pixel with anything drawn since (the same picture in
// fewer calls). There a picture also leaves out its margins that no sample can show (what each
// large texture shows is mapped in blocks at upload), and the solid middle of a large one goes
// without blending: fewer pixels filled, most of them without reading what is under them. On the
// software renderer every piece is a copy (turned pieces go through the
// triangle rasteriser), and pieces drawn resized or mirrored are kept at their drawn size and
// facing, since SDL resamples through a new surface per call.
//
// Usage (window backend):
//   engine::Renderer renderer(sdlRenderer);
//   each frame: renderer.Draw(world); SDL_RenderPresent(sdlRenderer);
// Screenshot (headless):
//   engine::OffscreenTarget target;            // hidden window of Screen::width x height
//   target.Open(error);
//   engine::Renderer renderer(target.SdlRenderer());
//   renderer.Draw(world);
//   renderer.SaveScreenshot("shot.png", error);  // before any present
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"

struct SDL_Renderer;

namespace engine {

class World;
class Camera;
struct SdlCallLog;

class Renderer {
 public:
  static constexpr uint64_t k_textureIdle = 300;  // frames (10 s) before an unused texture goes
  // Frames into a new scene (the world's active scene changed) after which the textures that
  // only the scenes before it drew go.
  static constexpr uint64_t k_sceneLeft = 30;

  explicit Renderer(SDL_Renderer* renderer);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The renderer drawing at the moment (the most recently constructed live one), or null.
  static Renderer* Current();

  // Clears, draws the world through the main camera, then the interface. Does not present.
  void Draw(World& world);
  // Draws an already built list (world or interface), sorting it first.
  void DrawItems(DrawList& list);

  // The lists of the last frame (tests and tools may inspect them).
  const DrawList& WorldList() const { return _world; }
  const DrawList& InterfaceList() const { return _interface; }

  // The current frame as straight RGBA8, rows top to bottom (call before present).
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
  // Writes the current frame to a PNG file; false with a reason.
  bool SaveScreenshot(const std::string& path, std::string& error) const;
  // The same for any SDL renderer.
  static bool ReadPixels(SDL_Renderer* renderer, std::vector<uint8_t>& rgba, int& width,
                         int& height);
  static bool SaveScreenshot(SDL_Renderer* renderer, const std::string& path, std::string& error);

  // The backend's drawing hook: draws `world` with one renderer kept per SDL renderer, made on
  // first use. Register it once: FrameDrawer::draw = &engine::Renderer::DrawFrame;
  static void DrawFrame(World& world, SDL_Renderer* renderer);
  // Frees the kept renderer's textures; call before destroying the SDL renderer.
  static void ReleaseFrameRenderer();

  SDL_Renderer* Sdl() const { return _sdl; }
  uint64_t FrameCount() const { return _frame; }
  // Number of SDL textures held (tests).
  size_t TextureCount() const;
  // Bytes of the SDL textures held (at 4 a texel): uploaded ones with their software copies,
  // kept resized pieces and spares (benchmarks).
  size_t TextureBytes() const;
  // The same apart: uploaded textures (pages, strings, silhouettes, with their software copies),
  // the software renderer's pieces kept at their drawn size, and released textures kept as
  // spares.
  struct TextureUse {
    size_t uploaded = 0, kept = 0, spare = 0;
  };
  TextureUse TextureBytesApart() const;

  // While set, every SDL drawing call of the following frames is appended to `log` as well as
  // made (the benchmarks replay a frame's calls as their bare loop). Null stops logging.
  void SetCallLog(SdlCallLog* log) { _log = log; }
  // Batching of consecutive pieces into one geometry call: on by default with a GPU renderer,
  // never with the software one (where copies are faster). Off draws one call per piece.
  void SetBatching(bool on);
  bool Batching() const;
  // With batching, a piece may also join an earlier batch of its texture, blend mode and clip
  // when it shares no pixel with anything drawn after that batch (the picture is the same; on by
  // default). Off, only consecutive pieces share a call.
  void SetBatchReordering(bool on);
  // With batching, the margins of a picture that no sample can show are left out, and the solid
  // middle of a large one is drawn without blending (the picture is the same; on by default).
  // Off, every piece is drawn whole.
  void SetTrimming(bool on);

  // What the last Draw (or DrawItems called on its own) sent to SDL: the drawing calls (copies,
  // fills and geometry calls; a batch counts once), and why a call could not go with the one before
  // it (another texture, another blend mode with the same texture, another clip with both the same;
  // the rest kept the state of the call before them). Benchmarks.
  struct DrawStats {
    uint32_t calls = 0;
    uint32_t textureSwitches = 0, blendSwitches = 0, clipSwitches = 0;
  };
  const DrawStats& LastDrawStats() const { return _stats; }

 private:
  struct Impl;
  struct DrawPass;  // one DrawItems call (Renderer.cpp)
  void CollectWorld(const Camera* camera);
  void CollectInterface();

  SDL_Renderer* _sdl;
  std::unique_ptr<Impl> _impl;
  DrawList _world;
  DrawList _interface;
  uint64_t _frame = 0;
  World* _worldOwner = nullptr;  // the world being drawn (visuals of other worlds are skipped)
  Renderer* _previous = nullptr;
  SdlCallLog* _log = nullptr;
  DrawStats _stats;
  DrawStats _counting;    // the frame being drawn
  bool _drawing = false;  // inside Draw (its two lists count as one frame)
  // The state of the last call counted (for the switches above).
  const void* _lastTexture = nullptr;
  int _lastBlend = -1;
  bool _lastClipped = false;
  int _lastClip[4] = {0, 0, 0, 0};
  void CountCall(const void* texture, int blend, bool clipped, const int* clip);
};

}  // namespace engine

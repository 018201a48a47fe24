#pragma once
// A hidden window with SDL's OpenGL (or OpenGL ES 2) renderer, for the tests that need the GPU
// path's own batching; Open() is false where the machine has no such renderer (skip then).
#include <SDL.h>

#include <cstring>

struct GlWindow {
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  ~GlWindow() {
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
  }
  bool Open(const char* title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    window = SDL_CreateWindow(title, 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) return false;
    for (int i = 0; i < SDL_GetNumRenderDrivers() && !sdl; ++i) {
      SDL_RendererInfo info{};
      if (SDL_GetRenderDriverInfo(i, &info) != 0 || !info.name) continue;
      if (std::strcmp(info.name, "opengl") == 0 || std::strcmp(info.name, "opengles2") == 0)
        sdl = SDL_CreateRenderer(window, i, SDL_RENDERER_ACCELERATED);
    }
    return sdl != nullptr;
  }
};

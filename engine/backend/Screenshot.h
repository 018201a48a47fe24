#pragma once
// Reads the renderer's current frame (before it is presented) and writes it as a PNG.
#include <string>

struct SDL_Renderer;

namespace engine {

bool SaveRendererPng(SDL_Renderer* renderer, const std::string& path, std::string& error);

}  // namespace engine

#pragma once
// Screen capture to PNG files.
#include <string>

struct SDL_Renderer;

namespace gyre {

class Engine;

/// Writes what `renderer` has drawn so far this frame to a PNG at `path`. False (with one error
/// line) when reading the pixels or writing the file fails.
bool WriteRendererPng(SDL_Renderer* renderer, const std::string& path);

/// Captures the next presented frame to a PNG at `path` (relative paths: the working folder).
/// False, with a warning, when there is no window to capture.
bool CaptureScreenshot(Engine& engine, std::string path);

}  // namespace gyre

// An SDL window with an OpenGL context: OpenGL 3.3 core on desktops, OpenGL
// ES 3.0 where that is what the device offers; GL functions come through
// libepoxy. Also the offscreen target for tests, screenshots and benchmarks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

struct SDL_Window;

namespace plat {

struct GlWindowOptions {
  std::string title = "Offroad 4x4";
  int widthPx = 1280;
  int heightPx = 720;
  bool fullscreen = false;
  bool vsync = true;
  bool hidden = false;  // offscreen rendering: tests, screenshots, benchmarks
  // OpenGL ES 3.0 even where desktop GL is offered: the phones' path, tried on a desktop.
  bool openGlEs = false;
};

enum class GlFlavour { desktop33, es30 };

class GlWindow {
 public:
  // nullptr when no display or no GL context can be had; `whyNot` says why.
  static std::unique_ptr<GlWindow> open(const GlWindowOptions& options, std::string* whyNot);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  SDL_Window* sdlWindow() const { return window_; }
  GlFlavour flavour() const { return flavour_; }
  Vec2 drawableSizePx() const;
  bool fullscreen() const;
  void setFullscreen(bool on);
  // The picture the desktop shows for the window, from a PNG; false (and the
  // window keeps its look) when the file cannot be read as one.
  bool setIcon(const std::filesystem::path& pngFile);
  // Presents the frame, then waits until the frame before it is drawn: a driver
  // that does not block on presenting (the offscreen one) would otherwise queue
  // frames, and their memory, without end.
  void swap();
  // Returns once everything drawn so far is finished, so no frames queue up.
  void finish();
  // Pixels of the back buffer as drawn this frame, rows top to bottom, RGBA8.
  std::vector<std::uint8_t> readPixels() const;

 private:
  GlWindow(SDL_Window* window, void* context, GlFlavour flavour);
  SDL_Window* window_;
  void* context_;
  GlFlavour flavour_;
  void* previousFrame_ = nullptr;  // the fence put after the last frame presented
};

}  // namespace plat

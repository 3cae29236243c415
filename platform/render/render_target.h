// An offscreen framebuffer of its own (colour RGBA8 and depth), for drawing
// that must not reach the window: pictures made once and kept as textures.
// Needs the GL context current while it lives.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace plat {

class RenderTarget {
 public:
  RenderTarget(int widthPx, int heightPx);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // False when the driver could not make the framebuffer; nothing is drawn then.
  bool complete() const { return complete_; }
  int widthPx() const { return width_; }
  int heightPx() const { return height_; }
  // Draws go here (viewport included) until the binding that was in place is restored.
  void bind();
  void unbind();
  // Rows top to bottom, RGBA8.
  std::vector<std::uint8_t> readPixels() const;

 private:
  int width_;
  int height_;
  GLuint framebuffer_ = 0;
  GLuint colour_ = 0;
  GLuint depth_ = 0;
  bool complete_ = false;
  GLint previousFramebuffer_ = 0;
  GLint previousViewport_[4] = {0, 0, 0, 0};
};

// What the bound framebuffer holds from (0, 0), rows top to bottom, RGBA8.
std::vector<std::uint8_t> readBoundPixels(int widthPx, int heightPx);

}  // namespace plat

// An offscreen GL window and a renderer for tests; skips the test when this
// machine can create no GL context at all.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/render/gl_window.h"
#include "platform/render/renderer.h"

namespace test {

struct Pixel {
  int r, g, b, a;
};

class OffscreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string why;
    window = plat::GlWindow::open({.widthPx = widthPx,
                                   .heightPx = heightPx,
                                   .vsync = false,
                                   .hidden = true,
                                   .openGlEs = openGlEs},
                                  &why);
    if (!window) GTEST_SKIP() << "no GL context can be created here: " << why;
    renderer = std::make_unique<plat::Renderer>(*window, runtime);
    runtime.addSystem(*renderer);
  }
  void TearDown() override {
    if (renderer) runtime.removeSystem(*renderer);
    renderer.reset();
    window.reset();
  }

  // Runs one frame (which draws) and reads what it drew.
  void drawFrame() {
    runtime.frame(1.0 / 60.0);
    pixels = window->readPixels();
    width = static_cast<int>(window->drawableSizePx().x);
  }
  Pixel at(int x, int y) const {
    const auto i = static_cast<std::size_t>(y * width + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
  }

  int widthPx = 320;  // small keeps the software renderer quick; set before SetUp
  int heightPx = 180;
  bool openGlEs = false;
  plat::Runtime runtime;
  std::unique_ptr<plat::GlWindow> window;
  std::unique_ptr<plat::Renderer> renderer;
  std::vector<std::uint8_t> pixels;
  int width = 0;
};

}  // namespace test

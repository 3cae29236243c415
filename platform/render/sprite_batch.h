// 2D drawing over the scene in window pixels (origin top-left, y down):
// coloured and textured triangles, rects and text, batched by texture: a draw
// holds two textures at once (say the UI atlas and the font's), so pictures and
// text in turn do not each cost a draw.
#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/font.h"
#include "platform/render/gl_program.h"
#include "platform/render/gpu_cache.h"
#include "platform/render/vertex_stream.h"

namespace plat {

struct Vertex2D {
  Vec2 positionPx;
  Vec2 uv;
  Color color;
  float page = 0.0f;  // which of the draw's two textures; the batch sets it
};

struct PixelRect {
  Vec2 minPx{0.0f};
  Vec2 sizePx{0.0f};
};

class SpriteBatch {
 public:
  SpriteBatch(GlFlavour flavour, GpuCache& cache);
  SpriteBatch(const SpriteBatch&) = delete;
  SpriteBatch& operator=(const SpriteBatch&) = delete;

  void begin(Vec2 targetSizePx);
  void triangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c,
                const std::shared_ptr<Texture>& texture = nullptr);
  void rect(const PixelRect& rect, Color color, const std::shared_ptr<Texture>& texture = nullptr,
            Vec2 uvMin = {0.0f, 0.0f}, Vec2 uvMax = {1.0f, 1.0f});
  // A frame of `thicknessPx` inside the rect.
  void frame(const PixelRect& rect, Color color, float thicknessPx);
  // One line of text whose baseline starts at penPx.
  void text(const Font& font, std::string_view utf8, Vec2 penPx, float sizePx, Color color);
  void end();
  // Draws issued since begin().
  int drawCalls() const { return drawCalls_; }

 private:
  // The page (0 or 1) the texture is bound to in this draw, flushing first when both are taken
  // by others. A plain colour (no texture) takes a page with a white texel, or the white one.
  int use(const std::shared_ptr<Texture>& texture);
  int whitePage();
  void flush();

  GpuCache& cache_;
  GlProgram program_;
  VertexStream stream_;
  GLint screenSize_ = -1;
  Vec2 targetSizePx_{1.0f};
  std::vector<Vertex2D> vertices_;
  struct Page {
    bool bound = false;
    std::shared_ptr<Texture> texture;  // null while bound: the cache's white texture
  };
  Page pages_[2];
  int drawCalls_ = 0;
};

}  // namespace plat

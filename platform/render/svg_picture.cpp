/*
 * Turns SVG text into straight RGBA pixels whose longer side has the length asked for. librsvg
 * parses the document and draws it onto a Cairo image, which is then copied out with its alpha
 * unmultiplied. Each checked failure returns early with a message in error, before the size and
 * pixels are filled in.
 */
#include "platform/render/svg_picture.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace plat {

namespace {

// With these deleters an early return frees whatever has been created by then; unique_ptr does not
// call them for null.
struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct HandleDeleter {
  void operator()(RsvgHandle* h) const { g_object_unref(h); }
};

// Takes ownership of the error: its text is copied before it is freed.
std::string takeMessage(GError* error, const char* otherwise) {
  if (!error) return otherwise;
  std::string message = error->message;
  g_error_free(error);
  return message;
}

// Cairo keeps premultiplied BGRA words; textures take straight RGBA bytes.
std::vector<std::uint8_t> straightRgba(cairo_surface_t* surface, int width, int height) {
  // Cairo may still hold pending drawing, so it must be flushed before the pixels are read
  // directly.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint32_t word;
      // Rows are found by stride, which may be more than width * 4. Reading a whole native word
      // keeps the shifts below right in either byte order.
      std::memcpy(&word, data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, 4);
      const std::uint32_t a = word >> 24;
      std::uint8_t* out = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      const auto unmultiply = [a](std::uint32_t c) {
        // Adding a / 2 rounds to nearest: c = 64 at a = 128 gives 16384 / 128 = 128. Zero alpha
        // gives 0 instead of dividing by zero.
        return static_cast<std::uint8_t>(a ? (c * 255 + a / 2) / a : 0);
      };
      out[0] = unmultiply((word >> 16) & 0xff);
      out[1] = unmultiply((word >> 8) & 0xff);
      out[2] = unmultiply(word & 0xff);
      out[3] = static_cast<std::uint8_t>(a);
    }
  return rgba;
}

}  // namespace

SvgPixels rasterizeSvg(std::string_view document, int longSidePx) {
  SvgPixels out;
  if (longSidePx <= 0) {
    out.error = "no pixels asked for";
    return out;
  }
  GError* error = nullptr;
  std::unique_ptr<RsvgHandle, HandleDeleter> handle(rsvg_handle_new_from_data(
      reinterpret_cast<const guint8*>(document.data()), document.size(), &error));
  if (!handle) {
    out.error = takeMessage(error, "not an SVG document");
    return out;
  }
  double w = 0.0, h = 0.0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &w, &h) || w <= 0.0 || h <= 0.0)
    w = h = 1.0;  // no size of its own: square
  // A 200×100 document with longSidePx 64 gets scale 0.32 and becomes 64×32. A very thin one could
  // round to 0 on its short side, so each side is kept to at least 1.
  const double scale = longSidePx / std::max(w, h);
  const int widthPx = std::max(1, static_cast<int>(std::lround(w * scale)));
  const int heightPx = std::max(1, static_cast<int>(std::lround(h * scale)));
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, widthPx, heightPx));
  std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(surface.get()));
  const RsvgRectangle viewport{0.0, 0.0, static_cast<double>(widthPx),
                               static_cast<double>(heightPx)};
  if (!rsvg_handle_render_document(handle.get(), context.get(), &viewport, &error)) {
    out.error = takeMessage(error, "the document could not be drawn");
    return out;
  }
  out.width = widthPx;
  out.height = heightPx;
  out.rgba = straightRgba(surface.get(), widthPx, heightPx);
  return out;
}

}  // namespace plat

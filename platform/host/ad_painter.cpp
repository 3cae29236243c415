/*
 * Draws every ad of an overlay into a sprite batch, in the overlay's order: first the picture or a
 * plain panel, then the tag, then the close button. Rectangles come in the overlay's reference
 * space and pass through toWindow before anything is drawn, while text sizes follow the canvas
 * scale for the same window. An ad counts as full screen when it has a close button, and that
 * alone picks its backdrop, fitting and text size. Without a font the shapes are still drawn.
 */
#include "platform/host/ad_painter.h"

#include <algorithm>
#include <string>

#include "platform/render/texture.h"
#include "platform/ui/canvas.h"

namespace plat {

namespace {

constexpr Color kBackdrop{0.05f, 0.06f, 0.1f, 1.0f};
constexpr Color kPlainPanel{0.95f, 0.95f, 0.9f, 1.0f};
constexpr Color kTagBacking{0.0f, 0.0f, 0.0f, 0.62f};
constexpr Color kCloseBacking{0.85f, 0.15f, 0.15f, 0.92f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

PixelRect toWindow(const ads::OverlayRect& reference, Vec2 sizePx) {
  const auto r = ads::placeInWindow(reference, sizePx.x, sizePx.y);
  return {Vec2{r.x, r.y}, Vec2{r.width, r.height}};
}

void centredText(SpriteBatch& batch, const Font& font, const std::string& text,
                 const PixelRect& box, float sizePx, Color color) {
  const float width = font.measurePx(text, sizePx);
  // The pen sits on the baseline, hence the added ascent. In a box 100 high with a line height of
  // 40 and an ascent of 30, it lies 60 below the top. Text wider than the box sticks out equally
  // on both sides.
  const Vec2 pen{
      box.minPx.x + (box.sizePx.x - width) * 0.5f,
      box.minPx.y + (box.sizePx.y - font.lineHeightPx(sizePx)) * 0.5f + font.ascentPx(sizePx)};
  batch.text(font, text, pen, sizePx, color);
}

// A full-screen creative keeps its shape in the middle of the window, on a dark backdrop.
PixelRect fitted(const PixelRect& area, const Sprite& creative) {
  if (!creative.texture) return area;
  const Vec2 uvSize = creative.uvMax - creative.uvMin;
  // Measured on the sprite's own part of the texture, so a picture packed into a larger sheet
  // keeps its shape.
  const float aspect = uvSize.x * static_cast<float>(creative.texture->width()) /
                       (uvSize.y * static_cast<float>(creative.texture->height()));
  // This is the fitted height in pixels. In a 1280 by 720 area, an aspect of 2 gives min(640,
  // 720), so 1280 by 640 with 40 left above and below; an aspect of 0.5 gives 360 by 720.
  const float scale = std::min(area.sizePx.x / aspect, area.sizePx.y);
  const Vec2 size{scale * aspect, scale};
  return {area.minPx + (area.sizePx - size) * 0.5f, size};
}

void paintCreative(SpriteBatch& batch, const ads::OverlayItem& item, const PixelRect& rect,
                   const Font* font, float scale) {
  const bool fullScreen = item.closeButton.has_value();
  const auto creative = Textures::findSprite(ads::houseAdPicture(item.kind));
  if (!creative) {
    batch.rect(rect, fullScreen ? kBackdrop : kPlainPanel);
    if (font)
      centredText(batch, *font, "Ad: " + std::string(ads::adKindName(item.kind)), rect,
                  (fullScreen ? 48.0f : 22.0f) * scale, fullScreen ? kWhite : Color{0, 0, 0, 1});
    return;
  }
  // Covers the whole area first, since the fitted picture may leave bars at two sides. Other ads
  // stretch the picture over their rectangle.
  if (fullScreen) batch.rect(rect, kBackdrop);
  const PixelRect at = fullScreen ? fitted(rect, *creative) : rect;
  batch.rect(at, kWhite, creative->texture, creative->uvMin, creative->uvMax);
}

// "Test Ad · admob banner" in the top-left corner, as the networks mark their test creatives.
void paintTestTag(SpriteBatch& batch, const Font& font, const ads::OverlayItem& item,
                  const PixelRect& rect, float scale) {
  const bool fullScreen = item.closeButton.has_value();
  const float size = (fullScreen ? 22.0f : 12.0f) * scale;
  const std::string tag =
      "Test Ad \xC2\xB7 " + item.network + " " + std::string(ads::adKindName(item.kind));
  const float pad = size * 0.4f;
  // The single value offsets both x and y, so a full-screen tag stands in from the corner and
  // other tags touch it. At scale 1 a banner tag has size 12 and pad 4.8: the box is 9.6 wider
  // than the text and 4.8 taller than its line.
  const PixelRect box{rect.minPx + Vec2{fullScreen ? 16.0f * scale : 0.0f},
                      {font.measurePx(tag, size) + 2.0f * pad, font.lineHeightPx(size) + pad}};
  batch.rect(box, kTagBacking);
  centredText(batch, font, tag, box, size, kWhite);
}

void paintCloseButton(SpriteBatch& batch, const Font* font, const PixelRect& close) {
  batch.rect(close, kCloseBacking, Textures::find("disc"));
  if (font) centredText(batch, *font, "X", close, close.sizePx.y * 0.5f, kWhite);
}

}  // namespace

void paintAds(SpriteBatch& batch, const Font* font, const ads::Overlay& overlay, Vec2 sizePx) {
  const float scale = CanvasMapping::fit(sizePx).scale;
  for (const auto& item : overlay.items()) {
    const PixelRect rect = toWindow(item.rect, sizePx);
    paintCreative(batch, item, rect, font, scale);
    if (font) paintTestTag(batch, *font, item, rect, scale);
    if (item.closeButton) paintCloseButton(batch, font, toWindow(*item.closeButton, sizePx));
  }
}

}  // namespace plat

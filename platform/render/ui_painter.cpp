#include "platform/render/ui_painter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "platform/core/game_object.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/outline.h"
#include "platform/ui/ui_system.h"

namespace plat {

namespace {

PixelRect toPixels(const CanvasMapping& mapping, const Rect& canvasRect) {
  const Rect r = mapping.toWindow(canvasRect);
  return {r.min, r.size};
}

// The part of the rect (and of the texture) that a linear fill keeps.
void linearFill(FillDirection direction, float amount, PixelRect& rect, Vec2& uvMin, Vec2& uvMax) {
  if (direction == FillDirection::radialClockwise) return;
  const bool across =
      direction == FillDirection::leftToRight || direction == FillDirection::rightToLeft;
  const int axis = across ? 0 : 1;
  const bool fromFarEnd =
      direction == FillDirection::rightToLeft || direction == FillDirection::bottomToTop;
  if (fromFarEnd) {
    rect.minPx[axis] += rect.sizePx[axis] * (1.0f - amount);
    uvMin[axis] = 1.0f - amount;
  } else {
    uvMax[axis] = amount;
  }
  rect.sizePx[axis] *= amount;
}

// A pie clockwise from twelve o'clock, clipped to the rect.
void radialFill(SpriteBatch& batch, const PixelRect& rect, float amount, Color color,
                const std::shared_ptr<Texture>& texture) {
  const Vec2 half = rect.sizePx * 0.5f;
  const Vec2 centre = rect.minPx + half;
  auto vertexAt = [&](float angle) {
    const Vec2 dir{std::sin(angle), -std::cos(angle)};
    const float reach = std::min(std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e9f,
                                 std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e9f);
    const Vec2 p = centre + dir * reach;
    return Vertex2D{p, (p - rect.minPx) / rect.sizePx, color};
  };
  // The rect's edges are straight, so the pie needs points only at its ends and the corners.
  const float sweep = glm::two_pi<float>() * amount;
  const float corner = std::atan2(half.x, half.y);
  std::vector<float> angles{0.0f};
  for (float a : {corner, glm::pi<float>() - corner, glm::pi<float>() + corner,
                  glm::two_pi<float>() - corner})
    if (a < sweep) angles.push_back(a);
  angles.push_back(sweep);
  const Vertex2D middle{centre, {0.5f, 0.5f}, color};
  for (std::size_t i = 0; i + 1 < angles.size(); ++i)
    batch.triangle(middle, vertexAt(angles[i]), vertexAt(angles[i + 1]), texture);
}

void paintImage(SpriteBatch& batch, const Image& image, const CanvasMapping& mapping) {
  const float amount = image.fillAmount();
  if (amount <= 0.0f) return;
  PixelRect rect = toPixels(mapping, image.canvasRect());
  const auto texture = image.picture.empty() ? nullptr : Textures::find(image.picture);
  const Color color = image.displayColor();
  if (image.fillDirection == FillDirection::radialClockwise && amount < 1.0f) {
    radialFill(batch, rect, amount, color, texture);
    return;
  }
  Vec2 uvMin{0.0f}, uvMax{1.0f};
  linearFill(image.fillDirection, amount, rect, uvMin, uvMax);
  batch.rect(rect, color, texture, uvMin, uvMax);
}

// Splits on newlines, then wraps words that would run past the width.
std::vector<std::string> wrapLines(const Font& font, const std::string& text, float sizePx,
                                   float widthPx) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string line;
    std::size_t word = start;
    while (word < end) {
      std::size_t next = text.find(' ', word);
      next = next == std::string::npos || next > end ? end : next;
      const std::string piece = text.substr(word, next - word);
      const std::string candidate = line.empty() ? piece : line + " " + piece;
      if (!line.empty() && font.measurePx(candidate, sizePx) > widthPx) {
        lines.push_back(line);
        line = piece;
      } else {
        line = candidate;
      }
      word = next + 1;
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace

void UiPainter::paint(SpriteBatch& batch, const UiSystem& ui, Vec2 targetSizePx,
                      double realTimeSeconds) {
  const CanvasMapping mapping = CanvasMapping::fit(targetSizePx);
  const bool caretVisible = std::fmod(realTimeSeconds, 1.0) < 0.5;
  const InputField* edited = ui.focusedField();
  const InputField* caretField =
      caretVisible && edited && edited->isActiveAndEnabled() ? edited : nullptr;
  for (GameObject* object : ui.drawOrder()) paintObject(batch, *object, mapping, caretField);
  if (const Selectable* focus = ui.navigationFocus()) paintFocus(batch, *focus, mapping);
}

// Over everything, so no sibling drawn later hides it.
void UiPainter::paintFocus(SpriteBatch& batch, const Selectable& focus,
                           const CanvasMapping& mapping) {
  const float width = focusLook.widthPx * mapping.scale;
  PixelRect r = toPixels(mapping, canvasRectOf(focus.gameObject()));
  r.minPx -= Vec2{width};
  r.sizePx += Vec2{2.0f * width};
  batch.frame(r, focusLook.color, width);
}

// The caret follows the edited field's label, which usually lives on a child of the field.
void UiPainter::paintObject(SpriteBatch& batch, const GameObject& object,
                            const CanvasMapping& mapping, const InputField* caretField) {
  const Text* caretLabel = caretField ? caretField->textLabel.get() : nullptr;
  for (const auto& behaviour : object.behaviours()) {
    if (!behaviour->isActiveAndEnabled()) continue;
    if (const auto* image = dynamic_cast<const Image*>(behaviour.get())) {
      paintImage(batch, *image, mapping);
    } else if (const auto* text = dynamic_cast<const Text*>(behaviour.get())) {
      paintText(batch, *text, mapping, text == caretLabel);
    } else if (const auto* outline = dynamic_cast<const Outline*>(behaviour.get())) {
      const float width = outline->widthPx * mapping.scale;
      PixelRect r = toPixels(mapping, canvasRectOf(object));
      r.minPx -= Vec2{width};
      r.sizePx += Vec2{2.0f * width};
      batch.frame(r, outline->color, width);
    }
  }
  // A focused field whose label is missing still shows where typing goes.
  if (caretField && &caretField->gameObject() == &object && !caretLabel) {
    const PixelRect r = toPixels(mapping, canvasRectOf(object));
    batch.rect({r.minPx + Vec2{4.0f, 4.0f}, {2.0f, r.sizePx.y - 8.0f}}, {0, 0, 0, 1});
  }
}

void UiPainter::paintText(SpriteBatch& batch, const Text& text, const CanvasMapping& mapping,
                          bool withCaret) {
  if (!font_) return;
  const PixelRect rect = toPixels(mapping, text.canvasRect());
  const float size = text.fontSize * mapping.scale;
  const auto lines = wrapLines(*font_, text.text, size, rect.sizePx.x);
  const float lineHeight = font_->lineHeightPx(size);
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  float top = rect.minPx.y;
  if (text.alignment.vertical == VerticalAlign::middle)
    top += (rect.sizePx.y - blockHeight) * 0.5f;
  else if (text.alignment.vertical == VerticalAlign::bottom)
    top += rect.sizePx.y - blockHeight;
  const Color color = text.displayColor();
  float caretX = rect.minPx.x, caretTop = top;
  for (const std::string& line : lines) {
    const float width = font_->measurePx(line, size);
    float x = rect.minPx.x;
    if (text.alignment.horizontal == HorizontalAlign::center)
      x += (rect.sizePx.x - width) * 0.5f;
    else if (text.alignment.horizontal == HorizontalAlign::right)
      x += rect.sizePx.x - width;
    batch.text(*font_, line, {x, top + font_->ascentPx(size)}, size, color);
    caretX = x + width;
    caretTop = top;
    top += lineHeight;
  }
  if (withCaret)
    batch.rect({{caretX + 1.0f, caretTop}, {std::max(1.0f, size * 0.08f), lineHeight}}, color);
}

}  // namespace plat

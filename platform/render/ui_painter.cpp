/*
 * Turns the UI's objects into sprite batch calls, in the draw order the UI system gives. Each
 * object gets a copy of one of two placings, the plain one or that of the pressed control, which
 * is then adjusted if its panel is still coming up; paintObject picks the image, text or outline
 * routine from there. The focus mark goes on last. State for running numbers lasts from one paint
 * to the next, so the paint count and time are set before any object is painted.
 */
#include "platform/render/ui_painter.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "platform/core/game_object.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/outline.h"
#include "platform/ui/panel.h"
#include "platform/ui/ui_system.h"

namespace plat {

// Where a canvas rect lands in the window: fitted to the target, and shrunk about the
// centre of a control while it is pressed.
struct Placing {
  // A reference, so a Placing must not outlive the mapping it was made with.
  const CanvasMapping& mapping;
  Vec2 centrePx{0.0f};
  float scale = 1.0f;
  float shade = 1.0f;    // the pressed control's colours are multiplied by it
  float opacity = 1.0f;  // a panel coming up fades in
  Vec2 shiftPx{0.0f};    // and slides up into place

  // Scales about centrePx, then shifts. With the centre at 100 and scale 0.94, an edge at 80 moves
  // to 81.2. At scale 1 the centre cancels out, which is why the plain placing can leave it at
  // zero.
  PixelRect rect(const Rect& canvasRect) const {
    const Rect r = mapping.toWindow(canvasRect);
    return {centrePx + (r.min - centrePx) * scale + shiftPx, r.size * scale};
  }
  float pixelsPerUnit() const { return mapping.scale * scale; }
  Color shaded(Color c) const { return {c.r * shade, c.g * shade, c.b * shade, c.a * opacity}; }
};

namespace {

constexpr float kPressedScale = 0.94f;
constexpr float kPressedShade = 0.8f;
constexpr float kPulseGrowth = 0.25f;  // how much larger a pulsing label grows at its top
constexpr float kGlowOpacity = 0.7f;
constexpr float kShadowReach = 0.06f;  // of the text's size, down and right

// The part of the rect (and of the texture) that a linear fill keeps.
void linearFill(FillDirection direction, float amount, PixelRect& rect, Vec2& uvMin, Vec2& uvMax) {
  // Leaves the rect and uv whole, so a radial image that is completely full can be drawn like any
  // other.
  if (direction == FillDirection::radialClockwise) return;
  const bool across =
      direction == FillDirection::leftToRight || direction == FillDirection::rightToLeft;
  const int axis = across ? 0 : 1;
  const bool fromFarEnd =
      direction == FillDirection::rightToLeft || direction == FillDirection::bottomToTop;
  if (fromFarEnd) {
    // The near edge moves before the size shrinks, as it needs the full size. For rightToLeft at
    // 0.3, a rect 100 wide from x = 0 starts at 70, is 30 wide and shows the texture from 0.7 on.
    rect.minPx[axis] += rect.sizePx[axis] * (1.0f - amount);
    uvMin[axis] = 1.0f - amount;
  } else {
    uvMax[axis] = amount;
  }
  rect.sizePx[axis] *= amount;
}

// Maps 0 to 1 across the picture onto its region of the atlas.
Vec2 withinSprite(const Sprite& sprite, Vec2 uv) {
  return sprite.uvMin + uv * (sprite.uvMax - sprite.uvMin);
}

// A pie clockwise from twelve o'clock, clipped to the rect.
void radialFill(SpriteBatch& batch, const PixelRect& rect, float amount, Color color,
                const Sprite& sprite) {
  const Vec2 half = rect.sizePx * 0.5f;
  const Vec2 centre = rect.minPx + half;
  auto vertexAt = [&](float angle) {
    const Vec2 dir{std::sin(angle), -std::cos(angle)};
    // The distance to whichever edge the ray meets first. A ray parallel to a pair of edges never
    // meets them, so 1e9 takes that pair out of the minimum and avoids dividing by almost zero.
    const float reach = std::min(std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e9f,
                                 std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e9f);
    const Vec2 p = centre + dir * reach;
    return Vertex2D{p, withinSprite(sprite, (p - rect.minPx) / rect.sizePx), color};
  };
  // The rect's edges are straight, so the pie needs points only at its ends and the corners.
  const float sweep = glm::two_pi<float>() * amount;
  // The angle from straight up to the top right corner, 45 degrees for a square; the other three
  // follow by symmetry.
  const float corner = std::atan2(half.x, half.y);
  std::vector<float> angles{0.0f};
  // Listed in rising order, which the triangles below rely on. A square at amount 0.5 gets the
  // angles 0, 45, 135 and 180 degrees, so three triangles.
  for (float a : {corner, glm::pi<float>() - corner, glm::pi<float>() + corner,
                  glm::two_pi<float>() - corner})
    if (a < sweep) angles.push_back(a);
  angles.push_back(sweep);
  const Vertex2D middle{centre, withinSprite(sprite, {0.5f, 0.5f}), color};
  for (std::size_t i = 0; i + 1 < angles.size(); ++i)
    batch.triangle(middle, vertexAt(angles[i]), vertexAt(angles[i + 1]), sprite.texture);
}

// Corners at their own size, edges stretched one way, the middle both ways.
void nineSlice(SpriteBatch& batch, PixelRect r, const Sprite& sprite, float pixelsPerUnit,
               Color color) {
  const float outset = sprite.outsetPx * pixelsPerUnit;
  // The outset comes before the corners are measured, so they sit at the outer edge of the shadow
  // or glow.
  r.minPx -= Vec2{outset};
  r.sizePx += Vec2{2.0f * outset};
  // A rect smaller than two corners shows them whole, squeezed: a round skin stays round.
  Vec2 corner{sprite.cornerPx * pixelsPerUnit};
  const Vec2 cornerUv = sprite.cornerUv;
  // A rect 30 wide with corners of 20 gets two of 15. The middle column is then empty and is
  // skipped below.
  for (int axis = 0; axis < 2; ++axis) corner[axis] = std::min(corner[axis], r.sizePx[axis] * 0.5f);
  const Vec2 p1 = r.minPx + r.sizePx;
  // Four lines each way bound three bands; the uv arrays match them index for index.
  const float xs[4] = {r.minPx.x, r.minPx.x + corner.x, p1.x - corner.x, p1.x};
  const float ys[4] = {r.minPx.y, r.minPx.y + corner.y, p1.y - corner.y, p1.y};
  const Vec2 u0 = sprite.uvMin, u1 = sprite.uvMax;
  const float us[4] = {u0.x, u0.x + cornerUv.x, u1.x - cornerUv.x, u1.x};
  const float vs[4] = {u0.y, u0.y + cornerUv.y, u1.y - cornerUv.y, u1.y};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      const PixelRect cell{{xs[column], ys[row]},
                           {xs[column + 1] - xs[column], ys[row + 1] - ys[row]}};
      if (cell.sizePx.x <= 0.0f || cell.sizePx.y <= 0.0f) continue;
      batch.rect(cell, color, sprite.texture, {us[column], vs[row]}, {us[column + 1], vs[row + 1]});
    }
}

void paintImage(SpriteBatch& batch, const Image& image, const Placing& placing) {
  const float amount = image.fillAmount();
  if (amount <= 0.0f) return;
  PixelRect rect = placing.rect(image.canvasRect());
  // An empty or unknown picture name leaves a sprite without a texture, and the image is still
  // drawn in its colour.
  const std::optional<Sprite> sprite =
      image.picture.empty() ? std::nullopt : Textures::findSprite(image.picture);
  const Sprite plain{};
  const Sprite& look = sprite ? *sprite : plain;
  const Color color = placing.shaded(image.displayColor());
  if (image.fillDirection == FillDirection::radialClockwise && amount < 1.0f) {
    radialFill(batch, rect, amount, color, look);
    return;
  }
  Vec2 uvMin{0.0f}, uvMax{1.0f};
  linearFill(image.fillDirection, amount, rect, uvMin, uvMax);
  // The fill has already shortened the rect, but the slices use the whole picture, so a half-full
  // bar keeps the corners at both ends.
  if (look.cornerPx > 0.0f) {
    nineSlice(batch, rect, look, placing.pixelsPerUnit(), color);
    return;
  }
  batch.rect(rect, color, look.texture, withinSprite(look, uvMin), withinSprite(look, uvMax));
}

constexpr float kEntranceSlidePx = 24.0f;

// Within a panel that is coming up, the object fades in with it, and slides up unless it and
// everything up to the panel cover their parents (a veil only fades).
void enter(Placing& placing, const GameObject& object, const std::vector<Ref<Panel>>& entering,
           double realTimeSeconds) {
  // Stays true only while each object from this one up to and including the panel fills its
  // parent; one without a UiRect ends it.
  bool veil = true;
  for (const GameObject* o = &object; o; o = o->parent()) {
    const auto* rect = o->getBehaviour<UiRect>();
    veil = veil && rect && rect->fillParent;
    const auto panel = std::find_if(entering.begin(), entering.end(), [o](const Ref<Panel>& p) {
      return p && &p->gameObject() == o;
    });
    // The nearest entering panel decides, and the return below keeps an outer one from fading the
    // object twice.
    if (panel == entering.end()) continue;
    const float t = (*panel)->entrance(realTimeSeconds);
    // Fast at first, then slowing: t = 0.5 gives 0.875, leaving an eighth of the slide, 3 of its
    // 24 units, still to go.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    placing.opacity *= eased;
    if (!veil) placing.shiftPx.y += (1.0f - eased) * kEntranceSlidePx * placing.mapping.scale;
    return;
  }
}

// An object counts as within itself, so a pressed control shrinks along with its children.
bool isWithin(const GameObject& object, const GameObject& ancestor) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}

// Splits on newlines, then wraps words that would run past the width.
std::vector<std::string> wrapLines(const Font& font, const std::string& text, float sizePx,
                                   float widthPx) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // <= rather than <, so empty text gives one empty line and a closing newline gives an empty last
  // line.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string line;
    std::size_t word = start;
    while (word < end) {
      std::size_t next = text.find(' ', word);
      // A space found beyond the newline belongs to a later line, so the word ends at the newline.
      next = next == std::string::npos || next > end ? end : next;
      const std::string piece = text.substr(word, next - word);
      const std::string candidate = line.empty() ? piece : line + " " + piece;
      // A word too wide by itself stays whole and runs past the width, since an empty line is
      // never pushed to make room. If five letters fit, "aa bb cc" becomes "aa bb" and "cc".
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
  // The caret shows for the first half of every second.
  const bool caretVisible = std::fmod(realTimeSeconds, 1.0) < 0.5;
  const InputField* edited = ui.focusedField();
  const InputField* caretField =
      caretVisible && edited && edited->isActiveAndEnabled() ? edited : nullptr;
  // Kept after the control is let go, so its press depth can still be followed once pressedControl
  // gives nothing.
  if (Selectable* pressed = ui.pressedControl()) lastPressed_ = pressed;
  const Selectable* easing = lastPressed_.get();
  const float depth = easing ? easing->pressDepth(realTimeSeconds) : 0.0f;
  const Placing plain{mapping};
  Placing pressedPlacing = plain;
  if (depth > 0.0f) {
    const Rect r = mapping.toWindow(canvasRectOf(easing->gameObject()));
    pressedPlacing.centrePx = r.center();
    // Depth blends from the resting look to the pressed one: 0.5 gives scale 0.97 and shade 0.9.
    pressedPlacing.scale = 1.0f + (kPressedScale - 1.0f) * depth;
    pressedPlacing.shade = 1.0f + (kPressedShade - 1.0f) * depth;
  }
  const std::vector<Ref<Panel>> entering = Panel::entering(realTimeSeconds);
  ++paints_;
  now_ = realTimeSeconds;
  for (GameObject* object : ui.drawOrder()) {
    // depth is 0 when there is no such control, so testing it first keeps easing from being
    // dereferenced while null.
    const bool inPressed = depth > 0.0f && isWithin(*object, easing->gameObject());
    // A fresh copy each time, because enter multiplies and adds to it.
    Placing placing = inPressed ? pressedPlacing : plain;
    if (!entering.empty()) enter(placing, *object, entering, realTimeSeconds);
    paintObject(batch, *object, placing, caretField);
  }
  // Entries are keyed by a label's address, so those not stamped in this paint must go, or a new
  // label at the same address could inherit an old number. A label hidden for one paint starts
  // afresh.
  std::erase_if(running_, [this](const auto& entry) { return entry.second.paintedIn != paints_; });
  if (const Selectable* focus = ui.navigationFocus())
    paintFocus(batch, *focus, plain, realTimeSeconds);
}

// Over everything, so no sibling drawn later hides it. A glow breathes slowly, so the eye
// finds it without it flashing.
void UiPainter::paintFocus(SpriteBatch& batch, const Selectable& focus, const Placing& placing,
                           double realTimeSeconds) {
  const PixelRect around = placing.rect(canvasRectOf(focus.gameObject()));
  if (const auto glow = Textures::findSprite(focusLook.picture); glow && glow->cornerPx > 0.0f) {
    Color color = focusLook.color;
    // The factor swings between 0.6 and 1, once in about 1.6 seconds.
    color.a *= 0.8f + 0.2f * static_cast<float>(std::sin(realTimeSeconds * 4.0));
    nineSlice(batch, around, *glow, placing.pixelsPerUnit(), color);
    return;
  }
  // Used when the focus picture is unknown or has no corners. The rect grows by the line's width
  // on every side: 40 across with a width of 2 becomes 44.
  const float width = focusLook.widthPx * placing.pixelsPerUnit();
  PixelRect r = around;
  r.minPx -= Vec2{width};
  r.sizePx += Vec2{2.0f * width};
  batch.frame(r, focusLook.color, width);
}

// The caret follows the edited field's label, which usually lives on a child of the field.
void UiPainter::paintObject(SpriteBatch& batch, const GameObject& object, const Placing& placing,
                            const InputField* caretField) {
  const Text* caretLabel = caretField ? caretField->textLabel.get() : nullptr;
  // Behaviours are painted in the order the object holds them, so a later one covers an earlier
  // one.
  for (const auto& behaviour : object.behaviours()) {
    if (!behaviour->isActiveAndEnabled()) continue;
    if (const auto* image = dynamic_cast<const Image*>(behaviour.get())) {
      paintImage(batch, *image, placing);
    } else if (const auto* text = dynamic_cast<const Text*>(behaviour.get())) {
      paintText(batch, *text, placing, text == caretLabel);
    } else if (const auto* outline = dynamic_cast<const Outline*>(behaviour.get())) {
      const float width = outline->widthPx * placing.pixelsPerUnit();
      PixelRect r = placing.rect(canvasRectOf(object));
      r.minPx -= Vec2{width};
      r.sizePx += Vec2{2.0f * width};
      batch.frame(r, placing.shaded(outline->color), width);
    }
  }
  // A focused field whose label is missing still shows where typing goes.
  if (caretField && &caretField->gameObject() == &object && !caretLabel) {
    // In window pixels: 4 in from the left and top, 2 wide and 8 shorter than the field.
    const PixelRect r = placing.rect(canvasRectOf(object));
    batch.rect({r.minPx + Vec2{4.0f, 4.0f}, {2.0f, r.sizePx.y - 8.0f}}, {0, 0, 0, 1});
  }
}

RunningNumber::Look UiPainter::runningLook(const Text& text) {
  // Text that does not run up keeps no entry in running_.
  if (text.runUp == RunUp::none) return {.text = text.text};
  Running& running = running_[&text];
  // The stamp saves the entry from the clearing at the end of paint.
  running.paintedIn = paints_;
  return running.number.at(text.text, text.runUp, now_);
}

void UiPainter::paintText(SpriteBatch& batch, const Text& text, const Placing& placing,
                          bool withCaret) {
  if (!font_) return;
  const RunningNumber::Look look = runningLook(text);
  // A pulse swells the words about the label's middle.
  const float swell = 1.0f + kPulseGrowth * look.pulse;
  PixelRect rect = placing.rect(text.canvasRect());
  // Half the growth goes to each side: at pulse 1 a label 100 wide starts 12.5 further left and is
  // 125 wide. The rect must move before it grows.
  rect.minPx -= rect.sizePx * (swell - 1.0f) * 0.5f;
  rect.sizePx *= swell;
  // Letters and rect grow by the same factor, so a pulse hardly disturbs the wrapping.
  const float size = text.fontSize * placing.pixelsPerUnit() * swell;
  const auto lines = wrapLines(*font_, look.text, size, rect.sizePx.x);
  const float lineHeight = font_->lineHeightPx(size);
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  // A block taller than the rect is not clipped here: centred text spills over above and below,
  // bottom-aligned text above.
  float top = rect.minPx.y;
  if (text.alignment.vertical == VerticalAlign::middle)
    top += (rect.sizePx.y - blockHeight) * 0.5f;
  else if (text.alignment.vertical == VerticalAlign::bottom)
    top += rect.sizePx.y - blockHeight;
  const Color color = placing.shaded(text.displayColor());
  auto lineStart = [&](float width) {
    if (text.alignment.horizontal == HorizontalAlign::center)
      return rect.minPx.x + (rect.sizePx.x - width) * 0.5f;
    if (text.alignment.horizontal == HorizontalAlign::right)
      return rect.minPx.x + rect.sizePx.x - width;
    return rect.minPx.x;
  };
  if (look.pulse > 0.0f && !lines.empty()) {
    // The glow takes the first line's width but the height of the whole block.
    const float width = font_->measurePx(lines.front(), size);
    paintGlow(batch, {{lineStart(width), top}, {width, blockHeight}}, color.a * look.pulse,
              placing.pixelsPerUnit());
  }
  Color shadow = placing.shaded(text.shadow);
  // shaded brings in only the panel's fade, so the text's own alpha is multiplied in to make the
  // shadow fade with its words.
  shadow.a *= text.displayColor().a;
  const Vec2 shadowOffset{size * kShadowReach};
  // Overwritten for each line, so the caret ends up after the last one.
  float caretX = rect.minPx.x, caretTop = top;
  for (const std::string& line : lines) {
    const float width = font_->measurePx(line, size);
    const float x = lineStart(width);
    const Vec2 baseline{x, top + font_->ascentPx(size)};
    if (shadow.a > 0.0f) batch.text(*font_, line, baseline + shadowOffset, size, shadow);
    batch.text(*font_, line, baseline, size, color);
    caretX = x + width;
    caretTop = top;
    top += lineHeight;
  }
  // The caret is 8% of the text size wide but at least one pixel, so small text still shows it.
  if (withCaret)
    batch.rect({{caretX + 1.0f, caretTop}, {std::max(1.0f, size * 0.08f), lineHeight}}, color);
}

// Around the words, the focus's glow in its own colour.
void UiPainter::paintGlow(SpriteBatch& batch, PixelRect around, float opacity,
                          float pixelsPerUnit) const {
  const auto glow = Textures::findSprite(focusLook.picture);
  // Without a picture that has corners the pulse shows only as swelling.
  if (!glow || glow->cornerPx <= 0.0f) return;
  nineSlice(batch, around, *glow, pixelsPerUnit, {1.0f, 1.0f, 1.0f, kGlowOpacity * opacity});
}

}  // namespace plat

// What a UI element shows: text labels and images. Graphics carry their look
// only; the renderer draws them in the UI system's draw order.
#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/ui/running_number.h"
#include "platform/ui/ui_rect.h"

namespace plat {

class Graphic : public Behaviour {
 public:
  Color color;
  // Whether the pointer hits it; a hit graphic that belongs to no control blocks what is below.
  bool raycastTarget = true;

  // The colour to draw: `color` tinted by the state of the control that targets it.
  Color displayColor() const;
  Color tint() const { return tint_; }
  void setTint(Color tint) { tint_ = tint; }
  Rect canvasRect() const;

 private:
  Color tint_;
};

enum class HorizontalAlign { left, center, right };
enum class VerticalAlign { top, middle, bottom };

struct TextAlignment {
  HorizontalAlign horizontal = HorizontalAlign::center;
  VerticalAlign vertical = VerticalAlign::middle;
};

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }  // labels let the pointer through unless asked
  std::string text;
  float fontSize = 24.0f;  // reference pixels
  TextAlignment alignment;
  // How a number in the text is drawn when it grows (running_number.h); the text itself
  // always holds the final number.
  RunUp runUp = RunUp::none;
  // Drawn a little below and right of the letters, so words over the game read on snow as on
  // grass; alpha 0: none.
  Color shadow{0.0f, 0.0f, 0.0f, 0.0f};
};

enum class FillDirection { leftToRight, rightToLeft, topToBottom, bottomToTop, radialClockwise };

class Image : public Graphic {
 public:
  std::string picture;  // texture name; empty draws a plain rect of `color`
  FillDirection fillDirection = FillDirection::leftToRight;

  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace plat

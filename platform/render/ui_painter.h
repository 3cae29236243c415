// Draws the UI model over the scene: images (picture, colour, fill amount),
// text labels, outlines and the caret of the focused input field, in the UI
// system's draw order, with the reference canvas fitted to the target; then
// a frame around the control that has the key focus.
#pragma once

#include "platform/render/font.h"
#include "platform/render/sprite_batch.h"

namespace plat {

class UiSystem;
class Selectable;
class Image;
class Text;
class Outline;
class InputField;
class GameObject;
struct CanvasMapping;

class UiPainter {
 public:
  // font may be null: text is then left out.
  explicit UiPainter(const Font* font) : font_(font) {}

  struct FocusLook {
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float widthPx = 5.0f;  // reference pixels, outside the control's rect
  };
  FocusLook focusLook;

  void paint(SpriteBatch& batch, const UiSystem& ui, Vec2 targetSizePx, double realTimeSeconds);

 private:
  // caretField: the field whose caret shows now, or nullptr.
  void paintObject(SpriteBatch& batch, const GameObject& object, const CanvasMapping& mapping,
                   const InputField* caretField);
  void paintFocus(SpriteBatch& batch, const Selectable& focus, const CanvasMapping& mapping);
  void paintText(SpriteBatch& batch, const Text& text, const CanvasMapping& mapping,
                 bool withCaret);

  const Font* font_;
};

}  // namespace plat

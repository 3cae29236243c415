// Draws the UI model over the scene: images (picture, colour, fill amount),
// text labels, outlines and the caret of the focused input field, in the UI
// system's draw order, with the reference canvas fitted to the target; then
// a glow (or a frame) around the control that has the key focus. Pictures are
// sprites (texture.h): atlas regions, nine-sliced where they say so. A pressed
// control and what it holds shrink and darken a little while it is down. A label flagged to
// run up is drawn counting to its number, then pulses with a glow.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/core/ref.h"
#include "platform/render/font.h"
#include "platform/render/sprite_batch.h"
#include "platform/ui/running_number.h"
#include "platform/ui/selectable.h"

namespace plat {

class UiSystem;
class Image;
class Text;
class Outline;
class InputField;
class GameObject;
struct CanvasMapping;
struct Placing;

class UiPainter {
 public:
  // font may be null: text is then left out.
  explicit UiPainter(const Font* font) : font_(font) {}

  struct FocusLook {
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    // A nine-sliced sprite drawn around the control; while no such sprite exists, a frame.
    std::string picture = "focus-glow";
    float widthPx = 5.0f;  // the frame's, in reference pixels, outside the control's rect
  };
  FocusLook focusLook;

  void paint(SpriteBatch& batch, const UiSystem& ui, Vec2 targetSizePx, double realTimeSeconds);

 private:
  // caretField: the field whose caret shows now, or nullptr.
  void paintObject(SpriteBatch& batch, const GameObject& object, const Placing& placing,
                   const InputField* caretField);
  void paintFocus(SpriteBatch& batch, const Selectable& focus, const Placing& placing,
                  double realTimeSeconds);
  void paintText(SpriteBatch& batch, const Text& text, const Placing& placing, bool withCaret);
  RunningNumber::Look runningLook(const Text& text);
  void paintGlow(SpriteBatch& batch, PixelRect around, float opacity, float pixelsPerUnit) const;

  struct Running {
    RunningNumber number;
    std::uint64_t paintedIn = 0;
  };

  const Font* font_;
  // The labels that run up, kept while they are drawn: one out of sight for a frame starts
  // afresh when it comes back.
  std::unordered_map<const Text*, Running> running_;
  std::uint64_t paints_ = 0;
  double now_ = 0.0;
  // The control last held down, so its look eases back up after the release.
  Ref<Selectable> lastPressed_;
};

}  // namespace plat

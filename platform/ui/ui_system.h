// The UI's frame system: takes pointer, key and text events from the window
// backend (or a test), applies them in the frame's input step, hit-tests the
// pointer against the UI trees, and runs clicks there.
#pragma once

#include <string>
#include <vector>

#include "platform/core/runtime.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/input_state.h"
#include "platform/ui/selectable.h"

namespace plat {

class UiSystem : public FrameSystem {
 public:
  // Joins the runtime's frame (and must not outlive it); the last one made is the current one.
  explicit UiSystem(Runtime& runtime);
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;
  ~UiSystem() override;
  static UiSystem& current();
  static bool hasCurrent();

  // Events, queued in order and applied by the next input step. Pointer
  // positions are in window pixels.
  void pointerMove(Vec2 windowPx);
  void pointerPress(Vec2 windowPx);
  void pointerRelease(Vec2 windowPx);
  void keyPress(Key key);
  void keyRelease(Key key);
  void textInput(std::string utf8);

  void setWindowSize(Vec2 windowSizePx);
  Vec2 windowSize() const { return windowSizePx_; }
  const CanvasMapping& mapping() const { return mapping_; }

  const InputState& input() const { return input_; }
  // The control a press at canvasPoint would reach, or nullptr.
  Selectable* hitTest(Vec2 canvasPoint) const;
  // Active objects of every UI tree, back to front: canvases by sort order,
  // each tree in hierarchy pre-order. Nested canvases draw within their parent's tree.
  std::vector<GameObject*> drawOrder() const;
  Selectable* pressedControl() const { return pressed_.get(); }
  InputField* focusedField() const;
  // nullptr takes focus away (ending the edit of the field that had it).
  void focus(InputField* field);

  void pollInput() override;

 private:
  struct InputEvent {
    enum class Kind { move, press, release, keyPress, keyRelease, text } kind = Kind::move;
    Vec2 px{0.0f};
    Key key = Key::space;
    std::string text;
  };
  void enqueue(InputEvent::Kind kind, Vec2 px, Key key = Key::space, std::string text = {});
  void apply(const InputEvent& e);
  void movePointer(Vec2 windowPx);
  void drag();
  void press();
  void release();
  void pressKey(Key key);

  Runtime& runtime_;
  Vec2 windowSizePx_ = kReferenceCanvasSize;
  CanvasMapping mapping_;
  InputState input_;
  std::vector<InputEvent> queue_;
  Ref<Selectable> pressed_;
  Ref<InputField> focused_;
};

}  // namespace plat

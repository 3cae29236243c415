// The UI's frame system: takes pointer, touch, key and text events from the
// window backend (or a test), applies them in the frame's input step,
// hit-tests the primary pointer against the UI trees, and runs clicks there;
// arrows, Enter and Escape move and press the key focus (key_navigation.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/runtime.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/input_state.h"
#include "platform/ui/key_navigation.h"
#include "platform/ui/selectable.h"

namespace plat {

class UiSystem : public FrameSystem {
 public:
  // Joins the runtime's frame (and must not outlive it); the last one made is the runtime's UI
  // service.
  explicit UiSystem(Runtime& runtime);
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;
  ~UiSystem() override;
  // The runtime's UI system, or nullptr when none.
  static UiSystem* of(const Runtime& runtime);

  // Events, queued in order and applied by the next input step. Positions
  // are in window pixels. The pointer events are the mouse's.
  void pointerMove(Vec2 windowPx);
  void pointerPress(Vec2 windowPx);
  void pointerRelease(Vec2 windowPx);
  // A finger that goes down while the primary pointer is free becomes the
  // primary pointer until it is lifted; the others are touch points only.
  void touchDown(TouchId id, Vec2 windowPx);
  void touchMove(TouchId id, Vec2 windowPx);
  void touchUp(TouchId id, Vec2 windowPx);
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
  // Where typing goes: the field being edited, else a field the key focus is on (typing
  // there starts its edit, as a press on it does).
  InputField* typingTarget() const;
  // The control the keys would press, while the key focus shows.
  Selectable* navigationFocus() const;
  // Where the key focus starts, e.g. a menu's main button.
  void setNavigationFocus(Selectable* control) { navigation_.setFocus(control); }

  void pollInput() override;

 private:
  struct InputEvent {
    enum class Kind { mouse, touch, keyPress, keyRelease, text } kind = Kind::mouse;
    TouchPhase phase = TouchPhase::moved;
    TouchId touch = kMouseTouchId;
    Vec2 px{0.0f};
    Key key = Key::space;
    std::string text;
  };
  InputEvent& enqueue(InputEvent::Kind kind);
  void enqueuePoint(InputEvent::Kind kind, TouchId id, TouchPhase phase, Vec2 windowPx);
  void apply(const InputEvent& e);
  bool leadsPointer(TouchId id, TouchPhase phase);
  void primaryPointer(TouchPhase phase, Vec2 windowPx);
  void movePointer(Vec2 windowPx);
  void drag();
  void press();
  void release();
  void pressKey(Key key);
  void pressByKey(Selectable& control);

  Runtime& runtime_;
  Vec2 windowSizePx_ = kReferenceCanvasSize;
  CanvasMapping mapping_;
  InputState input_;
  std::vector<InputEvent> queue_;
  std::optional<TouchId> primaryTouch_;
  Ref<Selectable> pressed_;
  Ref<InputField> focused_;
  KeyNavigation navigation_;
};

}  // namespace plat

// The player's pointer, touches and keys as the game reads them during a
// frame: the primary pointer (mouse button or first touch), every touch point
// by id, and a table of named keys, each with went-down / held / went-up
// flags that last for one frame.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace plat {

enum class Key { left, right, up, down, w, a, s, d, space, escape, enter, backspace, f11, f12 };
inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::f12) + 1;

// Names as scripts and settings write them: "left", "w", "space", "escape", "f11"...
std::string_view keyName(Key key);
// "back" reads as escape (the phone's back button arrives as escape).
std::optional<Key> keyFromName(std::string_view name);

struct PressState {
  bool wentDown = false;  // this frame
  bool held = false;
  bool wentUp = false;  // this frame
};

using TouchId = std::int64_t;
// The mouse, while its button is down, is a touch point too, so whatever
// follows fingers follows the mouse the same way.
inline constexpr TouchId kMouseTouchId = std::numeric_limits<TouchId>::min();

enum class TouchPhase { down, moved, up };

struct TouchPoint {
  TouchId id = 0;
  Vec2 windowPx{0.0f};
  Vec2 canvas{0.0f};
  PressState state;
};

class InputState {
 public:
  bool pointerWentDown() const { return pointer_.wentDown; }
  bool pointerHeld() const { return pointer_.held; }
  bool pointerReleased() const { return pointer_.wentUp; }
  Vec2 pointerWindowPx() const { return pointerPx_; }
  Vec2 pointerCanvas() const { return pointerCanvas_; }

  // Touch points held now or lifted this frame, in the order they went down.
  const std::vector<TouchPoint>& touches() const { return touches_; }
  const TouchPoint* touch(TouchId id) const;

  bool keyDown(Key key) const { return keys_[index(key)].wentDown; }
  bool keyHeld(Key key) const { return keys_[index(key)].held; }
  bool keyUp(Key key) const { return keys_[index(key)].wentUp; }

 private:
  friend class UiSystem;
  static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
  void beginFrame();
  void movePointer(Vec2 windowPx, Vec2 canvasPoint);
  void setPointerHeld(bool held);
  // Downs of a point already held, and moves and ups of one not held, change nothing.
  void touch(TouchId id, TouchPhase phase, Vec2 windowPx, Vec2 canvasPoint);
  TouchPoint* findTouch(TouchId id);
  // False for a repeat of a key already held.
  bool setKeyHeld(Key key, bool held);

  PressState pointer_;
  Vec2 pointerPx_{0.0f};
  Vec2 pointerCanvas_{0.0f};
  std::vector<TouchPoint> touches_;
  std::array<PressState, kKeyCount> keys_{};
};

}  // namespace plat

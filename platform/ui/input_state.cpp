/*
 * Turns pointer, touch and key events into held states with one-frame flags. beginFrame wipes the
 * previous flags, so it has to run before a frame's events are fed in.
 */
#include "platform/ui/input_state.h"

#include <algorithm>
#include <utility>

namespace plat {
namespace {

// Indexed by the value of Key, so the order must match the enum.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "left", "right", "up",     "down",  "w",         "a",   "s",
    "d",    "space", "escape", "enter", "backspace", "f11", "f12"};

void press(PressState& state, bool held) {
  // Flags are set but not cleared here: a press and release within one frame leave both true.
  if (held && !state.held) state.wentDown = true;
  if (!held && state.held) state.wentUp = true;
  state.held = held;
}

}  // namespace

std::string_view keyName(Key key) {
  return kKeyNames[static_cast<std::size_t>(key)];
}

std::optional<Key> keyFromName(std::string_view name) {
  if (name == "back") return Key::escape;
  for (std::size_t i = 0; i < kKeyCount; ++i)
    if (kKeyNames[i] == name) return static_cast<Key>(i);
  return std::nullopt;
}

void InputState::beginFrame() {
  pointer_.wentDown = pointer_.wentUp = false;
  // A lifted point stays until this call, so its wentUp can be read during the frame it was lifted
  // in.
  std::erase_if(touches_, [](const TouchPoint& t) { return !t.state.held; });
  for (TouchPoint& t : touches_) t.state.wentDown = t.state.wentUp = false;
  for (PressState& k : keys_) k.wentDown = k.wentUp = false;
}

void InputState::movePointer(Vec2 windowPx, Vec2 canvasPoint) {
  pointerPx_ = windowPx;
  pointerCanvas_ = canvasPoint;
}

void InputState::setPointerHeld(bool held) {
  press(pointer_, held);
}

const TouchPoint* InputState::touch(TouchId id) const {
  const auto found = std::ranges::find(touches_, id, &TouchPoint::id);
  return found == touches_.end() ? nullptr : &*found;
}

TouchPoint* InputState::findTouch(TouchId id) {
  return const_cast<TouchPoint*>(std::as_const(*this).touch(id));
}

void InputState::touch(TouchId id, TouchPhase phase, Vec2 windowPx, Vec2 canvasPoint) {
  TouchPoint* point = findTouch(id);
  const bool held = point && point->state.held;
  // A finger lifted and put down again under the same id within a frame passes this test and
  // reuses its entry.
  if (phase == TouchPhase::down ? held : !held) return;
  if (!point) {
    point = &touches_.emplace_back();
    point->id = id;
  }
  point->windowPx = windowPx;
  point->canvas = canvasPoint;
  if (phase != TouchPhase::moved) press(point->state, phase == TouchPhase::down);
}

bool InputState::setKeyHeld(Key key, bool held) {
  PressState& k = keys_[index(key)];
  // Taken before press overwrites held.
  const bool changed = k.held != held;
  press(k, held);
  return changed;
}

}  // namespace plat

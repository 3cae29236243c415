#include "platform/ui/input_state.h"

namespace plat {
namespace {

constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "left", "right", "up",     "down",  "w",         "a",   "s",
    "d",    "space", "escape", "enter", "backspace", "f11", "f12"};

void press(PressState& state, bool held) {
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
  for (PressState& k : keys_) k.wentDown = k.wentUp = false;
}

void InputState::movePointer(Vec2 windowPx, Vec2 canvasPoint) {
  pointerPx_ = windowPx;
  pointerCanvas_ = canvasPoint;
}

void InputState::setPointerHeld(bool held) {
  press(pointer_, held);
}

bool InputState::setKeyHeld(Key key, bool held) {
  PressState& k = keys_[index(key)];
  const bool changed = k.held != held;
  press(k, held);
  return changed;
}

}  // namespace plat

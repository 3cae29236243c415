/*
 * Turns a control's interactable and pressed state into a tint for its graphic and an eased press
 * depth worked out on demand from the time of the last press change.
 */
#include "platform/ui/selectable.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/ui/modal.h"

namespace plat {

void Selectable::setInteractable(bool interactable) {
  interactable_ = interactable;
  if (!interactable) pressed_ = false;
  refreshLook();
}

bool Selectable::acceptsPointer() const {
  return isActiveAndEnabled() && interactable_ && Modal::letsThrough(gameObject());
}

Color Selectable::lookColor() const {
  // Disabled wins over pressed.
  if (!interactable_) return look.disabled;
  return pressed_ ? look.pressed : look.normal;
}

void Selectable::onDisable() {
  // Otherwise a control disabled while held would still be pressed when enabled again.
  setPressed(false);
}

float Selectable::pressDepth(double realTimeSeconds) const {
  const double t = std::clamp((realTimeSeconds - pressChangedAtS_) / kPressSeconds, 0.0, 1.0);
  const float eased = static_cast<float>(1.0 - (1.0 - t) * (1.0 - t));
  const float target = pressed_ ? 1.0f : 0.0f;
  return depthAtChange_ + (target - depthAtChange_) * eased;
}

void Selectable::setPressed(bool pressed) {
  if (pressed != pressed_) {
    const double now = gameObject().runtime().time().realTime;
    // Read before pressed_ and the time change, as pressDepth uses both: a full press released
    // after 0.04 s rises from 0.75, without a jump.
    depthAtChange_ = pressDepth(now);
    pressChangedAtS_ = now;
  }
  pressed_ = pressed;
  refreshLook();
}

void Selectable::refreshLook() {
  Graphic* target = targetGraphic ? targetGraphic.get() : gameObject().getBehaviour<Graphic>();
  if (target) target->setTint(lookColor());
}

}  // namespace plat

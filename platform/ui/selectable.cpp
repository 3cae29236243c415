#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"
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
  if (!interactable_) return look.disabled;
  return pressed_ ? look.pressed : look.normal;
}

void Selectable::onDisable() {
  setPressed(false);
}

void Selectable::setPressed(bool pressed) {
  pressed_ = pressed;
  refreshLook();
}

void Selectable::refreshLook() {
  Graphic* target = targetGraphic ? targetGraphic.get() : gameObject().getBehaviour<Graphic>();
  if (target) target->setTint(lookColor());
}

}  // namespace plat

/*
 * While the pointer is held, each frame turns its movement since the last frame into a turn about
 * the target.
 */
#include "menu/orbitcamera.h"

#include "platform/core/field_refs.h"
#include "platform/ui/ui_system.h"

void orbitcamera::update() {
  const plat::UiSystem* ui = plat::UiSystem::of(gameObject().runtime());
  if (!cam || !target || !ui) return;
  const plat::InputState& input = ui->input();
  const plat::Vec2 px = input.pointerWindowPx();
  const plat::Vec3 viewport = cam->screenToViewportPoint(plat::Vec3{px.x, px.y, 0.0f});
  plat::Transform& camera = cam->transform();
  // Starting from the press point makes the turn of the first held frame zero.
  if (input.pointerWentDown()) {
    previousposition = viewport;
    campreviousposition = camera.position();
  }
  if (!input.pointerHeld()) return;
  // The order matters: back to the target, turn, then step out along the turned axes. Dragging
  // from 0.50 to 0.75 turns (0.50 - 0.75) * -100 = 25 degrees.
  camera.setPosition(target->transform().position());
  camera.rotate(plat::kUp, (previousposition.x - viewport.x) * degreesPerScreenWidth,
                plat::Space::world);
  camera.translate(orbitOffset, plat::Space::self);
  previousposition = viewport;
}

void orbitcamera::registerFields() {
  using self = orbitcamera;
  plat::FieldRefs::addObjects<self>("cam", &self::cam, "target", &self::target);
}

/*
 * Each update turns the UI system's touch points into held buttons and wheel drags on the
 * runtime's DrivingControls, then shows the outcome in button opacity and knob position. The
 * groups are switched to the current mode before touches are read, so a button or wheel hidden
 * with its group is let go in the same update. Fingers are matched to controls in canvas
 * coordinates, while the wheel drag itself runs in window pixels.
 */
#include "platform/vehicle/on_screen_controls.h"

#include <algorithm>
#include <cmath>

#include "platform/core/runtime.h"
#include "platform/ui/ui_system.h"

namespace plat {
namespace {

// The layout is read only while something touches the screen.
bool heldOver(const InputState& input, const GameObject& object) {
  if (input.touches().empty() || !object.activeInHierarchy()) return false;
  const Rect rect = canvasRectOf(object);
  return std::ranges::any_of(
      input.touches(), [&](const auto& t) { return t.state.held && rect.contains(t.canvas); });
}

}  // namespace

void OnScreenControls::switchMode() {
  const bool wheelMode = DrivingControls::mode() == ControlMode::steeringWheel;
  DrivingControls::setMode(wheelMode ? ControlMode::touchButtons : ControlMode::steeringWheel);
}

DrivingControls& OnScreenControls::controls() const {
  return DrivingControls::of(gameObject().runtime());
}

// No update follows to release a held button, so everything is let go here.
void OnScreenControls::onDisable() {
  controls().reset();
}

void OnScreenControls::update() {
  DrivingControls& controls = this->controls();
  // Unscaled, so a changed time scale does not slow the wheel's return to centre.
  controls.advance(static_cast<float>(Time::unscaledDeltaTime()));
  const bool wheelMode = DrivingControls::mode() == ControlMode::steeringWheel;
  if (buttonGroup) buttonGroup->setActive(!wheelMode);
  if (wheelGroup) wheelGroup->setActive(wheelMode);
  if (modeLabel) modeLabel->text = wheelMode ? "Buttons" : "Wheel";
  const UiSystem* ui = UiSystem::of(gameObject().runtime());
  if (!ui) return;
  const InputState& input = ui->input();
  press(controls, input);
  steer(controls, input);
  placeKnob(controls.wheelAngleDeg());
}

void OnScreenControls::press(DrivingControls& controls, const InputState& input) {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    Image* image = buttons[i].get();
    if (!image) continue;
    const bool held = heldOver(input, image->gameObject());
    // The index is the enum value, so the array order must match TouchButton.
    controls.setButtonHeld(static_cast<TouchButton>(i), held);
    image->color.a = held ? 1.0f : 0.6f;
  }
}

void OnScreenControls::steer(DrivingControls& controls, const InputState& input) {
  if (!wheel) return;
  const bool shown = wheel->gameObject().activeInHierarchy();
  // wheelTouch_ counts only while the wheel is held; otherwise it may name an old finger.
  const TouchPoint* grip = controls.wheelHeld() ? input.touch(wheelTouch_) : nullptr;
  if (shown && grip && grip->state.held) {
    controls.dragWheel(grip->windowPx);
    return;
  }
  // Reached when the gripping finger is up or gone, or the wheel is hidden; another finger may
  // take hold in this same update.
  if (controls.wheelHeld()) controls.endWheelDrag();
  if (shown) takeHold(controls, input);
}

void OnScreenControls::takeHold(DrivingControls& controls, const InputState& input) {
  if (input.touches().empty()) return;
  const Rect rect = canvasRectOf(wheel->gameObject());
  for (const TouchPoint& t : input.touches()) {
    // Only a new touch that is still down takes hold, so a finger sliding onto the wheel does not
    // grab it.
    if (!t.state.wentDown || !t.state.held || !rect.contains(t.canvas)) continue;
    // update returns early without a UI system, so this pointer is not null here.
    const CanvasMapping& mapping = UiSystem::of(gameObject().runtime())->mapping();
    controls.beginWheelDrag(t.windowPx, mapping.toWindow(rect.center()));
    wheelTouch_ = t.id;
    return;
  }
}

void OnScreenControls::placeKnob(float angleDeg) {
  if (!wheelKnob || !wheel || !wheel->gameObject().activeInHierarchy()) return;
  const float a = glm::radians(angleDeg);
  const Vec2 size = canvasRectOf(wheel->gameObject()).size;
  // Angle 0 is the top and positive turns clockwise, as y runs down: a 200 px wheel at 90 degrees
  // puts the knob at (176, 100).
  const Vec2 centre = size * 0.5f + Vec2{std::sin(a), -std::cos(a)} * (size.x * 0.38f);
  wheelKnob->place(centre, wheelKnob->size);
}

}  // namespace plat

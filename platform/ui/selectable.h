// Controls the pointer can use: the interactable switch, the pressed look, and
// the hooks through which the UI system hands them pointer presses and clicks.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/graphic.h"

namespace plat {

// Tints applied to the target graphic in each state.
struct SelectableLook {
  Color normal{1.0f, 1.0f, 1.0f, 1.0f};
  Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Behaviour {
 public:
  SelectableLook look;
  Ref<Graphic> targetGraphic;  // empty: the graphic on the same object

  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable);
  bool isPressed() const { return pressed_; }
  // How far down the pressed look has gone, from 0 (up) to 1 (held), easing both ways over
  // kPressSeconds of real time; drawing only, the press itself takes effect at once.
  float pressDepth(double realTimeSeconds) const;
  static constexpr double kPressSeconds = 0.08;
  Color lookColor() const;
  // Active, enabled, interactable and not held behind a modal dialog: what a player could
  // press now.
  bool acceptsPointer() const;
  // Clicks as the player would: nothing happens unless the control accepts the pointer.
  void click() {
    if (acceptsPointer()) pointerClick();
  }

 protected:
  void onEnable() override { refreshLook(); }
  void onDisable() override;

  virtual void pointerDown(Vec2 /*canvasPoint*/) {}
  virtual void pointerDrag(Vec2 /*canvasPoint*/) {}
  // A press and a release over this control.
  virtual void pointerClick() {}

 private:
  friend class UiSystem;
  void setPressed(bool pressed);
  void refreshLook();

  bool interactable_ = true;
  bool pressed_ = false;
  double pressChangedAtS_ = -1.0e9;
  float depthAtChange_ = 0.0f;
};

}  // namespace plat

// The on-screen driving controls as UI: four touch buttons or a steering
// wheel, whichever mode the driving controls are in. Each button is held by
// any finger (or the mouse) over it, so one thumb can hold the gas while the
// other steers; the wheel follows the finger that took hold of it.
#pragma once

#include <array>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_state.h"
#include "platform/ui/ui_rect.h"
#include "platform/vehicle/driving_controls.h"

namespace plat {

class OnScreenControls : public Behaviour {
 public:
  std::array<Ref<Image>, 4> buttons;  // in TouchButton order
  Ref<GameObject> buttonGroup;
  Ref<GameObject> wheelGroup;
  Ref<Image> wheel;
  Ref<UiRect> wheelKnob;
  Ref<Text> modeLabel;  // names the mode a press switches to

  void switchMode();

 protected:
  void onDisable() override;
  void update() override;

 private:
  DrivingControls& controls() const;
  void press(DrivingControls& controls, const InputState& input);
  void steer(DrivingControls& controls, const InputState& input);
  void takeHold(DrivingControls& controls, const InputState& input);
  void placeKnob(float angleDeg);

  TouchId wheelTouch_ = 0;
};

}  // namespace plat

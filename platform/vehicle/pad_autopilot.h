// The part every autopilot shares: it drives the player's vehicle through the
// gamepad axes of the driving controls, as a player would, behind a script's
// `autopilot on | off`. Scenes derive the steering toward their own route.
#pragma once

#include "platform/automation/autopilot.h"
#include "platform/core/behaviour.h"

namespace plat {

class PadAutopilot : public Behaviour, public automation::Autopilot {
 public:
  void setAutopilot(bool on) override;
  bool driving() const { return on_; }

 protected:
  struct PadCommand {
    float throttle = 0.0f, brake = 0.0f, steer = 0.0f;
  };
  void onDisable() override;
  // Writes the command to the pad axes; the empty command lets every pedal and the wheel go.
  void apply(const PadCommand& command);

  bool on_ = false;
  double stuckFor_ = 0.0;
  double reversingFor_ = 0.0;
};

}  // namespace plat

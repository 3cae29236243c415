// The hook behind a script's `autopilot on | off`. A behaviour that can drive
// the player's vehicle along its route through its real controls implements
// this interface as well; being live in the scene is its registration. The
// command switches the first active, enabled one the runtime holds.
#pragma once

#include "platform/core/runtime.h"

namespace plat::automation {

class Autopilot {
 public:
  virtual ~Autopilot() = default;
  // On: drives from the next frame on; off: the player's controls take over again.
  virtual void setAutopilot(bool on) = 0;
};

// nullptr when no active, enabled behaviour implements Autopilot.
inline Autopilot* findAutopilot(const Runtime& runtime) {
  return runtime.findObjectOfType<Autopilot>();
}

}  // namespace plat::automation

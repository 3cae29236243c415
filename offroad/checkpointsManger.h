// A checkpoint gate: passing it pays 100 coins, makes it the respawn point,
// turns the route arrow to the next target and removes the gate.
#pragma once

#include "platform/core/behaviour.h"

class checkpointsManger : public plat::Behaviour {
 protected:
  void onTriggerEnter(plat::GameObject& other) override;

 private:
  int checkcoins = 0;
};

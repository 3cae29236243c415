// A race checkpoint: the player passing it moves the respawn point here,
// upright and facing the way the checkpoint faces, and the checkpoint goes.
#pragma once

#include "platform/core/behaviour.h"

class racecheckpoints : public plat::Behaviour {
 protected:
  void onTriggerEnter(plat::GameObject& other) override;
};

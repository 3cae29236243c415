// A camera trigger volume: it recognises the player's vehicle and, by design,
// does nothing with it; levels place it where a camera cue may go later.
#pragma once

#include "platform/core/behaviour.h"

class camrotatecollider : public plat::Behaviour {
 protected:
  void onTriggerEnter(plat::GameObject& other) override;
};

// A trigger volume that holds the player's vehicle where it enters, for good.
#pragma once

#include "platform/core/behaviour.h"

class cardrag : public plat::Behaviour {
 protected:
  void onTriggerEnter(plat::GameObject& other) override;
};

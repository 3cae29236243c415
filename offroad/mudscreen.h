// A mud patch: while the player's vehicle is inside, it drags at 1.5, its mud
// sprays play and the mud overlays fade in; leaving undoes all of it.
#pragma once

#include "platform/core/behaviour.h"

class mudscreen : public plat::Behaviour {
 protected:
  void onTriggerEnter(plat::GameObject& other) override;
  void onTriggerExit(plat::GameObject& other) override;

 private:
  plat::Sequence mudactive();
  plat::Sequence mudInActive();
};

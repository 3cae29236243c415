// A water crossing: while the player's vehicle is inside, it drags at 1.5, its
// water splashes show and the water overlays fade in; leaving undoes all of it.
#pragma once

#include "platform/core/behaviour.h"

class waterscreen : public plat::Behaviour {
 protected:
  void onTriggerEnter(plat::GameObject& other) override;
  void onTriggerExit(plat::GameObject& other) override;

 private:
  plat::Sequence wateractive();
  plat::Sequence waterInActive();
};

// A race water crossing: while the player drives through, the screen's two
// water overlays fade in and the vehicle's first four water sprays show;
// leaving fades the overlays out and hides the sprays. The drag is untouched.
#pragma once

#include "platform/core/behaviour.h"

class racewaterscreentrigger : public plat::Behaviour {
 protected:
  void onTriggerEnter(plat::GameObject& other) override;
  void onTriggerExit(plat::GameObject& other) override;

 private:
  plat::Sequence wateractive();
  plat::Sequence waterInActive();
};

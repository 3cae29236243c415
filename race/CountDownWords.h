// The countdown screen's big word: "Get ready!" when the screen shows, then
// "3", "2", "1" and "GO!" as the race controller's voices say them. Scaled
// waits, so a pause holds the words as it holds the voices.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/graphic.h"

class CountDownWords : public plat::Behaviour {
 public:
  plat::Ref<plat::Text> label;

 protected:
  void onEnable() override;

 private:
  plat::Sequence words();
};

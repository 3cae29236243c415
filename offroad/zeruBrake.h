// The brake point of the menu's hero-vehicle cut-scene: the vehicle that
// reaches it is braked and its computer driver switched off; seven seconds
// later, or at once by the skip button, the cut-scene ends in the garage.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"

class zeruBrake : public plat::Behaviour {
 public:
  static constexpr double endDelaySeconds = 7.0;
  static constexpr float brakeDrag = 2.0f;

  // Scene data.
  plat::Ref<plat::GameObject> cutscene;
  plat::Ref<plat::GameObject> cam;
  plat::Ref<plat::GameObject> cude;
  plat::Ref<plat::GameObject> mainCam;

  void skipBtnFunc();

  static void registerOperations();

 protected:
  void onTriggerEnter(plat::GameObject& other) override;

 private:
  plat::Sequence end();
};

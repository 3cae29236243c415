// The notice over every scene while the progress store cannot save (a full disk, a
// folder that refuses writes): the progress stays in memory and goes to the save as soon
// as a commit succeeds again, and the notice goes with it.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

class SaveFailedNotice : public plat::Behaviour {
 public:
  // Scene data: the notice, hidden while saving works.
  plat::Ref<plat::GameObject> notice;

 protected:
  void update() override;
};

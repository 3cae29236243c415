// The best time of each level or track played, on its button of the level
// panel, read from the best runs' records each time the panel opens.
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/graphic.h"

class LevelBestTimes : public plat::Behaviour {
 public:
  std::string mode = "offroad";
  std::vector<plat::Ref<plat::Text>> bestTimeLabels;  // by level or track

 protected:
  void onEnable() override;
};

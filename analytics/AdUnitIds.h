// The release ad unit identifiers the analytics manager reports, asked of
// whoever holds them at the moment of reporting. The ad manager, one layer
// up, implements it, so analytics/ never includes ads/.
#pragma once

#include <string>

class AdUnitIds {
 public:
  enum class Unit {
    admobBanner,
    admobInter,
    admobReward,
    admobAppOpen,
    applovinBanner,
    applovinInter,
    applovinReward,
    applovinMrec
  };
  virtual ~AdUnitIds() = default;
  virtual std::string adUnitId(Unit unit) const = 0;
};

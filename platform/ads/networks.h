// The two ad networks the game talks to. The application installs the
// simulated networks, tests install scripted ones; until something is
// installed, networks that never answer stand in, so nothing ever loads.
#pragma once

#include "platform/ads/admob.h"
#include "platform/ads/applovin.h"

namespace plat::ads {

class Networks {
 public:
  // Not owned; nullptr puts the stand-in back. Main thread only.
  static void use(admob::Network* admob, applovin::Network* applovin);
  static admob::Network& admob();
  static applovin::Network& applovin();
};

}  // namespace plat::ads

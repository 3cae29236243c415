// The two ad networks the game talks to: services of the current runtime.
// The application provides the simulated networks, tests scripted ones
// (`services().provide<admob::Network>` and `<applovin::Network>`); until
// something is provided, networks that never answer stand in, so nothing loads.
#pragma once

#include "platform/ads/admob.h"
#include "platform/ads/applovin.h"
#include "platform/core/runtime.h"

namespace plat::ads {

class Networks {
 public:
  // Both provided to `runtime`, not owned; main thread only.
  static void provide(Runtime& runtime, admob::Network& admob, applovin::Network& applovin);
  static void withdraw(Runtime& runtime, admob::Network& admob, applovin::Network& applovin);
  static admob::Network& admob();
  static applovin::Network& applovin();
};

}  // namespace plat::ads

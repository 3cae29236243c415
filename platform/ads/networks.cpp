#include "platform/ads/networks.h"

#include "platform/ads/scripted_admob.h"
#include "platform/ads/scripted_applovin.h"

namespace plat::ads {
namespace {

// Stand-ins that never answer: a game run without provided networks loads nothing.
struct StandInNetworks {
  ScriptedAdmob admob;
  ScriptedApplovin applovin;
};

}  // namespace

void Networks::provide(Runtime& runtime, admob::Network& admob, applovin::Network& applovin) {
  runtime.services().provide<admob::Network>(admob);
  runtime.services().provide<applovin::Network>(applovin);
}

// The caller keeps ownership, so it should withdraw the networks before destroying them.
void Networks::withdraw(Runtime& runtime, admob::Network& admob, applovin::Network& applovin) {
  runtime.services().withdraw<admob::Network>(admob);
  runtime.services().withdraw<applovin::Network>(applovin);
}

admob::Network& Networks::admob() {
  Services& services = Runtime::current().services();
  if (auto* provided = services.find<admob::Network>()) return *provided;
  return services.ensure<StandInNetworks>().admob;
}

applovin::Network& Networks::applovin() {
  Services& services = Runtime::current().services();
  if (auto* provided = services.find<applovin::Network>()) return *provided;
  return services.ensure<StandInNetworks>().applovin;
}

}  // namespace plat::ads

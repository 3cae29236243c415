#include "platform/ads/networks.h"

#include "platform/ads/scripted_admob.h"
#include "platform/ads/scripted_applovin.h"

namespace plat::ads {
namespace {

// Stand-ins that never answer: a game run without installed networks loads nothing.
ScriptedAdmob standInAdmob;
ScriptedApplovin standInApplovin;
admob::Network* admobInUse = &standInAdmob;
applovin::Network* applovinInUse = &standInApplovin;

}  // namespace

void Networks::use(admob::Network* admob, applovin::Network* applovin) {
  admobInUse = admob ? admob : &standInAdmob;
  applovinInUse = applovin ? applovin : &standInApplovin;
}

admob::Network& Networks::admob() {
  return *admobInUse;
}

applovin::Network& Networks::applovin() {
  return *applovinInUse;
}

}  // namespace plat::ads

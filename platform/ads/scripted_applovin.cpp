/*
 * Logs each create call in order and sets the unit's position, leaving any counts its map entry
 * already has.
 */
#include "platform/ads/scripted_applovin.h"

namespace plat::ads {

void ScriptedApplovin::createMRec(const std::string& id, applovin::AdViewPosition position) {
  mrecsCreated.push_back(id);
  mrecs[id].position = position;
}

void ScriptedApplovin::createBanner(const std::string& id, applovin::AdViewPosition position) {
  bannersCreated.push_back(id);
  banners[id].position = position;
}

}  // namespace plat::ads

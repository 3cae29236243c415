/*
 * Gives a vehicle away by setting its price to 0. A living garage does the work itself; otherwise
 * currentPrices builds the full list from the store and the catalog, claimVehicle changes one
 * entry, and writeWholeList puts every entry back.
 */
#include "play/garage_claim.h"

#include <string>
#include <vector>

#include "menu/carselection.h"
#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "platform/vehicle/vehicle_definitions.h"
#include "shell/ProgressKeys.h"

namespace playflow {
namespace {

std::vector<int> currentPrices() {
  // The reader warns about a bad file itself and always returns a full list.
  const plat::VehicleCatalog catalog =
      plat::loadVehicleDefinitions(plat::assetPath("vehicles.json"));
  // A stored price counts only when this flag is 1 and the vehicle has its own key; otherwise the
  // catalog's price stands.
  const bool stored = plat::Prefs::getInt(ProgressKeys::updatecarslist) == 1;
  std::vector<int> prices;
  for (std::size_t i = 0; i < catalog.vehicles.size(); ++i) {
    const std::string key = ProgressKeys::purchasedKey(static_cast<int>(i));
    prices.push_back(stored && plat::Prefs::hasKey(key) ? plat::Prefs::getInt(key)
                                                        : catalog.vehicles[i].price);
  }
  return prices;
}

void writeWholeList(const std::vector<int>& prices) {
  // Lives until the function returns, so it spans every write and save in the loop.
  const plat::PrefsAction wholeList;
  for (std::size_t i = 0; i < prices.size(); ++i) {
    plat::Prefs::setInt(ProgressKeys::purchasedKey(static_cast<int>(i)), prices[i]);
    plat::Prefs::save();
  }
}

}  // namespace

void claimVehicle(int car) {
  if (carselection::instance) {
    carselection::instance->saveinListFunc(car);
    carselection::instance->updatecarpriceListfunc();
    return;
  }
  std::vector<int> prices = currentPrices();
  // A bad number is refused before anything is written.
  if (car < 0 || static_cast<std::size_t>(car) >= prices.size()) {
    plat::Log::error("claimVehicle: no vehicle " + std::to_string(car));
    return;
  }
  prices[static_cast<std::size_t>(car)] = 0;
  writeWholeList(prices);
}

}  // namespace playflow

/*
 * Keeps one garage vehicle on show and ties its price to the menu's buttons. start applies the
 * stored paints and prices, and step then moves index, chooses the buttons again and shows the
 * vehicle. carPrices is the state shared by browsing, buying and giving away: an entry of 0 means
 * owned, and writePriceList copies the list to the store, from where updatecarpriceListfunc reads
 * it back. The menu object is looked up at each use and may be absent, so it is tested first.
 */
#include "menu/carselection.h"

#include <string>

#include "ads/VelnorSDK.h"
#include "analytics/FirebaseManager.h"
#include "menu/ButtonNumber.h"
#include "menu/Gamemanager.h"
#include "platform/core/field_refs.h"
#include "platform/core/fields.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"
#include "platform/store/prefs.h"
#include "shell/CoinBalance.h"
#include "shell/ProgressKeys.h"

namespace {

constexpr const char* garageScene = "carSelection_";
constexpr int offroadScene = 2;
constexpr int raceScene = 3;

Gamemanager* menu() {
  return Gamemanager::instance.get();
}

void playClick() {
  if (Gamemanager* m = menu())
    if (m->btnSound) m->btnSound->play();
}

}  // namespace

// A live garage keeps its place as instance; an empty or destroyed one gives way to this one.
// Shared ownership keeps a destroyed garage's memory valid until then.
void carselection::awake() {
  if (!instance || instance->isDestroyed())
    instance = std::static_pointer_cast<carselection>(shared());
}

// The price list is read back from the store before the buttons are chosen by
// the shown vehicle's price.
void carselection::start() {
  zeruColorCheckFunc();
  twoDoorzeruColorCheckFunc();
  // Until the flag is 1 the prices set in the scene stand, and the store's list is not consulted.
  if (plat::Prefs::getInt(ProgressKeys::updatecarslist) == 1) updatecarpriceListfunc();
  priceCheckFunc();
  zeruColorscreen();
}

// The list in memory fixes how many entries are read, so the store can change prices but not their
// count. purchased is left holding the last entry read.
void carselection::updatecarpriceListfunc() {
  plat::Log::info("cars update");
  const std::size_t n = carPrices.size();
  std::vector<std::int32_t> reloaded;
  for (std::size_t i = 0; i < n; ++i) {
    purchased = plat::Prefs::getInt(ProgressKeys::purchasedKey(static_cast<int>(i)));
    reloaded.push_back(purchased);
  }
  carPrices = std::move(reloaded);
}

void carselection::writePriceList() {
  const plat::PrefsAction wholeList;
  for (std::size_t i = 0; i < carPrices.size(); ++i) {
    plat::Prefs::setInt(ProgressKeys::purchasedKey(static_cast<int>(i)), carPrices[i]);
    plat::Prefs::save();
  }
}

// Marks a vehicle owned by zeroing its price, then stores the whole list. A number out of range
// falls back to entry 0; an empty list has no such entry, so it returns first.
void carselection::saveinListFunc(int car) {
  if (carPrices.empty()) return;
  carPrices[entryOrFirst(car, carPrices.size(), "vehicle")] = 0;
  writePriceList();
}

void carselection::updatecarpriceListfuncaftersaveboxdelete() {
  writePriceList();
}

int carselection::checkedIndex(int vehicle) const {
  return static_cast<int>(entryOrFirst(vehicle, cars.size(), "vehicle"));
}

void carselection::activecarFunc() {
  if (cars.empty()) return;
  // The corrected number is kept in index, so later price checks and the stored choice use the
  // vehicle that is shown.
  index = checkedIndex(index);
  setActive(cars[static_cast<std::size_t>(index)], true);
}

void carselection::falseAllcars() {
  for (const auto& car : cars) setActive(car, false);
}

void carselection::step(int delta) {
  playClick();
  falseAllcars();
  const int count = static_cast<int>(cars.size());
  const int mode = plat::Prefs::getInt(ProgressKeys::mode);
  // With 12 vehicles, races cover 8 to 11: next from 11 gives 8 and previous from 8 gives 11.
  // Off-road wraps between 11 and 0. In another mode index does not move, and activecarFunc shows
  // the same vehicle again.
  if (count > 0 && (mode == 0 || mode == 1)) {
    const int first = mode == 0 ? 0 : firstRaceVehicle;
    if (mode == 1) setActive(zeruColorsImg, false);
    if (delta > 0)
      index = index >= count - 1 ? first : index + 1;
    else
      index = index <= first ? count - 1 : index - 1;
    priceCheckFunc();
    if (mode == 0) zeruColorscreen();
  }
  activecarFunc();
}

void carselection::nextBtn() {
  step(1);
}

void carselection::previousBtn() {
  step(-1);
}

// Price 0 offers select, any other price offers buy. priceText is written only for an unowned
// vehicle, so an owned one leaves the last text in it.
void carselection::priceCheckFunc() {
  Gamemanager* m = menu();
  if (carPrices.empty() || !m) return;
  const std::int32_t price = carPrices[entryOrFirst(index, carPrices.size(), "vehicle")];
  setActive(m->selectBtn, price == 0);
  setActive(m->buyBtn, price != 0);
  if (price != 0 && priceText) priceText->text = std::to_string(price);
}

void carselection::zeruColorscreen() {
  setActive(zeruColorsImg, index == 0);
  setActive(twozeruColorsImg, index == 1);
}

// The coins are taken before the vehicle is marked owned, and the list reaches
// the store before the flag that makes the next garage read it back.
void carselection::buybtnFunc() {
  const plat::PrefsAction purchase;
  playClick();
  coins = plat::Prefs::getInt(ProgressKeys::coins);
  if (carPrices.empty()) return;
  const std::size_t shown = entryOrFirst(index, carPrices.size(), "vehicle");
  // Coins equal to the price are enough: 500 against 500 goes on to buy, while 499 opens the coin
  // panel and returns before anything is charged.
  if (coins < carPrices[shown]) {
    if (Gamemanager* m = menu()) m->buycoinpanelFunc();
    FirebaseManager::Instance().LogFirebaseEvent(garageScene, "NotEnoughCoins_", index);
    return;
  }
  // The price is widened before the minus sign, so negating it cannot overflow 32 bits.
  coins = CoinBalance::added(coins, -static_cast<long long>(carPrices[shown]));
  plat::Prefs::setInt(ProgressKeys::coins, coins);
  if (Gamemanager* m = menu()) m->coinsUpdateFunc();
  carPrices[shown] = 0;
  writePriceList();
  plat::Prefs::setInt(ProgressKeys::updatecarslist, 1);
  updatecarpriceListfunc();
  if (Gamemanager* m = menu()) {
    setActive(m->buyBtn, false);
    setActive(m->selectBtn, true);
  }
  FirebaseManager::Instance().LogFirebaseEvent(garageScene, "CarPurchased_", index);
}

void carselection::selectBtnFunc() {
  playClick();
  // The choice is stored before the scene load begins, so it is already in place for the driving
  // scene.
  plat::Prefs::setInt(ProgressKeys::car, index);
  Gamemanager* m = menu();
  if (m) setActive(m->garagePanel, false);
  VelnorSDK::Instance().ShowInterstitial();
  const int mode = plat::Prefs::getInt(ProgressKeys::mode);
  if (m && (mode == 0 || mode == 1))
    m->startSequence(m->sceneload(mode == 0 ? offroadScene : raceScene));
  FirebaseManager::Instance().LogFirebaseEvent(garageScene, "selectbutton_", 0);
}

// The strings are the names by which fields and methods are looked up at run time, so renaming a
// member in C++ must leave its string as it is.
void carselection::registerOperations() {
  using plat::Operations;
  using C = carselection;
  plat::Fields::add("index", &C::index);
  plat::Fields::add("purchased", &C::purchased);
  plat::Fields::add("coins", &C::coins);
  plat::Fields::add("freeRedColor", &C::freeRedColor);
  plat::Fields::add("freeBlackColor", &C::freeBlackColor);
  plat::Fields::add("twoFreeYellowColor", &C::twoFreeYellowColor);
  plat::Fields::add("twoFreeBlackColor", &C::twoFreeBlackColor);
  Operations::add<C>("previousBtn", &C::previousBtn);
  Operations::add<C>("nextBtn", &C::nextBtn);
  Operations::add<C>("selectBtnFunc", &C::selectBtnFunc);
  Operations::add<C>("buybtnFunc", &C::buybtnFunc);
  Operations::add<C>("yellowFunc", &C::yellowFunc);
  Operations::add<C>("redFunc", &C::redFunc);
  Operations::add<C>("blackFunc", &C::blackFunc);
  Operations::add<C>("twoDoorRedFunc", &C::twoDoorRedFunc);
  Operations::add<C>("twoDoorYellowFunc", &C::twoDoorYellowFunc);
  Operations::add<C>("twoDoorblackFunc", &C::twoDoorblackFunc);
  Operations::add<C>("redSuccess", &C::redSuccess);
  Operations::add<C>("blackSuccess", &C::blackSuccess);
  Operations::add<C>("twoYellowSuccess", &C::twoYellowSuccess);
  Operations::add<C>("twoDoorblackSuccess", &C::twoDoorblackSuccess);
  Operations::add<C>("priceCheckFunc", &C::priceCheckFunc);
  Operations::add<C>("zeruColorscreen", &C::zeruColorscreen);
  Operations::add<C>("activecarFunc", &C::activecarFunc);
  Operations::add<C>("falseAllcars", &C::falseAllcars);
  Operations::add<C>("zeruColorCheckFunc", &C::zeruColorCheckFunc);
  Operations::add<C>("twoDoorzeruColorCheckFunc", &C::twoDoorzeruColorCheckFunc);
  Operations::add<C>("updatecarpriceListfunc", &C::updatecarpriceListfunc);
  Operations::add<C>("saveinListFunc", &C::saveinListFunc);
  Operations::add<C>("updatecarpriceListfuncaftersaveboxdelete",
                     &C::updatecarpriceListfuncaftersaveboxdelete);
  plat::FieldRefs::addObjects<C>(
      "cars", &C::cars, "priceText", &C::priceText, "zeruColorsImg", &C::zeruColorsImg,
      "twozeruColorsImg", &C::twozeruColorsImg, "redADImg", &C::redADImg, "blackAdImg",
      &C::blackAdImg, "twoyYellowADImg", &C::twoyYellowADImg, "twoBlackAdImg", &C::twoBlackAdImg);
  plat::FieldRefs::addPictures<C>("yellowTexture", &C::yellowTexture, "redTexture", &C::redTexture,
                                  "blackTexture", &C::blackTexture, "twoyellowTexture",
                                  &C::twoyellowTexture, "tworedTexture", &C::tworedTexture,
                                  "twoblackTexture", &C::twoblackTexture);
}

// The garage: one display vehicle at a time, browsing by mode, buying with
// coins, selecting the vehicle to drive, and the hero vehicles' paints. It owns
// the price list; its instance outlives the menu so that the play scenes can
// give a vehicle away, and then touches only the list and the store.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/ui/graphic.h"

class carselection : public plat::Behaviour {
 public:
  static constexpr int firstRaceVehicle = 8;

  // The garage of the last menu visit, kept alive past its scene.
  inline static std::shared_ptr<carselection> instance;

  // Scene data, then runtime state, in the game's order.
  std::vector<plat::Ref<plat::GameObject>> cars;
  std::vector<std::int32_t> carPrices;  // 0: owned
  std::int32_t index = 0;
  std::int32_t purchased = 0;
  std::int32_t coins = 0;
  plat::Ref<plat::Text> priceText;
  plat::Ref<plat::GameObject> zeruColorsImg, twozeruColorsImg;
  std::shared_ptr<plat::Material> zeruMaterial, twoZerumaterial;
  std::shared_ptr<plat::Texture> yellowTexture, redTexture, blackTexture;
  std::shared_ptr<plat::Texture> twoyellowTexture, tworedTexture, twoblackTexture;
  bool freeRedColor = false, freeBlackColor = false;
  plat::Ref<plat::GameObject> redADImg, blackAdImg;
  bool twoFreeYellowColor = false, twoFreeBlackColor = false;
  plat::Ref<plat::GameObject> twoyYellowADImg, twoBlackAdImg;
  // Told the number of a hero vehicle (0 or 1) whose paint changed, so its pictures follow.
  std::function<void(int vehicle)> repainted;

  void previousBtn();
  void nextBtn();
  void selectBtnFunc();
  void buybtnFunc();
  void yellowFunc();
  void redFunc();
  void blackFunc();
  void twoDoorRedFunc();
  void twoDoorYellowFunc();
  void twoDoorblackFunc();
  void redSuccess();
  void blackSuccess();
  void twoYellowSuccess();
  void twoDoorblackSuccess();
  void priceCheckFunc();
  void zeruColorscreen();
  void activecarFunc();
  void falseAllcars();
  void zeruColorCheckFunc();
  void twoDoorzeruColorCheckFunc();
  void updatecarpriceListfunc();
  void saveinListFunc(int car);
  void updatecarpriceListfuncaftersaveboxdelete();

  static void registerOperations();

 protected:
  void awake() override;
  void start() override;
  void onDisable() override;

 private:
  // A paint button whose paint is not unlocked yet asks for a rewarded ad.
  struct Paint;
  static const Paint red, black, twoYellow, twoBlack;
  void choosePaint(const Paint& paint);
  // The hero vehicle's stored paint: 0 its own, or one of the two bought ones;
  // any other number leaves it. Badges of paints already bought are hidden.
  void applyStoredPaint(const std::shared_ptr<plat::Texture>& ownPaint, const Paint& first,
                        const Paint& second);
  void grantPaint(const Paint& paint);
  void paint(const std::shared_ptr<plat::Material>& material,
             const std::shared_ptr<plat::Texture>& texture);
  void writePriceList();
  void step(int delta);
  // index, or 0 with an error when a stored or passed number is out of range.
  int checkedIndex(int vehicle) const;
};

// carselection: the hero vehicles' paints, the free one and the two bought by rewarded ad.
#include <memory>

#include "ads/RewardAsk.h"
#include "menu/Gamemanager.h"
#include "menu/carselection.h"
#include "platform/store/prefs.h"
#include "shell/ProgressKeys.h"

// One paint bought by rewarded ad: where it is stored, what it applies and
// which success operation, flag and badge belong to it.
struct carselection::Paint {
  const char* unlockKey;
  // Shared by both paints of one vehicle, so storing one choice replaces the other.
  const char* paintKey;
  // 1 or 2 in the entries below; 0 under the same key stands for the vehicle's own paint.
  int paintValue;
  // Pointers to members let these constant entries name fields without a garage; this->* then
  // picks the field of the garage at hand.
  std::shared_ptr<plat::Material> carselection::*material;
  std::shared_ptr<plat::Texture> carselection::*texture;
  void (carselection::*success)();
  bool carselection::*grantedFlag;
  plat::Ref<plat::GameObject> carselection::*badge;
};

const carselection::Paint carselection::red{
    ProgressKeys::buyred,        ProgressKeys::zerucolor,   1,
    &carselection::zeruMaterial, &carselection::redTexture, &carselection::redSuccess,
    &carselection::freeRedColor, &carselection::redADImg};
const carselection::Paint carselection::black{
    ProgressKeys::buyblack,        ProgressKeys::zerucolor,     2,
    &carselection::zeruMaterial,   &carselection::blackTexture, &carselection::blackSuccess,
    &carselection::freeBlackColor, &carselection::blackAdImg};
const carselection::Paint carselection::twoYellow{ProgressKeys::twobuyyellow,
                                                  ProgressKeys::twozerucolor,
                                                  1,
                                                  &carselection::twoZerumaterial,
                                                  &carselection::twoyellowTexture,
                                                  &carselection::twoYellowSuccess,
                                                  &carselection::twoFreeYellowColor,
                                                  &carselection::twoyYellowADImg};
const carselection::Paint carselection::twoBlack{ProgressKeys::twobuyblack,
                                                 ProgressKeys::twozerucolor,
                                                 2,
                                                 &carselection::twoZerumaterial,
                                                 &carselection::twoblackTexture,
                                                 &carselection::twoDoorblackSuccess,
                                                 &carselection::twoFreeBlackColor,
                                                 &carselection::twoBlackAdImg};

// Does nothing without a material or when the texture is already on it, so repainted hears only of
// real changes. The number told is 0 for zeruMaterial and 1 for the other material.
void carselection::paint(const std::shared_ptr<plat::Material>& material,
                         const std::shared_ptr<plat::Texture>& texture) {
  if (!material || material->mainTexture == texture) return;
  material->mainTexture = texture;
  if (repainted) repainted(material == zeruMaterial ? 0 : 1);
}

// A paint's grant runs once, for the paint that asked, so nothing is left to remove here.
void carselection::onDisable() {
  // Only the flags in memory are cleared; the unlocks and the chosen paint stay in the store.
  for (const Paint* p : {&red, &black, &twoYellow, &twoBlack}) this->*(p->grantedFlag) = false;
}

void carselection::zeruColorCheckFunc() {
  applyStoredPaint(yellowTexture, red, black);
}

void carselection::twoDoorzeruColorCheckFunc() {
  applyStoredPaint(tworedTexture, twoYellow, twoBlack);
}

// With twozerucolor at 1, only the twoYellow entry matches and twoyellowTexture goes on; at 0
// neither entry matches and only ownPaint is used.
void carselection::applyStoredPaint(const std::shared_ptr<plat::Texture>& ownPaint,
                                    const Paint& first, const Paint& second) {
  const int stored = plat::Prefs::getInt(first.paintKey);
  const std::shared_ptr<plat::Material>& material = this->*(first.material);
  if (stored == 0) paint(material, ownPaint);
  for (const Paint* p : {&first, &second})
    if (stored == p->paintValue) paint(material, this->*(p->texture));
  // Unlocks are checked apart from the paint worn, so both badges can be hidden while the own
  // paint is on.
  for (const Paint* p : {&first, &second})
    if (plat::Prefs::getInt(p->unlockKey) == 1) setActive(this->*(p->badge), false);
}

// An unlocked paint is stored and shown at once. For a locked one nothing is stored or painted
// here: the request carries p.success, and that method ends in grantPaint.
void carselection::choosePaint(const Paint& p) {
  if (plat::Prefs::getInt(p.unlockKey) != 0) {
    plat::Prefs::setInt(p.paintKey, p.paintValue);
    paint(this->*(p.material), this->*(p.texture));
    return;
  }
  RewardAsk::ask(*this, p.success);
  if (Gamemanager* m = Gamemanager::instance.get())
    if (m->rewardAdswaitobj) m->rewardAdswaitobj->ShowAdDialog();
}

void carselection::grantPaint(const Paint& p) {
  this->*(p.grantedFlag) = true;
  plat::Prefs::setInt(p.paintKey, p.paintValue);
  paint(this->*(p.material), this->*(p.texture));
  // From now on choosePaint takes its unlocked branch for this paint and asks for no ad.
  plat::Prefs::setInt(p.unlockKey, 1);
  setActive(this->*(p.badge), false);
}

// The own paint has no unlock to test. The 0 stored here is what applyStoredPaint reads as own
// paint.
void carselection::yellowFunc() {
  plat::Prefs::setInt(ProgressKeys::zerucolor, 0);
  paint(zeruMaterial, yellowTexture);
}

// On this vehicle red is the own paint and yellow is bought, the reverse of the first vehicle.
void carselection::twoDoorRedFunc() {
  plat::Prefs::setInt(ProgressKeys::twozerucolor, 0);
  paint(twoZerumaterial, tworedTexture);
}

void carselection::redFunc() {
  choosePaint(red);
}
void carselection::blackFunc() {
  choosePaint(black);
}
void carselection::twoDoorYellowFunc() {
  choosePaint(twoYellow);
}
void carselection::twoDoorblackFunc() {
  choosePaint(twoBlack);
}
// Each paint has its own success method because Paint::success points to a method without
// arguments, which cannot be told which paint to grant.
void carselection::redSuccess() {
  grantPaint(red);
}
void carselection::blackSuccess() {
  grantPaint(black);
}
void carselection::twoYellowSuccess() {
  grantPaint(twoYellow);
}
void carselection::twoDoorblackSuccess() {
  grantPaint(twoBlack);
}

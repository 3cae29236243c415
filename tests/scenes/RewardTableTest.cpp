// Every rewarded feature of the game's scenes, through its real wait dialog and the
// scripted ad network: its first ad is earned, skipped, failed or closed early, then one
// more ad is earned, for the same feature or another of its scene. Each earned ad pays
// the feature that asked for it exactly once, and an ad that ends without its reward
// leaves nothing armed for the next one.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <sstream>
#include <string>

#include "ads/VelnorSDK.h"
#include "menu/Gamemanager.h"
#include "menu/carselection.h"
#include "offroad/levelsGameManager.h"
#include "race/racinggamemanager.h"
#include "rewards/RewardAdWait.h"
#include "rewards/RewardedCoinsManager.h"
#include "shell/ProgressKeys.h"
#include "tests/support/game_scenes.h"

namespace {

using plat::MemoryStore;

constexpr int kMenu = 1, kOffroad = 2, kRace = 3;
// coinsAbove subtracts this, so each coin feature starts with a count of 0.
constexpr int kStartCoins = 100;
constexpr int kLevel = 1;  // off-road level 2 and race 2, whose win reward is 1000

// The members are plain function pointers, which lambdas without captures convert to. The scene's
// objects are therefore looked up when a function is called, not when the table is built, before
// any scene is open.
struct Feature {
  const char* name;
  int scene;
  void (*ask)();
  // How many grants the store shows so far.
  int (*paid)(const MemoryStore&);
  // Decides what a second earned ad for the same feature should show: a higher count, the same
  // flag, or no ad at all.
  enum Kind {
    coins,    // each grant adds to the coins
    flag,     // a grant sets a flag: a second one shows no more
    forGood,  // a flag, and once set its button gives it without another ad
  } kind;
  RewardAdWait* (*dialog)();
};

RewardAdWait* menuDialog() {
  return Gamemanager::instance->rewardAdswaitobj.get();
}
RewardAdWait* levelDialog() {
  return levelsGameManager::instance->rewardadswait.get();
}
RewardAdWait* raceDialog() {
  return racinggamemanager::instance->rewardadswait.get();
}
RewardedCoinsManager* coinButton() {
  return plat::Runtime::current().findObjectOfType<RewardedCoinsManager>();
}
// Whole grants only, since the division drops the rest: with grants of 1000, a balance of 2100
// gives 2, and 600 gives 0.
int coinsAbove(const MemoryStore& s, int amount) {
  return (s.getInt(ProgressKeys::coins) - kStartCoins) / amount;
}

// The lock buttons take a number counted from one and the store keys count from zero, so button
// "3" is paired with key 2. The two claim features read the same flag but belong to different
// scenes, so they are not partners of each other.
const Feature kFeatures[] = {
    {"levelLock", kMenu, [] { Gamemanager::instance->levelAdBtn("3"); },
     [](const MemoryStore& s) { return s.getInt(ProgressKeys::adunlockKey(2)); }, Feature::flag,
     menuDialog},
    {"raceLock", kMenu, [] { Gamemanager::instance->racinglevelAdBtn("3"); },
     [](const MemoryStore& s) { return s.getInt(ProgressKeys::racingadunlockKey(2)); },
     Feature::flag, menuDialog},
    {"redPaint", kMenu, [] { carselection::instance->redFunc(); },
     [](const MemoryStore& s) { return s.getInt(ProgressKeys::buyred); }, Feature::forGood,
     menuDialog},
    {"blackPaint", kMenu, [] { carselection::instance->blackFunc(); },
     [](const MemoryStore& s) { return s.getInt(ProgressKeys::buyblack); }, Feature::forGood,
     menuDialog},
    {"twoDoorYellowPaint", kMenu, [] { carselection::instance->twoDoorYellowFunc(); },
     [](const MemoryStore& s) { return s.getInt(ProgressKeys::twobuyyellow); }, Feature::forGood,
     menuDialog},
    {"twoDoorBlackPaint", kMenu, [] { carselection::instance->twoDoorblackFunc(); },
     [](const MemoryStore& s) { return s.getInt(ProgressKeys::twobuyblack); }, Feature::forGood,
     menuDialog},
    {"thousandCoins", kMenu, [] { coinButton()->addcoinBtn(); },
     [](const MemoryStore& s) { return coinsAbove(s, RewardedCoinsManager::rewardCoins); },
     Feature::coins, [] { return coinButton()->AdsPanel.get(); }},
    {"levelDoubleCoins", kOffroad, [] { levelsGameManager::instance->twoXcoinfunc(); },
     [](const MemoryStore& s) { return coinsAbove(s, 1000); }, Feature::coins, levelDialog},
    {"levelVehicleClaim", kOffroad, [] { levelsGameManager::instance->claimBtnFunc(); },
     [](const MemoryStore& s) { return s.getInt(ProgressKeys::updatecarslist); }, Feature::flag,
     levelDialog},
    {"raceDoubleCoins", kRace, [] { racinggamemanager::instance->twoXcoinfunc(); },
     [](const MemoryStore& s) { return coinsAbove(s, 1000); }, Feature::coins, raceDialog},
    {"raceGiftClaim", kRace, [] { racinggamemanager::instance->claimBtnFunc(); },
     [](const MemoryStore& s) { return s.getInt(ProgressKeys::updatecarslist); }, Feature::flag,
     raceDialog},
};

// The feature after `f` among those of its scene, wrapping round.
const Feature& partnerOf(const Feature& f) {
  const std::size_t count = std::size(kFeatures);
  // The index comes from the address, so f must be an element of kFeatures itself and not a copy.
  // This is why Case holds a pointer.
  std::size_t at = static_cast<std::size_t>(&f - kFeatures);
  // Steps on before the first comparison, so f is returned only if its scene has no other feature.
  // From thousandCoins at 6 the search passes 7 to 10, wraps to 0 and stops at levelLock.
  do at = (at + 1) % count;
  while (kFeatures[at].scene != f.scene);
  return kFeatures[at];
}

enum class Outcome { earned, skipped, failed, closedEarly };
// Indexed by the value of Outcome, so the order must stay the same as in the enum.
const char* const kOutcomeNames[] = {"earned", "skipped", "failed", "closedEarly"};

struct Case {
  const Feature* feature;
  Outcome first;
  bool nextForSameFeature;
};

// Also makes the test's name, in which gtest accepts only letters, digits and underscores. An
// example is redPaint_skipped_then_another.
std::ostream& operator<<(std::ostream& out, const Case& c) {
  return out << c.feature->name << "_" << kOutcomeNames[static_cast<int>(c.first)] << "_then_"
             << (c.nextForSameFeature ? "same" : "another");
}

class RewardTable : public testing::TestWithParam<Case>, protected test_support::GameScenes {
 protected:
  // Fills the store and finishes the start of the ad networks before opening the scene, so its
  // first frames already run with the chosen level, the known coins and ads available.
  void open(int scene) {
    services.store.setString(ProgressKeys::npa, ProgressKeys::npaAccepted);
    services.store.setInt(ProgressKeys::namescreen, 1);
    services.store.setInt(ProgressKeys::appOpen, 1);
    services.store.setInt(ProgressKeys::levelnumber, kLevel);
    services.store.setInt(ProgressKeys::racelevel, kLevel);
    services.store.setInt(ProgressKeys::coins, kStartCoins);
    VelnorSDK& sdk = VelnorSDK::Instance();
    sdk.ServerInitialized();
    services.admob.completeInitialization();
    services.applovin.onSdkInitialized({});
    runtime.openScene(scene);
    frames(3);
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) runtime.frame(1.0 / 60);
  }
  // The added half rounds to the nearest frame: 5.1 s is 306 frames even if the product falls just
  // below 306.
  void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

  // The rewarded ad the dialog asked for, as the network answers it.
  plat::ads::ScriptedRewardedAd& askedAd() {
    // One frame lets the dialog that has just opened send its request; the newest ad in the list
    // is then taken as its own.
    frames(1);
    return *services.admob.rewardedAds.back();
  }
  // Takes one request from the button press to its end. The ad object is driven by hand, so the
  // order of the calls below is the order in which the network would answer.
  void play(const Feature& f, Outcome outcome) {
    f.ask();
    RewardAdWait* dialog = f.dialog();
    ASSERT_TRUE(dialog && dialog->gameObject().activeSelf()) << "no wait dialog opened";
    auto& ad = askedAd();
    if (outcome == Outcome::failed) {
      ad.onAdFailedToLoad({"no fill", 3});
      seconds(5.1);
      dialog->CancelDialog();  // the player closes the failure message
      frames(2);
      return;
    }
    ad.onAdLoaded();
    if (outcome == Outcome::closedEarly) {
      seconds(2.0);
      dialog->CancelDialog();
      // With the two seconds before, this makes six in all, longer than the 5.1 s after which an
      // ad left alone has been shown. An ad still pending would therefore show up in the count.
      seconds(4.0);
      EXPECT_EQ(ad.shows, 0) << "an ad after its dialog was closed";
      return;
    }
    // Compared as a difference, so the check does not depend on the ad object never having been
    // shown before.
    const int shownBefore = ad.shows;
    seconds(5.1);
    ASSERT_EQ(ad.shows, shownBefore + 1) << "the ad was not shown";
    // The reward is reported before the ad closes. A skipped ad takes the same path without this
    // call, so closing alone must not pay.
    if (outcome == Outcome::earned) ad.onUserEarnedReward({"coins", 1});
    ad.onAdClosed();
    frames(2);
  }
};

TEST_P(RewardTable, EachEarnedAdPaysTheFeatureThatAskedOnce) {
  const Case& c = GetParam();
  const Feature& first = *c.feature;
  const Feature& next = c.nextForSameFeature ? first : partnerOf(first);
  open(first.scene);
  // Both counts are read after the scene has opened and before any ad, so later checks see only
  // what the ads changed.
  const int firstBefore = first.paid(services.store);
  const int nextBefore = next.paid(services.store);
  play(first, c.first);
  const int earnedFirst = c.first == Outcome::earned ? 1 : 0;
  EXPECT_EQ(first.paid(services.store), firstBefore + earnedFirst) << "after the first ad";

  // A paint already paid for opens no dialog, so this case ends here; play() would fail on the
  // missing dialog.
  if (c.nextForSameFeature && earnedFirst && first.kind == Feature::forGood) {
    first.ask();
    frames(2);
    EXPECT_FALSE(first.dialog()->gameObject().activeSelf()) << "a paid paint asks no more ads";
    EXPECT_EQ(first.paid(services.store), firstBefore + 1);
    return;
  }
  play(next, Outcome::earned);
  if (c.nextForSameFeature) {
    // Coins add up: after two earned ads the count is 0 + 1 + 1 = 2, after a skipped and an earned
    // one it is 1. A flag or a paint shows 1 in both cases.
    const int grants = firstBefore + earnedFirst + 1;
    EXPECT_EQ(first.paid(services.store), first.kind == Feature::coins ? grants : 1);
  } else {
    // A reward left armed by the first ad would be paid by the second one and raise this count.
    EXPECT_EQ(first.paid(services.store), firstBefore + earnedFirst)
        << "the other feature's ad paid this one";
    EXPECT_EQ(next.paid(services.store), nextBefore + 1) << "the other feature was not paid";
  }
}

std::vector<Case> allCases() {
  std::vector<Case> cases;
  // Eleven features, four outcomes and two choices of the next feature give 88 cases. The loop
  // variable is a reference, so the stored pointer leads into kFeatures, as partnerOf needs.
  for (const Feature& f : kFeatures)
    for (Outcome o : {Outcome::earned, Outcome::skipped, Outcome::failed, Outcome::closedEarly})
      for (bool same : {true, false}) cases.push_back({&f, o, same});
  return cases;
}

// Names each test after its case through the operator above, so a failure tells the feature and
// the outcome instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Features, RewardTable, testing::ValuesIn(allCases()),
                         [](const testing::TestParamInfo<Case>& param) {
                           std::ostringstream name;
                           name << param.param;
                           return name.str();
                         });

}  // namespace

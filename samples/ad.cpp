// Shows a scripted ad network: a rewarded ad asked for, loaded, shown,
// earned and closed, with the network's side played by a sequence here as a
// test would play it. Every callback is handed to the main thread through the
// network's executor, as the game does with a real network's callbacks.
// Look at the board: each "network fires" line is followed by the game
// hearing it in a later frame's main-thread queue; the dark card stands for
// the ad while it is on screen.
#include <memory>

#include "platform/ads/scripted_admob.h"
#include "platform/ui/ui_rect.h"
#include "samples/samples.h"
#include "samples/stage.h"

namespace samples {

namespace {

constexpr std::string_view kName = "ad";
namespace admob = plat::ads::admob;

// The game's side: asks for the ad and answers its callbacks.
class RewardedAdUser : public plat::Behaviour {
 public:
  std::shared_ptr<plat::ads::ScriptedAdmob> network;
  plat::Ref<plat::GameObject> card;
  std::shared_ptr<admob::RewardedAd> ad;

 protected:
  void start() override {
    network->initialize([this](const admob::InitializationStatus&) {
      onMain("initialised", [this] {
        ad = network->createRewardedAd("sample-rewarded");
        listen();
        note(kName, "game asks for a rewarded ad");
        ad->loadAd(admob::AdRequestBuilder().build());
      });
    });
  }
  void onDestroy() override {
    if (!ad) return;
    ad->onAdLoaded.remove();
    ad->onAdOpening.remove();
    ad->onUserEarnedReward.remove();
    ad->onAdClosed.remove();
  }

 private:
  // Runs `then` in the main-thread queue of a later frame, saying so; not
  // once this behaviour is gone.
  void onMain(std::string what, std::function<void()> then) {
    network->executeOnMainThread(
        [self = plat::Ref<RewardedAdUser>(this), what = std::move(what), then = std::move(then)] {
          if (!self) return;
          note(kName,
               "game hears " + what + " (frame " + std::to_string(plat::Time::frameCount()) + ")");
          if (then) then();
        });
  }
  void listen() {
    ad->onAdLoaded.add([this] { onMain("loaded", [this] { ad->show(); }); });
    ad->onAdOpening.add([this] { onMain("opening", [this] { plat::setActive(card, true); }); });
    ad->onUserEarnedReward.add([this](const admob::Reward& reward) {
      onMain("reward: " + std::to_string(static_cast<int>(reward.amount)) + " " + reward.type, {});
    });
    ad->onAdClosed.add([this] { onMain("closed", [this] { plat::setActive(card, false); }); });
  }
};

// The network's side, as a test scripts it.
class ScriptedNetworkSide : public plat::Behaviour {
 public:
  std::shared_ptr<plat::ads::ScriptedAdmob> network;

 protected:
  void start() override { startSequence(play()); }

 private:
  static void fires(std::string_view what) { note(kName, "network fires " + std::string(what)); }
  plat::Sequence play() {
    co_await plat::seconds(0.5);
    fires("initialisation complete");
    network->completeInitialization();
    while (network->rewardedAds.empty() || network->rewardedAds[0]->loads.empty())
      co_await plat::nextFrame();
    co_await plat::seconds(1.0);
    auto& ad = *network->rewardedAds[0];
    fires("onAdLoaded");
    ad.onAdLoaded();
    while (ad.shows == 0) co_await plat::nextFrame();
    fires("onAdOpening");
    ad.onAdOpening();
    co_await plat::seconds(2.0);
    fires("onUserEarnedReward");
    ad.onUserEarnedReward(admob::Reward{.type = "coins", .amount = 50.0});
    fires("onAdClosed");
    ad.onAdClosed();
  }
};

}  // namespace

void buildAd(plat::Runtime& runtime) {
  plat::GameObject& canvas = addStage(
      runtime, {.sample = kName,
                .title = "A scripted rewarded ad",
                .lookAt = "the network's callbacks and the game hearing them a frame later"});
  auto network = std::make_shared<plat::ads::ScriptedAdmob>();
  auto card = runtime.createObject("AdCard", &canvas);
  card->addBehaviour<plat::UiRect>().place({840.0f, 400.0f}, {560.0f, 360.0f});
  card->addBehaviour<plat::Image>().color = {0.05f, 0.05f, 0.08f, 0.95f};
  addLabel(*card, "Caption", {280.0f, 180.0f}, {520.0f, 60.0f}, 30.0f).text = "a rewarded ad";
  card->setActive(false);
  auto& user = runtime.createObject("Game")->addBehaviour<RewardedAdUser>();
  user.network = network;
  user.card = card;
  runtime.createObject("Network")->addBehaviour<ScriptedNetworkSide>().network = network;
}

}  // namespace samples

#include "app/script_extensions.h"

#include <memory>

#include "platform/analytics/event_journal.h"

namespace app {
namespace {

using plat::automation::Outcome;
using Args = plat::automation::ScenarioRunner::Args;
using plat::ads::SimNetwork;

Outcome adsCommand(plat::ads::SimulationControl& ads, const Args& a) {
  const auto is = [&](std::size_t i, const char* word) {
    return a.size() > i && a[i].text == word;
  };
  if (a.size() == 2 && (is(0, "admob") || is(0, "applovin")) && (is(1, "fill") || is(1, "fail"))) {
    ads.setLoadPolicy(is(0, "admob") ? SimNetwork::admob : SimNetwork::applovin,
                      is(1, "fill") ? plat::ads::LoadPolicy::fill : plat::ads::LoadPolicy::fail);
  } else if (a.size() == 2 && is(0, "rewarded") && (is(1, "earn") || is(1, "skip"))) {
    ads.setRewardPolicy(is(1, "earn") ? plat::ads::RewardPolicy::earn
                                      : plat::ads::RewardPolicy::skip);
  } else if (a.size() == 1 && is(0, "close")) {
    if (!ads.closeFullScreen()) return Outcome::fail("no full-screen ad is on screen");
  } else if (a.size() == 2 && is(0, "autoclose") && (is(1, "on") || is(1, "off"))) {
    ads.setAutoClose(is(1, "on"));
  } else {
    return Outcome::fail(
        "usage: ads admob|applovin fill|fail, ads rewarded earn|skip, ads close, "
        "ads autoclose on|off");
  }
  return Outcome::pass();
}

Outcome adOnScreen(plat::ads::SimulationControl& ads, const Args& a) {
  const auto kind = a.size() == 2 ? plat::ads::adKindFromName(a[0].text) : std::nullopt;
  if (!kind || (a[1].text != "true" && a[1].text != "false"))
    return Outcome::fail("usage: ad-on-screen KIND true|false");
  const bool wanted = a[1].text == "true";
  if (ads.isOnScreen(*kind) == wanted) return Outcome::pass();
  return Outcome::fail(a[0].text + (wanted ? " is not on screen" : " is on screen"));
}

// Like the log condition: a match moves the mark, so consecutive conditions check an order.
class EventConditions {
 public:
  Outcome check(const Args& a, bool wanted) {
    if (a.size() != 1)
      return Outcome::fail(wanted ? "usage: event \"NAME\"" : "usage: no-event \"NAME\"");
    const auto names = plat::analytics::EventJournal::namesSince(mark_);
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (names[i] != a[0].text) continue;
      if (!wanted) return Outcome::fail("event \"" + names[i] + "\" was sent");
      mark_ += i + 1;
      return Outcome::pass();
    }
    if (!wanted) return Outcome::pass();
    std::string sent;
    for (const auto& n : names) sent += (sent.empty() ? "" : ", ") + n;
    return Outcome::fail("no event \"" + a[0].text +
                         "\" since the last match; sent: " + (sent.empty() ? "none" : sent));
  }

 private:
  std::size_t mark_ = plat::analytics::EventJournal::count();
};

}  // namespace

void addGameScriptExtensions(plat::automation::ScenarioRunner& runner,
                             plat::ads::SimulationControl& ads) {
  ads.useScriptMode();
  runner.addCommand("ads", [&ads](const Args& a) { return adsCommand(ads, a); });
  runner.addCondition("ad-on-screen", [&ads](const Args& a) { return adOnScreen(ads, a); });
  auto events = std::make_shared<EventConditions>();
  runner.addCondition("event", [events](const Args& a) { return events->check(a, true); });
  runner.addCondition("no-event", [events](const Args& a) { return events->check(a, false); });
}

}  // namespace app

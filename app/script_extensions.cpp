/*
 * Adds the game's own words to the scenario runner: a command that steers the simulated ads, and
 * conditions on visible ads, raised rewards and logged events. Each handler checks its words first
 * and answers with a usage outcome when they do not fit, so a mistyped line is told apart from a
 * condition that does not hold. The lambdas keep a reference to the ad control, which must
 * therefore outlive the runner.
 */
#include "app/script_extensions.h"

#include <memory>

#include "ads/DataCountainer.h"
#include "ads/VelnorSDK.h"
#include "platform/analytics/event_journal.h"
#include "platform/automation/journal.h"
#include "platform/core/assets.h"

namespace app {
namespace {

using plat::automation::isWord;
using plat::automation::Outcome;
using Args = plat::automation::ScenarioRunner::Args;
using plat::ads::LoadPolicy;
using plat::ads::SimNetwork;

constexpr const char* kAdsForm =
    "ads admob|applovin fill|fail [priority|normal], ads rewarded earn|skip, ads close, "
    "ads autoclose on|off";

// Any word but admob means applovin, so callers must have checked the word already.
SimNetwork networkNamed(const std::string& name) {
  return name == "admob" ? SimNetwork::admob : SimNetwork::applovin;
}

Outcome loadPolicy(plat::ads::SimulationControl& ads, const Args& a) {
  const SimNetwork network = networkNamed(a[0].text);
  const LoadPolicy policy = a[1].text == "fill" ? LoadPolicy::fill : LoadPolicy::fail;
  // Two words set the policy for the network without naming a unit kind; a third word limits it to
  // priority or normal units.
  if (a.size() == 2) {
    ads.setLoadPolicy(network, policy);
  } else {
    ads.setLoadPolicy(
        network, policy,
        a[2].text == "priority" ? plat::ads::UnitKind::priority : plat::ads::UnitKind::normal);
  }
  return Outcome::pass();
}

Outcome adsCommand(plat::ads::SimulationControl& ads, const Args& a) {
  // The size test comes first, so asking about a word that is not there is simply false.
  const auto is = [&](std::size_t i, std::initializer_list<std::string_view> words) {
    return a.size() > i && isWord(a[i], words);
  };
  if ((a.size() == 2 || (a.size() == 3 && is(2, {"priority", "normal"}))) &&
      is(0, {"admob", "applovin"}) && is(1, {"fill", "fail"}))
    return loadPolicy(ads, a);
  if (a.size() == 2 && is(0, {"rewarded"}) && is(1, {"earn", "skip"})) {
    ads.setRewardPolicy(a[1].text == "earn" ? plat::ads::RewardPolicy::earn
                                            : plat::ads::RewardPolicy::skip);
  } else if (a.size() == 1 && is(0, {"close"})) {
    // Closing nothing fails the script, so a script cannot pass over an ad that never appeared.
    if (!ads.closeFullScreen()) return Outcome::fail("no full-screen ad is on screen");
  } else if (a.size() == 2 && is(0, {"autoclose"}) && is(1, {"on", "off"})) {
    ads.setAutoClose(a[1].text == "on");
  } else {
    return Outcome::usage(kAdsForm);
  }
  return Outcome::pass();
}

Outcome adOnScreen(const plat::ads::SimulationControl& ads, const Args& a) {
  const char* form = "ad-on-screen KIND true|false [admob|applovin]";
  const auto kind = a.size() >= 2 ? plat::ads::adKindFromName(a[0].text) : std::nullopt;
  bool wanted = false;
  // The order matters: kind is empty when there are fewer than two words, so a[1] is read only if
  // it exists.
  if (!kind || a.size() > 3 || !plat::automation::readFlag(a[1], wanted) ||
      (a.size() == 3 && !isWord(a[2], {"admob", "applovin"})))
    return Outcome::usage(form);
  bool shown = false;
  // One matching ad is enough; the network counts only when the script names it.
  for (const auto& item : ads.onScreen())
    shown = shown || (item.kind == *kind && (a.size() == 2 || item.network == a[2].text));
  if (shown == wanted) return Outcome::pass();
  const std::string by = a.size() == 3 ? " from " + a[2].text : "";
  return Outcome::fail(a[0].text + by + (wanted ? " is not on screen" : " is on screen"));
}

// The ad manager is a persistent singleton: its count runs from the start of the game.
Outcome rewards(const Args& a) {
  int wanted = 0;
  if (a.size() != 1 || !plat::automation::readInt(a[0], wanted)) return Outcome::usage("rewards N");
  const VelnorSDK* manager = VelnorSDK::instance.get();
  // Before the manager exists the count is 0, so "rewards 0" passes then.
  const auto raised = manager ? manager->OnRewardAdReward.raiseCount() : 0;
  if (raised == static_cast<std::uint64_t>(wanted)) return Outcome::pass();
  return Outcome::fail("the reward event was raised " + std::to_string(raised) + " time(s)");
}

std::vector<std::string> priorityUnits() {
  const AdSettings settings = readAdSettings(plat::assetPath("settings.json"));
  return {settings.commonIds.Priority_bannerAdmobID, settings.commonIds.Priority_interAdmobID};
}

}  // namespace

void addGameScriptExtensions(plat::automation::ScenarioRunner& runner,
                             plat::ads::SimulationControl& ads) {
  ads.useScriptMode();
  // The priority ids come from the same settings file as the build's ad settings, so the
  // simulation can tell those units from normal ones.
  ads.setPriorityUnits(priorityUnits());
  runner.addCommand("ads", [&ads](const Args& a) { return adsCommand(ads, a); });
  runner.addCondition("ad-on-screen", [&ads](const Args& a) { return adOnScreen(ads, a); });
  runner.addCondition("rewards", rewards);
  // The journal is given the event count as it stands now, along with the function that lists
  // names since a position. The first scene is opened before this runs, so its earliest events may
  // already lie behind that position.
  const auto events = std::make_shared<plat::automation::Journal>(
      plat::analytics::EventJournal::namesSince, plat::analytics::EventJournal::count(), "event");
  plat::automation::addJournalConditions(runner, events, "event", "no-event", false);
}

}  // namespace app

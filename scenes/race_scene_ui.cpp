/*
 * Builds the race interface on three canvases: the driving HUD, the water overlays at sort order 1
 * and the full screens at sort order 2. Buttons act through operation names in text. The builders
 * store pointers to what they make in `rm` and in the settings panel, so that the controller can
 * reach it later. Those pointers also link the builders themselves: the HUD has to be built before
 * the driver displays and the reward feedback, and the gift offer before the layout that makes
 * room for it.
 */
#include <string>
#include <vector>

#include "menu/settingPanel.h"
#include "offroad/RewardOnLevelWin.h"
#include "offroad/carsdrag.h"
#include "platform/tween/tween.h"
#include "platform/ui/makes_room.h"
#include "play/BestRunRecorder.h"
#include "play/GhostCar.h"
#include "race/CountDownWords.h"
#include "race/racinggamemanager.h"
#include "rewards/Fake_Loading_Ad.h"
#include "rewards/RewardAdWait.h"
#include "scenes/best_run_parts.h"
#include "scenes/kit/driver_displays.h"
#include "scenes/kit/ui_builders.h"
#include "scenes/kit/vehicle_controls.h"
#include "scenes/play_hud.h"
#include "scenes/race_scene_parts.h"
#include "scenes/reward_feedback_ui.h"
#include "scenes/reward_wait_dialog.h"

using namespace plat;
using kit::Anchor;
using kit::Place;
using namespace play_hud;

namespace race_scene {
namespace {

// Gives the full operation name: op("pauseBtnFunc") is "racinggamemanager.pauseBtnFunc". The
// settings panel's operations have another prefix and are written out instead.
std::string op(const char* name) {
  return std::string("racinggamemanager.") + name;
}

GameObject& hidden(GameObject& object) {
  object.setActive(false);
  return object;
}

// icon: a kit::style icon beside the label (or alone, the label's word kept unseen, when
// showLabel is false); empty: the label alone.
Button& hudButton(GameObject& parent, const char* name, const char* text,
                  const std::string& operation, Place place, Color color = kBar,
                  const char* icon = "", bool showLabel = true) {
  // The icon is tested by its first character, so pass "" for none and never a null pointer.
  return kit::button(parent, name, place,
                     {.label = text,
                      .operation = operation,
                      .color = color,
                      .labelStyle = {.fontSize = 28.0f},
                      .icon = *icon ? kit::style::icon(icon) : std::string(),
                      .showLabel = showLabel});
}

// A full-window dimmer with a titled box; its buttons go along the box's bottom. Every one of
// these boxes is shown with the MREC.
GameObject& endPanel(GameObject& parent, const char* name, const char* title, Color titleColor,
                     Vec2 size) {
  // The title object's name is built from the panel's: "levelfailedPanel" gives
  // "levelfailedPanelTitle". The box is returned, not the veil around it, so callers store
  // parent() as the panel to show.
  return endBox(parent, name,
                {.title = title,
                 .titleName = std::string(name) + "Title",
                 .titleColor = titleColor,
                 .size = size});
}

// 200 px buttons 230 px apart, centred, so the leftmost stays clear of the MREC in the corner.
// Returns the first, the panel's main action.
Button& addEndButtons(GameObject& box, bool won) {
  struct Choice {
    const char* name;
    const char* text;
    const char* operation;
    Color color;
    const char* icon;
  };
  std::vector<Choice> choices;
  // The first entry pushed becomes the returned button, so Next leads when won and Restart
  // otherwise. Restart and Home are added in both cases, so `first` is never null at the return.
  if (won) choices.push_back({"nextButton", "Next", "nextLevelFunc", kGreen, "next"});
  choices.push_back({"restartButton", "Restart", "restartBtnFunc", kBlue, "restart"});
  choices.push_back({"homeButton", "Home", "homeBtnFunc", kBlue, "home"});
  // Three buttons stand at -230, 0 and 230; two at -115 and 115.
  float x = -115.0f * static_cast<float>(choices.size() - 1);
  Button* first = nullptr;
  for (const Choice& c : choices) {
    Button& b = hudButton(box, c.name, c.text, op(c.operation),
                          Place::at(Anchor::bottom, {x, -24}, {200, 80}), c.color, c.icon);
    if (!first) first = &b;
    x += 230.0f;
  }
  return *first;
}

GameObject& banner(GameObject& parent, const char* name, const char* text, Color color) {
  GameObject& b = hidden(
      kit::panel(parent, name, Place::at(Anchor::center, {0, -120}, {760, 150}), {.color = color}));
  kit::label(b, std::string(name) + "Text", Place::filling(), text, {.fontSize = 72.0f});
  return b;
}

void buildHud(Runtime& runtime, racinggamemanager& rm, settingPanel& settings,
              BestRunRecorder& recorder) {
  GameObject& hud = kit::canvas(runtime, "canvas", {.keyNavigation = false});
  // buildRaceUi dereferences rm.canvas after this call, to attach the driver displays and to find
  // the coins bar, so it must be set here.
  rm.canvas = &hud;
  OnScreenControls& controls = kit::addDrivingControls(hud);
  settings.uibtns = controls.buttonGroup;
  settings.steering = controls.wheelGroup;
  // The player's vehicle isn't there while the HUD is built, so the pedals get a function that
  // asks the controller each time. The Ref is tested so that it answers null once the controller
  // is gone.
  addPedals(hud).racePlayer = [controller = plat::Ref<racinggamemanager>(&rm)] {
    return controller ? controller->player.get() : nullptr;
  };
  GameObject& timer =
      kit::panel(hud, "timerBar", Place::at(Anchor::top, {0, 60}, {240, 72}), {.color = kBar});
  rm.timerText = &kit::label(timer, "timerText", Place::filling(), "00:00", {.fontSize = 46.0f});
  GameObject& coins =
      kit::panel(hud, "coinsBar", Place::at(Anchor::topLeft, {20, 16}, {230, 64}), {.color = kBar});
  kit::image(coins, "coinIcon", Place::at(Anchor::left, {10, 0}, {44, 44}),
             kit::style::icon("coin"));
  rm.coinText = &kit::label(coins, "coinText", Place::at(Anchor::right, {-10, 0}, {160, 56}), "0",
                            {.fontSize = 36.0f, .runUp = RunUp::fromShown});
  // The same label is kept twice, so code that goes through either coinText or cointextlevels
  // reaches this one counter.
  rm.cointextlevels.push_back(rm.coinText);
  rm.levelNum = &kit::label(hud, "levelNum", Place::at(Anchor::top, {0, 136}, {300, 40}), "",
                            {.fontSize = 26.0f, .shadow = kit::style::textShadow});
  best_run_parts::addSplitLabel(hud, Place::at(Anchor::top, {0, 180}, {300, 50}), recorder);
  // Escape while driving pauses.
  kit::setBackButton(
      hud, hudButton(hud, "pauseButton", "II", op("pauseBtnFunc"),
                     Place::at(Anchor::topRight, {-20, 16}, {84, 72}), kBar, "pause", false));
  // The three buttons run leftward from the right edge with 16 px between them: pause ends at 20 +
  // 84 = 104, so Respawn starts at 120; it ends at 290, so Music starts at 306. Widening one means
  // moving those left of it.
  hudButton(hud, "respawnButton", "Respawn", op("RacerespawnBtnFunc"),
            Place::at(Anchor::topRight, {-120, 16}, {170, 72}), kBar, "restart");
  hudButton(hud, "musicButton", "Music", op("changebgMusic"),
            Place::at(Anchor::topRight, {-306, 16}, {140, 72}), kBar, "music");
}

// addPausePanel returns the veil, so pausePanel stands for dimmer and box together. The Settings
// choice goes to settingPanel, the others to the race controller.
void buildPause(GameObject& canvas, racinggamemanager& rm) {
  // Low enough to leave the race timer above it in sight.
  rm.pausePanel =
      &addPausePanel(canvas, "pausePanel", {.title = "Paused", .titleName = "pausePanelTitle"},
                     op("resumebackBtnfunc"),
                     {{"settingButton", "Settings", "settingPanel.settingBtnFunc", "settings"},
                      {"restartButton", "Restart", op("restartBtnFunc"), "restart"},
                      {"homeButton", "Home", op("homeBtnFunc"), "home"}});
}

void buildVersus(GameObject& canvas, racinggamemanager& rm) {
  GameObject& vs =
      kit::panel(canvas, "vsScreen", Place::filling(), {.color = {0.06f, 0.07f, 0.12f, 1}});
  // Unlike the countdown and the end panels, this screen is left active and is fully opaque. The
  // player's picture and text are empty here; buildRaceScene gives the opponent's side a first
  // picture and name once the interface is built.
  rm.vsScreen = &vs;
  rm.playercarImg =
      &kit::image(vs, "playercarImg", Place::at(Anchor::left, {120, -20}, {420, 300}));
  rm.playertext = &kit::label(vs, "playertext", Place::at(Anchor::left, {120, 170}, {420, 70}), "",
                              {.fontSize = 44.0f});
  kit::label(vs, "vsText", Place::at(Anchor::center, {}, {200, 160}), "VS",
             {.fontSize = 110.0f, .color = kGold});
  rm.enemyCarImg =
      &kit::image(vs, "enemyCarImg", Place::at(Anchor::right, {-120, -20}, {420, 300}));
  rm.enemyText = &kit::label(vs, "enemyText", Place::at(Anchor::right, {-120, 170}, {420, 70}), "",
                             {.fontSize = 44.0f});
  // A sibling of vsScreen rather than its child, so the countdown can show while the versus screen
  // is hidden.
  GameObject& count = hidden(kit::group(canvas, "CountDownscreen", Place::filling()));
  count.addBehaviour<CountDownWords>().label = &kit::label(
      count, "countDownText", Place::at(Anchor::center, {0, -160}, {700, 120}), "Get ready!",
      {.fontSize = 110.0f, .color = kGold, .shadow = kit::style::textShadow});
  rm.CountDownscreen = &count;
}

// A part of the finish panel rather than a panel of its own, so the keys reach the end buttons
// beside it as well.
void buildGiftOffer(GameObject& box, racinggamemanager& rm) {
  GameObject& offer =
      hidden(kit::image(box, "carClaimImg", Place::at(Anchor::topRight, {-30, 110}, {360, 320}), "",
                        {0.14f, 0.18f, 0.26f, 1})
                 .gameObject());
  kit::label(offer, "giftTitle", Place::at(Anchor::top, {0, 8}, {340, 40}), "Free car!",
             {.fontSize = 32.0f, .color = kGold});
  rm.freecarimg = &kit::image(offer, "freecarimg", Place::at(Anchor::center, {0, -10}, {300, 180}));
  // The two buttons take 10 + 165 px from each side of the offer's 360, which leaves 10 px between
  // them.
  Button& byAd = hudButton(offer, "Videoclaimbutton", "Get it (ad)", op("claimBtnFunc"),
                           Place::at(Anchor::bottomLeft, {10, -10}, {165, 64}), kGreen);
  // Hidden on its own inside the hidden offer: activating carClaimImg brings up "Keep mine" alone,
  // and the ad button has to be activated separately.
  rm.Videoclaimbutton = &hidden(byAd.gameObject());
  // This button owns the car just driven, not the gift.
  rm.freeClaimButton = &hudButton(offer, "freeClaimButton", "Keep mine", op("freecarclaimBtnFunc"),
                                  Place::at(Anchor::bottomRight, {-10, -10}, {165, 64}))
                            .gameObject();
  rm.carClaimImg = &offer;
}

// The doubled reward on a pulsing gold button with an ad badge.
void buildDoubleCoins(GameObject& box, racinggamemanager& rm) {
  // `box` is the reward column, so the button moves with it. It is given no label of its own: the
  // badge covers 12 to 76 px of its 300 and the amount 88 to 288.
  Button& twice = kit::button(box, "twoXcoinBtn", Place::at(Anchor::topLeft, {40, 300}, {300, 72}),
                              {.operation = op("twoXcoinfunc"), .color = kGold});
  // Grows the button to 1.08 in 0.6 s and back, so a full pulse takes 1.2 s and the 300 px width
  // reaches 324.
  twice.gameObject().addBehaviour<Tween>().animation = {.property = TweenProperty::localScale,
                                                        .from = Vec4(1.0f),
                                                        .to = Vec4(1.08f),
                                                        .durationSeconds = 0.6,
                                                        .loop = TweenLoop::pingPong};
  Image& badge =
      kit::image(twice.gameObject(), "videoImg", Place::at(Anchor::left, {12, 0}, {64, 52}),
                 kit::style::icon("ad-badge"));
  kit::label(badge.gameObject(), "videoText", Place::filling(), "AD",
             {.fontSize = 26.0f, .color = kit::style::clear});
  Text& doubled =
      kit::label(twice.gameObject(), "twoXcoinText", Place::at(Anchor::right, {-12, 0}, {200, 64}),
                 "2X", {.fontSize = 34.0f, .color = {0, 0, 0, 1}, .runUp = RunUp::fromZero});
  twice.gameObject().addBehaviour<RewardOnLevelWin>().LevelRewardText = &doubled;
  rm.twoXcoinBtn = &twice.gameObject();
}

constexpr Vec2 kFinishSize{880, 620};

void buildFinish(GameObject& canvas, racinggamemanager& rm, BestRunRecorder& recorder) {
  GameObject& box = endPanel(canvas, "levelfinishPanel", "Race won!", kGold, kFinishSize);
  rm.levelfinishPanel = box.parent();
  // The car, its reward and the best time in a column that stands left of the gift offer,
  // and in the middle of the box when there is no offer.
  constexpr float columnWidth = 380.0f;
  // The rows stack downward from the column's top: picture to 200, caption to 236, amount to 292,
  // the double button from 300 to 372, best time from 376 to 416, inside a height of 420. Starting
  // 90 down the box, the column ends at 510, and the end buttons begin at 620 - 24 - 80 = 516, so
  // there is little room to grow.
  GameObject& column =
      kit::group(box, "rewardColumn", Place::at(Anchor::topLeft, {40, 90}, {columnWidth, 420}));
  rm.winplayerCar = &kit::image(column, "winplayerCar", Place::at(Anchor::topLeft, {}, {360, 200}));
  kit::label(column, "rewardCaption", Place::at(Anchor::topLeft, {0, 200}, {360, 36}), "Reward",
             {.fontSize = 28.0f});
  rm.levelrewardText =
      &kit::label(column, "levelrewardText", Place::at(Anchor::topLeft, {0, 236}, {360, 56}), "0",
                  {.fontSize = 48.0f, .color = kGold, .runUp = RunUp::fromZero});
  buildDoubleCoins(column, rm);
  best_run_parts::addBestTimeLabel(column, Place::at(Anchor::topLeft, {0, 376}, {columnWidth, 40}),
                                   recorder);
  buildGiftOffer(box, rm);
  // buildGiftOffer has to run first, since it sets carClaimImg. Beside the offer the column spans
  // 40 to 420 px and the offer 490 to 850. Alone, the column moves to (880 - 380) / 2 = 250, which
  // centres it.
  auto& room = column.addBehaviour<MakesRoom>();
  room.neighbour = rm.carClaimImg;
  room.offsetBeside = {40, 90};
  room.offsetAlone = {(kFinishSize.x - columnWidth) * 0.5f, 90};
  // Passing true puts Next first, so Next becomes the box's default control.
  kit::setDefaultControl(box, addEndButtons(box, true));
  GameObject& failed = endPanel(canvas, "levelfailedPanel", "Race lost", kRed, {720, 380});
  kit::label(failed, "failedText", Place::at(Anchor::top, {0, 110}, {640, 60}),
             "Better luck next time!", {.fontSize = 34.0f});
  rm.levelfailedPanel = failed.parent();
  addEndButtons(failed, false);
  rm.winPanel = &banner(canvas, "winPanel", "YOU WIN!", kGreen);
  rm.losepanel = &banner(canvas, "losepanel", "YOU LOSE", kRed);
}

void buildWaitAndLoading(GameObject& canvas, racinggamemanager& rm) {
  rm.rewardadswait = &reward_wait::build(canvas, "rewardadswait",
                                         {.title = "Getting your reward ready",
                                          .size = {720, 400},
                                          .counterSize = {200, 140},
                                          .counterFontSize = 110.0f,
                                          .counterColor = kGold,
                                          .noVideoSize = {660, 90},
                                          .noVideoText = "No video is available right now.",
                                          .noVideoFontSize = 30.0f});

  GameObject& fake = hidden(kit::panel(canvas, "fakeAdloaingpanel", Place::filling(),
                                       {.color = {0.04f, 0.05f, 0.08f, 0.9f}}));
  kit::label(fake, "fakeAdText", Place::at(Anchor::center, {0, -60}, {600, 80}), "Loading ad...",
             {.fontSize = 44.0f});
  Image& fill =
      kit::image(fake, "fillImage", Place::at(Anchor::center, {0, 40}, {800, 30}), "", kGold);
  fill.fillDirection = FillDirection::leftToRight;
  fake.addBehaviour<Fake_Loading_Ad>().fillImage = &fill;
  rm.fakeAdloaingpanel = &fake;

  const kit::LoadingScreen loading =
      kit::loadingScreen(canvas, "Loading...", {0.04f, 0.05f, 0.08f, 1});
  rm.loadingbar = &loading.bar;
  rm.loadingScreen = &loading.panel;
}

// The image starts both inactive and at alpha 0, so activating it shows nothing until its colour
// is changed too.
Ref<GameObject> waterOverlay(GameObject& parent, const char* name, bool top) {
  Image& image =
      kit::image(parent, name, Place::at(top ? Anchor::top : Anchor::bottom, {}, {1280, 380}),
                 "water", {1, 1, 1, 0});
  // The overlays canvas lies above the HUD, so without this the image would catch touches meant
  // for the pedals and buttons under it.
  image.raycastTarget = false;
  return &hidden(image.gameObject());
}

}  // namespace

void buildRaceUi(Runtime& runtime, racinggamemanager& rm, const plat::MapContent& map) {
  auto& settings = runtime.createObject("settingPanel")->addBehaviour<settingPanel>();
  // rccScounds is copied here, so addSounds must have set it before this call.
  settings.vehicleSounds = rm.rccScounds;
  const best_run_parts::Parts best = best_run_parts::addRecorderAndGhost(runtime, "race");
  buildHud(runtime, rm, settings, best.recorder);
  using Rm = racinggamemanager;
  // The displays take functions because neither vehicle has been spawned yet. Each call looks up
  // the controller afresh and answers null when there is no controller or no vehicle.
  HudDisplays& displays = kit::addDriverDisplays(
      *rm.canvas, {.map = map,
                   .player = [] { return Rm::instance ? Rm::instance->player.get() : nullptr; },
                   .opponent = [] { return Rm::instance ? Rm::instance->AI.get() : nullptr; }});
  GameObject& overlays = kit::canvas(runtime, "overlays", {.sortOrder = 1, .keyNavigation = false});
  rm.waterpanel1 = waterOverlay(overlays, "waterpanel1", true);
  rm.waterPanel2 = waterOverlay(overlays, "waterPanel2", false);
  GameObject& screens = kit::canvas(runtime, "screens", {.sortOrder = 2});
  buildVersus(screens, rm);
  buildPause(screens, rm);
  buildFinish(screens, rm, best.recorder);
  // Needs the ghost and the displays made above, since the panel holds the switches for both.
  settings.settingpanel = &addSettings(screens, settings, best.ghost, displays);
  buildWaitAndLoading(screens, rm);
  // Finds the bar by the name buildHud gave it and dereferences the result unchecked, so the two
  // names must match.
  reward_feedback::add(screens, *rm.canvas->child("coinsBar"));
}

}  // namespace race_scene

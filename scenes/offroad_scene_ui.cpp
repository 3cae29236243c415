/*
 * Builds what the player sees and hears over the off-road levels: the driving HUD, mud and water
 * overlays, warning banners, end panels, pause, settings, loading screens and sounds. addInPlayUi
 * creates the canvases and calls the builders in an order that also decides what is drawn over
 * what. The builders store pointers to their widgets in the levelsGameManager, which is how the
 * controller can show, hide and fill them later. Buttons go the other way: they carry an operation
 * name as a string, mostly made by op(). Several parts start inactive and wait to be switched on.
 */
#include "scenes/offroad_scene_ui.h"

#include <cmath>
#include <string>

#include "menu/settingPanel.h"
#include "offroad/RewardOnLevelWin.h"
#include "offroad/levelsGameManager.h"
#include "platform/audio/audio_source.h"
#include "platform/render/particle_system.h"
#include "platform/render/texture.h"
#include "platform/store/prefs.h"
#include "platform/tween/tween.h"
#include "platform/ui/makes_room.h"
#include "platform/vehicle/driving_controls.h"
#include "platform/vehicle/vehicle_builder.h"
#include "play/BestRunRecorder.h"
#include "play/GhostCar.h"
#include "rewards/Fake_Loading_Ad.h"
#include "rewards/RewardAdWait.h"
#include "scenes/best_run_parts.h"
#include "scenes/kit/driver_displays.h"
#include "scenes/kit/ui_builders.h"
#include "scenes/kit/vehicle_controls.h"
#include "scenes/play_hud.h"
#include "scenes/reward_feedback_ui.h"
#include "scenes/reward_wait_dialog.h"
#include "shell/ProgressKeys.h"

using namespace plat;
using kit::Anchor;
using kit::Place;
using namespace play_hud;

namespace offroadscene {
namespace {

constexpr const char* kLg = "levelsGameManager.";

std::string op(const char* name) {
  // op("homeBtnFunc") gives "levelsGameManager.homeBtnFunc", the full name a button calls.
  return std::string(kLg) + name;
}

// Splashes of `color` thickest at one edge of the picture (the top when
// `fromTop`) and clear towards the other, so the game shows through.
std::shared_ptr<Texture> splatter(Color color, std::uint32_t seed, bool fromTop) {
  constexpr int kSize = 128;
  auto texture = std::make_shared<Texture>(kSize, kSize, Color{0, 0, 0, 0});
  // The generator starts from the given seed and nothing else, so a seed always paints the same
  // picture. Adding or reordering calls to next() changes every blob after that point.
  std::uint32_t state = seed;
  auto next = [&state] {
    // The unsigned arithmetic is meant to wrap around at 32 bits.
    state = state * 1664525u + 1013904223u;
    // Drops the low 8 bits, the least random ones in this kind of generator. The remaining 24 bits
    // fit a float exactly, so the result is at least 0 and always below 1.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  };
  for (int blob = 0; blob < 40; ++blob) {
    const float cx = next() * kSize;
    // Multiplying two draws favours small values: the average is a quarter of the height, 32
    // pixels, where a single draw would average 64.
    const float edge = next() * next() * kSize;  // most blobs close to the edge
    // Mirrors the distance for the bottom picture: 32 pixels from the top becomes row 95.
    const float cy = fromTop ? edge : kSize - 1 - edge;
    const float r = 4.0f + 14.0f * next();
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const float d = std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy);
        // Opacity drops by at most 30 percent from centre to rim, so mud at 0.95 still has about
        // 0.67 at its edge and blobs look solid. Where blobs overlap, the later one replaces the
        // pixel instead of blending, so opacity never builds up.
        if (d < r)
          texture->setPixel(x, y, {color.r, color.g, color.b, color.a * (1.0f - d / r * 0.3f)});
      }
  }
  // Marked once, after all pixels are written, rather than for each blob.
  texture->markChanged();
  return texture;
}

// make runs only when the name is not yet known, so a scene built again reuses its pictures. That
// saves real work: a splatter tests 40 blobs against 16,384 pixels each.
void ensureTexture(const std::string& name, const std::function<std::shared_ptr<Texture>()>& make) {
  if (!Textures::find(name)) Textures::add(name, make());
}

// Starts both inactive and with zero alpha, so showing it takes two steps: switching the object on
// and raising the alpha.
GameObject& overlay(GameObject& parent, const char* name, const char* picture, bool top) {
  Image& image =
      kit::image(parent, name, Place::at(top ? Anchor::top : Anchor::bottom, {}, {1280, 360}),
                 picture, {1, 1, 1, 0});
  // The overlay covers a wide strip of the screen and must not catch presses meant for the
  // controls.
  image.raycastTarget = false;
  image.gameObject().setActive(false);
  return image.gameObject();
}

// A hidden message box a little above the centre. The text object's name is the banner's name plus
// "Text", so "warningText" holds a child called "warningTextText".
GameObject& banner(GameObject& parent, const char* name, const std::string& text, Color color) {
  GameObject& b =
      kit::panel(parent, name, Place::at(Anchor::center, {0, -120}, {760, 150}), {.color = color});
  kit::label(b, std::string(name) + "Text", Place::filling(), text, {.fontSize = 64.0f});
  b.setActive(false);
  return b;
}

// Only for panels that have a "Window" child, since the result is dereferenced at once.
GameObject& windowOf(GameObject& panel) {
  return *panel.child("Window");
}

// icon: a kit::style icon beside the label; empty: the label alone.
Button& panelButton(GameObject& parent, const char* name, const char* text,
                    const std::string& operation, Vec2 offset, Color color = kBlue,
                    Vec2 size = {200, 84}, const char* icon = "") {
  // Offsets count from the middle of the parent's bottom edge and negative y goes up, so {220,
  // -24} is 220 to the right and 24 above that edge.
  return kit::button(parent, name, Place::at(Anchor::bottom, offset, size),
                     {.label = text,
                      .operation = operation,
                      .color = color,
                      .icon = *icon ? kit::style::icon(icon) : std::string()});
}

// Which wheels drive: the chassis icon with its word beside it.
Image& driveBadge(GameObject& ui, const char* name, const char* icon, const char* text,
                  Color color) {
  // The widths are fitted to each other: in a badge 110 wide the icon covers 4 to 46 and the
  // word's box 42 to 108. A longer word needs a wider badge or a smaller font.
  Image& badge = kit::image(ui, name, Place::centredFrom(Anchor::right, {-80, -30}, {110, 50}),
                            kit::style::kButtonSkin, color);
  kit::image(badge.gameObject(), std::string(name) + "Icon",
             Place::at(Anchor::left, {4, 0}, {42, 42}), kit::style::icon(icon));
  kit::label(badge.gameObject(), std::string(name) + "Text",
             Place::at(Anchor::right, {-2, 0}, {66, 50}), text, {.fontSize = 18.0f});
  return badge;
}

void addDriveModeToggle(GameObject& ui, levelsGameManager& lg) {
  Toggle& toggle =
      kit::toggle(ui, "fbyfToggel", Place::centredFrom(Anchor::right, {-80, 40}, {110, 70}),
                  {.operation = op("fyfBtnFunc")});
  kit::label(toggle.gameObject(), "fbyfLabel", Place::filling(), "4x4", {.fontSize = 30.0f});
  lg.fbyfToggel = &toggle.gameObject();
  // Both badges occupy the same spot, so just one may be active at a time. The scene starts with
  // the 2WD badge showing and this one hidden.
  Image& four = driveBadge(ui, "fbyfImg", "drive-4x4", "4WD ON", kRed);
  four.gameObject().setActive(false);
  Image& two = driveBadge(ui, "tbytImg", "drive-2wd", "2WD", kBar);
  lg.fbyfImg = &four.gameObject();
  lg.tbytImg = &two.gameObject();
}

// A round dark button in the row along the top right, `x` from the corner, showing its icon;
// the label's word stays on it unseen.
Button& cornerButton(GameObject& ui, const char* name, const char* text, const char* icon,
                     const std::string& operation, float x) {
  return kit::button(ui, name, Place::at(Anchor::topRight, {x, 20}, {76, 76}),
                     {.label = text,
                      .operation = operation,
                      .picture = "disc",
                      .color = kBar,
                      .labelStyle = {.fontSize = 22.0f},
                      .icon = kit::style::icon(icon),
                      .showLabel = false});
}

void addTopBar(GameObject& ui, levelsGameManager& lg) {
  GameObject& coins =
      kit::panel(ui, "coinsBar", Place::at(Anchor::topLeft, {20, 20}, {230, 64}), {.color = kBar});
  kit::image(coins, "coinIcon", Place::at(Anchor::left, {10, 0}, {44, 44}),
             kit::style::icon("coin"));
  lg.coinText = &kit::label(
      coins, "coinText", Place::at(Anchor::right, {-14, 0}, {160, 56}), "0",
      {.fontSize = 36.0f, .alignment = {HorizontalAlign::right}, .runUp = RunUp::fromShown});
  // The same label is also entered in the list of coin texts, so anything that walks the list
  // updates the HUD too.
  lg.cointextlevels.push_back(lg.coinText);
  GameObject& timer =
      kit::panel(ui, "timerBar", Place::at(Anchor::top, {0, 62}, {250, 76}), {.color = kBar});
  lg.timerText = &kit::label(timer, "timerText", Place::filling(), "00:00", {.fontSize = 52.0f});
  // On a bar of its own, so it reads over snow as well as over dark ground.
  GameObject& level = kit::panel(ui, "levelNumBar", Place::at(Anchor::topLeft, {20, 90}, {230, 44}),
                                 {.color = kBar});
  // The stored level counts from zero and the player's from one: a stored 0 reads "LEVEL 1".
  lg.levelNum = &kit::label(level, "levelNum", Place::at(Anchor::left, {14, 0}, {210, 40}),
                            "LEVEL " + std::to_string(Prefs::getInt(ProgressKeys::levelnumber) + 1),
                            {.fontSize = 28.0f, .alignment = {HorizontalAlign::left}});
  // Despite its name, resumeBtnFunc is the operation that pauses; the pause panel's own way back
  // is resumebackBtnfunc. The corner buttons are 76 wide and sit 90 apart, which leaves gaps of
  // 14.
  Button& pause = cornerButton(ui, "pauseButton", "II", "pause", op("resumeBtnFunc"), -20);
  kit::setBackButton(ui, pause);  // Escape while driving pauses
  cornerButton(ui, "musicButton", "Music", "music", op("changebgMusic"), -110);
  cornerButton(ui, "respawnButton", "Reset", "restart", op("respawnFunc"), -200);
}

// Call it once the driving controls and the top bar are on ui, because it looks up children there
// by name and adds its own button to the row.
void addSettings(GameObject& canvas, GameObject& ui, GhostCar& ghost, HudDisplays& displays) {
  // On an object of its own: the HUD's button calls it while the panel is hidden, and it
  // applies the stored choices when the scene starts.
  auto& settings = canvas.runtime().createObject("settingPanel")->addBehaviour<settingPanel>();
  // The qualifier tells the shared panel builder apart from this function of the same name.
  settings.settingpanel = &play_hud::addSettings(canvas, settings, ghost, displays);
  settings.uibtns = ui.child("TouchButtons");
  settings.steering = ui.child("SteeringWheel");
  // The container the spawned vehicle's sounds join.
  settings.vehicleSounds = &plat::audioContainer(canvas.runtime());
  // Takes the next free place in the top right row, 90 beyond the respawn button.
  cornerButton(ui, "settingButton", "Set", "settings", "settingPanel.settingBtnFunc", -290);
}

void addPause(GameObject& canvas, levelsGameManager& lg) {
  // Below the timer, which stays in sight while paused.
  lg.resumePanel =
      &addPausePanel(canvas, "resumePanel", {.title = "PAUSED"}, op("resumebackBtnfunc"),
                     {{"restartButton", "Restart", op("restartBtnFunc"), "restart"},
                      {"homeButton", "Home", op("homeBtnFunc"), "home"}});
}

// Makes an object swell and shrink for as long as it is shown. The seconds cover one direction
// only, so 0.6 gives a full beat of 1.2 seconds. Depth stays at 1; only width and height change.
void pulse(GameObject& object, float scale, double seconds) {
  auto& tween = object.addBehaviour<Tween>();
  tween.animation = {.property = TweenProperty::localScale,
                     .from = Vec4(1.0f),
                     .to = Vec4(scale, scale, 1.0f, 0.0f),
                     .durationSeconds = seconds,
                     .ease = Ease::inOutSine,
                     .loop = TweenLoop::pingPong};
}

// The picture of the offered vehicle, the ad claim (gold, with a video badge:
// owns the vehicle) above the plain claim (quiet, no badge: only drives it next).
// Not a panel of its own, so the keys reach it and the finish panel beside it alike.
void addVehicleOffer(GameObject& canvas, levelsGameManager& lg) {
  // On a canvas 1280 wide this ends at x = 360, while the finish window, 740 wide and shifted
  // right by 170, begins at 440. Widening either one eats into that gap of 80.
  GameObject& p =
      kit::image(canvas, "carClaimImg", Place::at(Anchor::topLeft, {20, 96}, {340, 364}), "",
                 {0.1f, 0.12f, 0.18f, 0.95f})
          .gameObject();
  kit::label(p, "offerTitle", Place::at(Anchor::top, {0, 6}, {320, 48}), "FREE CAR!",
             {.fontSize = 36.0f, .color = kGold});
  lg.claimCarImg = &kit::image(p, "claimCarImg", Place::at(Anchor::top, {0, 54}, {208, 156}));
  // Has no label of its own; text and video badge are separate children so that they can stand
  // side by side.
  Button& byAd = kit::button(p, "ADcarclaimButton", Place::at(Anchor::bottom, {0, -80}, {300, 68}),
                             {.operation = op("claimBtnFunc"), .color = kGold});
  kit::label(byAd.gameObject(), "ADcarclaimText", Place::at(Anchor::right, {-12, 0}, {220, 64}),
             "OWN IT", {.fontSize = 32.0f, .color = {0, 0, 0, 1}});
  Image& badge =
      kit::image(byAd.gameObject(), "carVideoImg", Place::at(Anchor::left, {12, 0}, {72, 52}),
                 kit::style::icon("ad-badge"));
  kit::label(badge.gameObject(), "carVideoText", Place::filling(), "AD",
             {.fontSize = 26.0f, .color = kit::style::clear});
  pulse(byAd.gameObject(), 1.06f, 0.6);
  Button& plain = kit::button(p, "freeclaimfutton", Place::at(Anchor::bottom, {0, -14}, {240, 56}),
                              {.label = "Just drive it next",
                               .operation = op("freecarclaimBtnFunc"),
                               .color = {0.25f, 0.28f, 0.34f, 1},
                               .labelStyle = {.fontSize = 22.0f}});
  lg.freeclaimfutton = &plain.gameObject();
  // Hidden until there is a vehicle to offer. The finish window uses this object as its neighbour
  // to decide where it stands.
  p.setActive(false);
  lg.carClaimImg = &p;
}

// Used both where the finish window is built and where MakesRoom gets its offset, so the window
// starts out where it belongs beside the offer.
constexpr Vec2 kBesideOffer{170, 0};

void addFinishPanel(GameObject& canvas, levelsGameManager& lg, BestRunRecorder& recorder) {
  // Right of centre: the vehicle offer stands beside it, above the MREC at the bottom left.
  GameObject& box = endBox(canvas, "levelfinishPanel",
                           {.title = "LEVEL COMPLETE", .size = {740, 500}, .offset = kBesideOffer});
  kit::label(box, "rewardCaption", Place::at(Anchor::top, {0, 100}, {600, 40}), "Reward",
             {.fontSize = 30.0f});
  lg.levelRewardTXt =
      &kit::label(box, "levelRewardTXt", Place::at(Anchor::top, {0, 140}, {600, 70}), "0",
                  {.fontSize = 60.0f, .color = kGold, .runUp = RunUp::fromZero});
  Button& twoX = kit::button(box, "twoXcoinBtn", Place::at(Anchor::top, {0, 230}, {360, 90}),
                             {.operation = op("twoXcoinfunc"), .color = kGold});
  Text& doubled =
      kit::label(twoX.gameObject(), "twoXcoinText", Place::at(Anchor::right, {-16, 0}, {250, 80}),
                 "2X", {.fontSize = 34.0f, .color = {0, 0, 0, 1}, .runUp = RunUp::fromZero});
  // The component sits on the button itself and is handed the label inside it, so the amount
  // appears on the button that claims it.
  twoX.gameObject().addBehaviour<RewardOnLevelWin>().LevelRewardText = &doubled;
  Image& video =
      kit::image(twoX.gameObject(), "videoImg", Place::at(Anchor::left, {16, 0}, {64, 56}),
                 kit::style::icon("ad-badge"));
  kit::label(video.gameObject(), "videoText", Place::filling(), "AD",
             {.fontSize = 26.0f, .color = kit::style::clear});
  pulse(twoX.gameObject(), 1.08f, 0.6);
  // The badge is a child of the pulsing button, so the two scales multiply, up to about 1.3. Their
  // beats last 0.8 and 1.2 seconds and so keep drifting against each other, meeting again every
  // 2.4 seconds.
  pulse(video.gameObject(), 1.2f, 0.4);
  lg.twoXcoinBtn = &twoX.gameObject();
  lg.videoImg = &video.gameObject();
  best_run_parts::addBestTimeLabel(box, Place::at(Anchor::top, {0, 332}, {680, 44}), recorder);
  // Next is the default control, so the keys land on it first. The three buttons are 200 wide and
  // 220 apart, leaving gaps of 20.
  kit::setDefaultControl(box, panelButton(box, "nextButton", "Next", op("nextLevelFunc"),
                                          {220, -24}, kGreen, {200, 84}, "next"));
  panelButton(box, "finishRestartButton", "Restart", op("restartBtnFunc"), {0, -24}, kBlue,
              {200, 84}, "restart");
  panelButton(box, "finishHomeButton", "Home", op("homeBtnFunc"), {-220, -24}, kBlue, {200, 84},
              "home");
  // endBox returns the inner window; the controller gets its parent, so the shade is switched
  // along with the window.
  lg.levelfinishPanel = box.parent();
}

void addFailedPanel(GameObject& canvas, levelsGameManager& lg) {
  GameObject& box =
      endBox(canvas, "levelfailedPanel", {.title = "LEVEL FAILED", .size = {720, 380}});
  kit::label(box, "failedText", Place::at(Anchor::top, {0, 110}, {600, 60}), "Out of time!",
             {.fontSize = 36.0f});
  panelButton(box, "failedRestartButton", "Restart", op("restartBtnFunc"), {-150, -30}, kGreen,
              {200, 84}, "restart");
  panelButton(box, "failedHomeButton", "Home", op("homeBtnFunc"), {150, -30}, kBlue, {200, 84},
              "home");
  // As with the finish panel, the controller holds the outer panel and not the window.
  lg.levelfailedPanel = box.parent();
}

void addRewardWait(GameObject& canvas, levelsGameManager& lg) {
  lg.rewardadswait = &reward_wait::build(canvas, "rewardadswait",
                                         {.title = "Loading video...",
                                          .size = {600, 340},
                                          .counterSize = {200, 100},
                                          .counterFontSize = 72.0f,
                                          .counterColor = kGold,
                                          .noVideoSize = {540, 60},
                                          .noVideoText = "No video right now. Try again later.",
                                          .noVideoFontSize = 28.0f});
}

void addLoading(GameObject& canvas, levelsGameManager& lg) {
  const kit::LoadingScreen loading =
      kit::loadingScreen(canvas, "LOADING", {0.06f, 0.07f, 0.09f, 1});
  lg.loadingbar = &loading.bar;
  lg.loadingScreen = &loading.panel;

  GameObject& fake = kit::panel(canvas, "fakeAdloaingpanel", Place::filling(),
                                {.color = {0.05f, 0.05f, 0.07f, 0.97f}});
  kit::label(fake, "fakeAdText", Place::at(Anchor::center, {0, -60}, {700, 80}), "Please wait...",
             {.fontSize = 48.0f});
  // Backing and fill share one rectangle; the fill is created second so that it lies on top.
  kit::image(fake, "fillBack", Place::at(Anchor::center, {0, 40}, {700, 30}), "", kBar);
  Image& fill =
      kit::image(fake, "fillImage", Place::at(Anchor::center, {0, 40}, {700, 30}), "", kGold);
  // Starts empty, so the bar does not flash full when the panel first appears.
  fill.setFillAmount(0.0f);
  fake.addBehaviour<Fake_Loading_Ad>().fillImage = &fill;
  fake.setActive(false);
  lg.fakeAdloaingpanel = &fake;
}

// Under the controls, so the HUD stays readable through mud and water.
void addOverlays(GameObject& canvas, levelsGameManager& lg) {
  // Pictures must be registered before the overlays below ask for them by name. Each has its own
  // seed so that top and bottom are not mirror images, and water is far more transparent than mud.
  ensureTexture("mudUp", [] { return splatter({0.33f, 0.22f, 0.1f, 0.95f}, 11, true); });
  ensureTexture("mudDown", [] { return splatter({0.33f, 0.22f, 0.1f, 0.95f}, 12, false); });
  ensureTexture("waterUp", [] { return splatter({0.6f, 0.75f, 0.9f, 0.55f}, 21, true); });
  ensureTexture("waterDown", [] { return splatter({0.6f, 0.75f, 0.9f, 0.55f}, 22, false); });
  lg.mudPanelUP = &overlay(canvas, "mudPanelUP", "mudUp", true);
  lg.mudPanelDOWN = &overlay(canvas, "mudPanelDOWN", "mudDown", false);
  lg.waterPanelUP = &overlay(canvas, "waterPanelUP", "waterUp", true);
  lg.waterPanelDOWN = &overlay(canvas, "waterPanelDOWN", "waterDown", false);
}

// Runs first on the main canvas, so the banners and the fade lie beneath the end panels, pause and
// loading screens added after it.
void addScreenEffects(GameObject& canvas, levelsGameManager& lg) {
  lg.warningText = &banner(canvas, "warningText", "FALLING ROCKS!", {0.8f, 0.45f, 0.05f, 0.9f});
  lg.treewarningText =
      &banner(canvas, "treewarningText", "FALLING TREES!", {0.8f, 0.45f, 0.05f, 0.9f});
  lg.chancepanel = &banner(canvas, "chancepanel", "Second chance...", {0.1f, 0.3f, 0.6f, 0.9f});
  lg.winScreen = &banner(canvas, "winScreen", "YOU WIN!", {0.1f, 0.55f, 0.2f, 0.92f});
  lg.loseScreen = &banner(canvas, "loseScreen", "TIME'S UP!", {0.7f, 0.12f, 0.1f, 0.92f});
  GameObject& fade =
      kit::image(canvas, "fadePanel", Place::filling(), "", {0, 0, 0, 1}).gameObject();
  auto& tween = fade.addBehaviour<Tween>();
  // Goes from solid black to clear in two seconds, so the scene emerges out of black. The panel
  // stays inactive until then, since it would otherwise cover everything.
  tween.animation = {.property = TweenProperty::uiAlpha,
                     .from = Vec4(1.0f),
                     .to = Vec4(0.0f),
                     .durationSeconds = 2.0};
  fade.setActive(false);
  lg.fadePanel = &fade;
}

}  // namespace

// Returns a function that builds a new, self-removing sparkle on each call; nothing is created
// until it is called.
ObjectTemplate coinSparkle() {
  return [](Runtime& runtime) {
    Ref<GameObject> object = runtime.createObject("coinVfx");
    auto& sparkle = object->addBehaviour<ParticleSystem>(particlePreset(ParticleKind::coinSparkle));
    // Looping is off, so the 24 particles emitted next are a single burst.
    sparkle.emission.loop = false;
    sparkle.emit(24);
    // The callback keeps a plain pointer on purpose: it is held by a behaviour of this very
    // object, and a Ref stored there would make the object keep itself alive.
    GameObject* self = object.get();
    // The object destroys itself after 1.5 seconds, so whoever spawns it has nothing to clean up.
    sparkle.invoke("remove", 1.5, [self] { self->runtime().destroy(*self); });
    return object;
  };
}

void addSounds(Runtime& runtime, levelsGameManager& lg) {
  auto source = [&runtime](const char* name, const char* clip, bool loop) -> AudioSource& {
    auto& s = runtime.createObject(name)->addBehaviour<AudioSource>();
    s.clip = clip;
    s.loop = loop;
    return s;
  };
  lg.coinSound = &source("coinSound", "coin", false);
  lg.btnSound = &source("btnSound", "click", false);
  for (int i = 0; i < 2; ++i) {
    // The temporary name string lives until the call to source() has returned, which is as long as
    // its c_str() is needed here.
    AudioSource& music =
        source(("bgMusics" + std::to_string(i)).c_str(), i == 0 ? "music2" : "music3", true);
    music.volume = 0.35f;
    lg.bgMusics.push_back(&music);
  }
  // Only the first track starts by itself; if both did, they would play over each other. The loop
  // above has just filled the list, so front() is valid.
  lg.bgMusics.front()->playOnAwake = true;
}

void addInPlayUi(Runtime& runtime, levelsGameManager& lg, const plat::MapContent& map) {
  // Made first because the split label, the finish panel and the settings all take the recorder or
  // the ghost.
  const best_run_parts::Parts best = best_run_parts::addRecorderAndGhost(runtime, "offroad");
  // The driving HUD and the screen overlays sit on canvases of their own that the keys leave
  // alone, so arrows steer and Enter cannot press pause while driving; the panels above keep
  // their key focus. Equal sort orders draw in creation order.
  addOverlays(kit::canvas(runtime, "overlayCanvas", {.keyNavigation = false}), lg);
  GameObject& hud = kit::canvas(runtime, "hudCanvas", {.keyNavigation = false});
  // All driving controls share this one group, so the controller can hide the HUD through
  // gamePlayUI in one step.
  GameObject& ui = kit::group(hud, "gamePlayUI", Place::filling());
  kit::addDrivingControls(ui);
  addPedals(lg.gameObject());
  addTopBar(ui, lg);
  best_run_parts::addSplitLabel(ui, Place::at(Anchor::top, {0, 146}, {300, 50}), best.recorder);
  addDriveModeToggle(ui, lg);
  HudDisplays& displays = kit::addDriverDisplays(
      ui, {.map = map,
           .player =
               [] {
                 // Asked anew on each call instead of storing a vehicle, because none has been
                 // spawned when the displays are built. It gives null while there is no
                 // controller.
                 return levelsGameManager::instance ? levelsGameManager::instance->player.get()
                                                    : nullptr;
               },
           .opponent = {}});
  lg.gamePlayUI = &ui;
  GameObject& canvas = kit::canvas(runtime, "Canvas");
  addScreenEffects(canvas, lg);
  addFinishPanel(canvas, lg, best.recorder);
  addVehicleOffer(canvas, lg);  // over the finish panel's shade
  // Beside the offer while it shows; with the other end panels when it does not.
  auto& room = windowOf(*lg.levelfinishPanel).addBehaviour<MakesRoom>();
  // Needs both panels to exist already: addFinishPanel supplies the window and addVehicleOffer
  // sets carClaimImg.
  room.neighbour = lg.carClaimImg;
  room.offsetBeside = kBesideOffer;
  room.offsetAlone = kBesideMrec;
  addFailedPanel(canvas, lg);
  addPause(canvas, lg);
  addSettings(canvas, ui, best.ghost, displays);
  addRewardWait(canvas, lg);
  // Follows the other panels so that the loading screens cover them.
  addLoading(canvas, lg);
  // Relies on the "coinsBar" that addTopBar placed on ui, so the HUD has to be built before this.
  reward_feedback::add(canvas, *ui.child("coinsBar"));
}

}  // namespace offroadscene

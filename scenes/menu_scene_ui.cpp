/*
 * Builds the menu's canvas: start page, mode choice, level grids, garage, name entry, notices,
 * dialogs, skip button and loading screen. Buttons mostly carry an operation string such as
 * "Gamemanager.playBtnFunc" instead of a direct call. The builders store the objects they make in
 * Gamemanager, carselection and mainmenusettingpanel, which is how those scripts get hold of the
 * parts they work on. buildMenuUi() runs the builders in an order that matters, since later steps
 * use panels and scripts made by earlier ones. The start page is left showing, while the mode,
 * level and garage pages are built hidden.
 */
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "menu/GarageStrip.h"
#include "platform/audio/audio_source.h"
#include "platform/tween/tween.h"
#include "platform/ui/outline.h"
#include "platform/ui/utf8.h"
#include "scenes/best_run_parts.h"
#include "scenes/kit/level_cards.h"
#include "scenes/kit/settings_dialog.h"
#include "scenes/kit/ui_builders.h"
#include "scenes/kit/vehicle_pictures.h"
#include "scenes/kit/vehicle_template.h"
#include "scenes/menu_scene_parts.h"
#include "scenes/reward_feedback_ui.h"
#include "scenes/reward_wait_dialog.h"
#include "shell/OmniMessege.h"

namespace menu_scene {
namespace {

using kit::Anchor;
using kit::Place;
using plat::Color;
using plat::GameObject;
using plat::Vec2;

// The captions "10 levels" and "10 tracks" on the mode buttons are fixed text, so they have to be
// changed along with this number.
constexpr int levelCount = 10;
constexpr int offroadButtonCount = 12;  // 11 and 12 are coming soon
constexpr int nameCharacterLimit = 16;
// Lets the 3D scene behind the canvas show through a panel.
constexpr Color clearPanel = kit::style::clear;
constexpr Color white = kit::style::text;
constexpr Color greenButton = kit::style::go;
constexpr Color orangeButton = kit::style::warm;
constexpr Color greyButton = kit::style::neutral;
constexpr Vec2 wideButton{340.0f, 84.0f};
// Shared by the level buttons and their locks, so that the two grids line up.
constexpr Vec2 levelCell{150.0f, 110.0f};

// Switches off before it switches on, so the two panels are not active together in between.
void show(GameObject& from, GameObject& to) {
  from.setActive(false);
  to.setActive(true);
}

// A click that also switches panels, as the scene's own binding.
void alsoSwitch(plat::Button& button, GameObject& from, GameObject& to) {
  // Captures both panels by reference, so they must live as long as the button. This listener runs
  // besides the operation the button was built with.
  button.onClick.add([&from, &to] { show(from, to); });
}

// A back button of the scene's own, found by scripts as "PANEL.back".
plat::Button& backButton(GameObject& panel, std::string name, kit::Place place,
                         std::function<void()> back) {
  plat::Button& button =
      kit::button(panel, std::move(name), place, {.label = "Back", .color = greyButton});
  // The key is built from the panel's name, so the mode panel's button is "modeSelection.back";
  // renaming a panel changes the key as well.
  button.bind(button, panel.name() + ".back", std::move(back));
  kit::setBackButton(panel, button);
  return button;
}

// Returns its argument, so a builder can wrap the expression that creates a panel and still keep
// the reference.
GameObject& hidden(GameObject& object) {
  object.setActive(false);
  return object;
}

plat::Text& coinLabel(GameObject& parent, const char* name, Gamemanager& menu) {
  GameObject& bar = kit::group(parent, std::string(name) + "Bar",
                               Place::at(Anchor::topRight, {-150.0f, 20.0f}, {250.0f, 64.0f}));
  kit::image(bar, "coinIcon", Place::at(Anchor::left, {}, {56.0f, 56.0f}), coinPicture);
  plat::Text& label =
      kit::label(bar, name, Place::at(Anchor::left, {64.0f, 0.0f}, {180.0f, 64.0f}), "0",
                 {.fontSize = 36.0f,
                  .alignment = {.horizontal = plat::HorizontalAlign::left},
                  .runUp = plat::RunUp::fromShown});
  // The order of the list follows the order of building: the start page's label comes first and
  // the garage's second.
  menu.coinstext.push_back(&label);
  return label;
}

// What later builders need from the start page: play is wired once the mode panel exists, coins
// once the reward dialog does.
struct FirstPanel {
  plat::Button& play;
  RewardedCoinsManager& coins;
};

FirstPanel buildFirstPanel(GameObject& canvas, const MenuUi& ui) {
  Gamemanager& menu = ui.menu;
  GameObject& first = kit::panel(canvas, "firstPanel", Place::filling(), {.color = clearPanel});
  menu.firstPanel = &first;
  menu.playerAvatarImg = &kit::image(first, "playerAvatarImg",
                                     Place::at(Anchor::topLeft, {20.0f, 20.0f}, {80.0f, 80.0f}));
  menu.mainPlayerNametxt = &kit::label(
      first, "mainPlayerNametxt", Place::at(Anchor::topLeft, {112.0f, 28.0f}, {360.0f, 64.0f}), "",
      {.fontSize = 34.0f, .alignment = {.horizontal = plat::HorizontalAlign::left}});
  coinLabel(first, "coinstext0", menu);
  plat::Button& addCoins = kit::button(first, "addCoinsButton",
                                       Place::at(Anchor::topRight, {-84.0f, 24.0f}, {56.0f, 56.0f}),
                                       {.label = "+",
                                        .operation = "RewardedCoinsManager.addcoinBtn",
                                        .picture = "disc",
                                        .color = greenButton});
  // The script sits on the plus button's own object. Its AdsPanel is not set here but in
  // buildWaitDialog(), which therefore belongs to the same build.
  auto& coins = addCoins.gameObject().addBehaviour<RewardedCoinsManager>();
  // The script does not hold the coin labels; it reports a change, and the menu, which does hold
  // them, is told to update.
  coins.coinsChanged.add(menu, [&menu] { menu.coinsUpdateFunc(); });
  kit::button(first, "settingsButton", Place::at(Anchor::topRight, {-20.0f, 24.0f}, {56.0f, 56.0f}),
              {.label = "=",
               .operation = "mainmenusettingpanel.settingBtnFunc",
               .picture = "disc",
               .color = greyButton,
               .icon = kit::style::icon("settings"),
               .showLabel = false});
  // The logo shows the title; the words stay on a label of their own, unseen, for scripts.
  kit::label(first, "titleText", Place::at(Anchor::top, {0.0f, 110.0f}, {900.0f, 110.0f}),
             "OFFROAD 4x4", {.fontSize = 84.0f, .color = kit::style::clear});
  kit::logo(first, "titleLogo", Anchor::top, {0.0f, 92.0f}, 560.0f);

  GameObject& column = kit::group(first, "firstButtons",
                                  Place::at(Anchor::bottomLeft, {40.0f, -40.0f}, {360.0f, 380.0f}));
  // The buttons of this column share one centre place because arrangeColumn() positions them
  // afterwards. Four of 84 with three gaps of 12 take 372 of the group's 380 in height, so a fifth
  // needs a taller group.
  plat::Button& play = kit::button(column, "playButton", Place::at(Anchor::center, {}, wideButton),
                                   {.label = "PLAY",
                                    .operation = "Gamemanager.playButtonClick",
                                    .color = greenButton,
                                    .labelStyle = {.fontSize = 40.0f}});
  kit::button(column, "rateUsButton", Place::at(Anchor::center, {}, wideButton),
              {.label = "Rate us", .operation = "Gamemanager.ratusbtnFunc", .color = orangeButton});
  // The link travels as the operation's argument, so its text stays in the menu settings.
  kit::button(column, "privacyPolicyButton", Place::at(Anchor::center, {}, wideButton),
              {.label = "Privacy policy",
               .operation = "Gamemanager.privacyPolicyButton",
               .argument = ui.links.privacyPolicyLink,
               .color = greyButton});
  kit::button(
      column, "quitButton", Place::at(Anchor::center, {}, wideButton),
      {.label = "Quit", .operation = "Gamemanager.quitFunc", .color = {0.7f, 0.2f, 0.2f, 1.0f}});
  // Comes after the last button, since it can only place children that already exist.
  kit::arrangeColumn(column, 12.0f);
  kit::setDefaultControl(first, play);
  return {play, coins};
}

void buildModePanel(GameObject& canvas, Gamemanager& menu) {
  GameObject& modes = hidden(kit::panel(canvas, "modeSelection", Place::filling()));
  menu.modeSelection = &modes;
  kit::label(modes, "modeTitle", Place::at(Anchor::top, {0.0f, 60.0f}, {800.0f, 80.0f}),
             "Choose a mode", {.fontSize = 56.0f});
  // Two buttons of 400 and a gap of 40 take 840 of this group's 900 in width.
  GameObject& row =
      kit::group(modes, "modeButtons", Place::at(Anchor::center, {}, {900.0f, 260.0f}));
  kit::button(row, "offroadModeButton", Place::at(Anchor::center, {}, {400.0f, 240.0f}),
              {.label = "OFF-ROAD\n10 levels",
               .operation = "Gamemanager.offroadModeBtnFunc",
               .color = greenButton,
               .labelStyle = {.fontSize = 40.0f}});
  kit::button(row, "racingModeButton", Place::at(Anchor::center, {}, {400.0f, 240.0f}),
              {.label = "RACES\n10 tracks",
               .operation = "Gamemanager.racingModeBtnFunc",
               .color = orangeButton,
               .labelStyle = {.fontSize = 40.0f}});
  kit::arrangeRow(row, 40.0f);
  // The start page is read from menu.firstPanel at the click, not captured while the panel is
  // being built.
  backButton(modes, "modeBackButton",
             Place::at(Anchor::bottomLeft, {30.0f, -30.0f}, {200.0f, 72.0f}),
             [&modes, &menu] { show(modes, *menu.firstPanel); });
}

// One level button per cell, then one ad lock over each of buttons 1 to 10.
struct LevelPanelStyle {
  const char* panelName;
  const char* title;
  // Names of the two groups. Inside both, the buttons are named "1", "2" and so on, so a button is
  // told from its lock by the group it is in.
  const char* buttonsName;
  const char* locksName;
  // Both operations get the pressed button as their argument, so one name serves a whole grid.
  const char* selectOperation;
  const char* lockOperation;
  // May exceed levelCount: the surplus cells are shown as "soon" and get neither a lock nor an
  // entry in the button list.
  int buttonCount;
  int columns;
  bool tracks;                 // race tracks, not off-road levels
  std::string vehiclePicture;  // the mode's first vehicle, beside the title
};

// Appends to the caller's two lists, where entry b - 1 belongs to level b. That numbering, and the
// use of locks.front() as level 1, holds only if the lists arrive empty.
GameObject& buildLevelPanel(GameObject& canvas, const LevelPanelStyle& look,
                            Gamemanager::ObjectList& buttons, Gamemanager::ObjectList& locks) {
  GameObject& panel = hidden(kit::panel(canvas, look.panelName, Place::filling()));
  // Below the banner, which the play button brings up.
  kit::label(panel, std::string(look.panelName) + "Title",
             Place::at(Anchor::top, {0.0f, 60.0f}, {800.0f, 80.0f}), look.title,
             {.fontSize = kit::style::textSize.title});
  kit::image(panel, std::string(look.panelName) + "Car",
             Place::at(Anchor::topLeft, {30.0f, 20.0f}, {160.0f, 120.0f}), look.vehiclePicture)
      .raycastTarget = false;
  // Six columns take 6 * 150 + 5 * 24 = 1020 of the 1100 in width, and two rows take 2 * 110 + 24
  // = 244 of the 260 in height. A third row would need 378 and not fit.
  const Place gridPlace = Place::at(Anchor::center, {0.0f, -20.0f}, {1100.0f, 260.0f});
  GameObject& grid = kit::group(panel, look.buttonsName, gridPlace);
  for (int b = 1; b <= look.buttonCount; ++b) {
    // Cell 11 of the off-road grid reads "11" over "soon", in grey and without the tile picture;
    // cell 10 is still an ordinary level.
    const bool comingSoon = b > levelCount;
    plat::Button& button =
        kit::button(grid, std::to_string(b), Place::at(Anchor::center, {}, levelCell),
                    {.label = comingSoon ? std::to_string(b) + "\nsoon" : std::to_string(b),
                     .operation = look.selectOperation,
                     .argument = kit::PressedButton{},
                     .picture = comingSoon ? "" : levelPicture,
                     .color = comingSoon ? greyButton : white,
                     .labelStyle = {.fontSize = 40.0f}});
    // Keeps the button list at levelCount entries, the same length as the lock list, so an index
    // valid in one is valid in the other.
    if (!comingSoon) {
      // Buttons count from 1 and cards from 0: button 1 shows card 0.
      kit::addLevelCard(button.gameObject(), kit::levelCardName(look.tracks, b - 1));
      buttons.push_back(&button.gameObject());
    }
  }
  kit::arrangeGrid(grid, look.columns, levelCell, {24.0f, 24.0f});
  // Takes the same place as the button grid and is added after it, so that a lock covers its
  // button.
  GameObject& lockGrid = kit::group(panel, look.locksName, gridPlace);
  for (int b = 1; b <= levelCount; ++b) {
    plat::Button& lock =
        kit::button(lockGrid, std::to_string(b), Place::at(Anchor::center, {}, levelCell),
                    {.operation = look.lockOperation,
                     .argument = kit::PressedButton{},
                     .color = {0.05f, 0.05f, 0.08f, 0.85f}});
    // The pictures on a lock take no clicks of their own, so a press on them still goes to the
    // lock button.
    kit::image(lock.gameObject(), "lockIcon",
               Place::at(Anchor::center, {0.0f, -8.0f}, {64.0f, 64.0f}), lockPicture)
        .raycastTarget = false;
    kit::image(lock.gameObject(), "videoBadge",
               Place::at(Anchor::bottomRight, {-6.0f, -6.0f}, {44.0f, 34.0f}), videoPicture)
        .raycastTarget = false;
    locks.push_back(&lock.gameObject());
  }
  // Has to repeat the columns, cell size and gaps given to the button grid; otherwise the locks
  // drift off their buttons.
  kit::arrangeGrid(lockGrid, look.columns, levelCell, {24.0f, 24.0f});
  locks.front()->setActive(false);  // the first level is always open
  // Goes back through a Gamemanager operation instead of the scene's own backButton(), so that
  // script decides what leaving the panel does.
  plat::Button& back = kit::button(
      panel, std::string(look.panelName) + "Back",
      Place::at(Anchor::bottomLeft, {30.0f, -30.0f}, {200.0f, 72.0f}),
      {.label = "Back", .operation = "Gamemanager.levelSelectionBackBtnFunc", .color = greyButton});
  kit::setBackButton(panel, back);
  // The cards were only added by name above; their drawing waits until the panel is opened.
  kit::drawLevelCardsWhenOpened(panel, look.tracks, levelCount);
  return panel;
}

// A picture is drawn, and read back from the GPU, after the frame that first
// shows it rather than while the menu loads; the images name it already.
void askPicture(plat::Runtime& runtime, int vehicle) {
  kit::vehiclePictureLater(runtime, kit::vehicleNumbered(kit::gameVehicles(), vehicle));
}

void askPictureWhenOpened(plat::Runtime& runtime, GameObject& panel, int vehicle) {
  // The relay sits on the panel itself and passes on its enabling. The level panels are still
  // hidden when it is attached, so the request waits until the player opens one.
  auto& relay = panel.addBehaviour<OmniMessege>();
  relay.events.onEnable.add(relay, [&runtime, vehicle] { askPicture(runtime, vehicle); });
}

// Empty (a plain rect) for a vehicle the list does not hold.
std::string pictureOf(const std::vector<std::string>& pictures, int vehicle) {
  // A negative number turns into a huge one in the cast, so a single comparison covers both ends:
  // with 5 pictures, 5 and -1 both give an empty name.
  const auto n = static_cast<std::size_t>(vehicle);
  return n < pictures.size() ? pictures[n] : std::string();
}

void buildLevelPanels(GameObject& canvas, Gamemanager& menu,
                      const std::vector<std::string>& vehiclePictures) {
  // Both modes use the same builder. Off-road has 12 cells in 6 columns and racing 10 in 5, so
  // either grid comes to two rows.
  GameObject& offroad =
      buildLevelPanel(canvas,
                      {"offroadLevelselectionPanel", "Off-road levels", "unlocklevelsBtn", "adbtn",
                       "Gamemanager.levelselectionfunc", "Gamemanager.levelAdBtn",
                       offroadButtonCount, 6, false, pictureOf(vehiclePictures, 0)},
                      menu.unlocklevelsBtn, menu.adbtn);
  // The off-road panel gets a separate PLAY button; the race panel is built below without a
  // counterpart.
  kit::button(offroad, "levelPlayButton",
              Place::at(Anchor::bottomRight, {-30.0f, -30.0f}, {240.0f, 84.0f}),
              {.label = "PLAY",
               .operation = "Gamemanager.playBtnFunc",
               .color = greenButton,
               .labelStyle = {.fontSize = 40.0f}});
  // Needs the filled button list, so it has to follow buildLevelPanel().
  best_run_parts::addBestTimes(offroad, menu.unlocklevelsBtn, "offroad");
  menu.offroadLevelselectionPanel = &offroad;
  menu.racingLevelselectionPanel = &buildLevelPanel(
      canvas,
      {"racingLevelselectionPanel", "Race tracks", "racingunlocklevelsBtn", "racingAdBtn",
       "Gamemanager.racingselectionBtnfunc", "Gamemanager.racinglevelAdBtn", levelCount, 5, true,
       pictureOf(vehiclePictures, carselection::firstRaceVehicle)},
      menu.racingunlocklevelsBtn, menu.racingAdBtn);
  best_run_parts::addBestTimes(*menu.racingLevelselectionPanel, menu.racingunlocklevelsBtn, "race");
  // A picture name, not a texture: it refers to the tile with the tick that addMenuPictures()
  // registers.
  menu.levelplayedImg = playedPicture;
}

// A paint button, with the rewarded-ad badge of a paint that is not free.
plat::Button& paintButton(GameObject& row, const char* name, const char* operation,
                          const char* texture, const char* badge,
                          plat::Ref<GameObject>* badgeField) {
  plat::Button& button = kit::button(row, name, Place::at(Anchor::center, {}, {84.0f, 84.0f}),
                                     {.operation = operation, .picture = texture, .color = white});
  // badge and badgeField go together: a free paint passes null for both and leaves no field
  // changed, while a badge name needs a field to be stored in.
  if (badge)
    *badgeField =
        &kit::image(button.gameObject(), badge,
                    Place::at(Anchor::bottomRight, {4.0f, 4.0f}, {44.0f, 34.0f}), videoPicture)
             .gameObject();
  return button;
}

void buildPaintPanels(GameObject& garagePanel, carselection& garage) {
  // Both paint rows use this place, each for a different vehicle, so they would overlap if shown
  // together; both start hidden. Three buttons of 84 with two gaps of 14 take 280 of the 300 in
  // width.
  const Place place = Place::at(Anchor::left, {30.0f, 60.0f}, {300.0f, 110.0f});
  GameObject& zeru = hidden(kit::group(garagePanel, "zeruColorsImg", place));
  paintButton(zeru, "yellowButton", "carselection.yellowFunc", "paint_yellow", nullptr, nullptr);
  paintButton(zeru, "redButton", "carselection.redFunc", "paint_red", "redADImg", &garage.redADImg);
  paintButton(zeru, "blackButton", "carselection.blackFunc", "paint_black", "blackAdImg",
              &garage.blackAdImg);
  kit::arrangeRow(zeru, 14.0f);
  garage.zeruColorsImg = &zeru;

  GameObject& two = hidden(kit::group(garagePanel, "twozeruColorsImg", place));
  // Red is the paint without a badge here, whereas in the first row it is yellow, so the badge
  // fields of the two rows do not match colour for colour.
  paintButton(two, "twoRedButton", "carselection.twoDoorRedFunc", "paint_red", nullptr, nullptr);
  paintButton(two, "twoYellowButton", "carselection.twoDoorYellowFunc", "paint_yellow",
              "twoyYellowADImg", &garage.twoyYellowADImg);
  paintButton(two, "twoBlackButton", "carselection.twoDoorblackFunc", "paint_black",
              "twoBlackAdImg", &garage.twoBlackAdImg);
  kit::arrangeRow(two, 14.0f);
  garage.twozeruColorsImg = &two;
}

// One picture per vehicle from `first` on, each named by its vehicle number.
GarageStrip::Row pictureRow(GameObject& strip, const char* name,
                            const std::vector<std::string>& pictures, int first) {
  constexpr Vec2 size{60.0f, 45.0f};
  GameObject& row = kit::group(strip, name, Place::filling());
  // frames[i] belongs to vehicle firstVehicle + i: if first is 3, the image named "3" owns
  // frames[0]. A first at or past the end of the list gives an empty row.
  GarageStrip::Row built{.row = &row, .firstVehicle = first, .frames = {}};
  for (int n = first; n < static_cast<int>(pictures.size()); ++n) {
    plat::Image& picture = kit::image(row, std::to_string(n), Place::at(Anchor::center, {}, size),
                                      pictures[static_cast<std::size_t>(n)]);
    picture.raycastTarget = false;
    // Each picture gets its outline now, and the row hands all of them to GarageStrip, so a
    // vehicle can be marked by index without searching the children.
    auto& frame = picture.gameObject().addBehaviour<plat::Outline>();
    frame.color = {1.0f, 0.85f, 0.1f, 1.0f};
    frame.widthPx = 3.0f;
    built.frames.push_back(&frame);
  }
  kit::arrangeRow(row, 6.0f);
  return built;
}

void buildVehicleStrip(plat::Runtime& runtime, GameObject& garagePanel,
                       const std::vector<std::string>& pictures) {
  GameObject& strip = kit::group(garagePanel, "carPictures",
                                 Place::at(Anchor::center, {0.0f, -170.0f}, {1100.0f, 45.0f}));
  auto& rows = strip.addBehaviour<GarageStrip>();
  // Starts at 0 and runs to the end of the list, so race vehicles have a picture in this row too;
  // the racing row leaves out those before firstRaceVehicle.
  rows.offroadRow = pictureRow(strip, "offroadCarPictures", pictures, 0);
  rows.racingRow = pictureRow(strip, "racingCarPictures", pictures, carselection::firstRaceVehicle);
  // The strip needs no runtime of its own: it passes a vehicle number, and this callback, which
  // holds the runtime by reference, makes the request.
  rows.askPicture = [&runtime](int vehicle) { askPicture(runtime, vehicle); };
}

void buildGaragePanel(plat::Runtime& runtime, GameObject& canvas, const MenuUi& ui,
                      const std::vector<std::string>& vehiclePictures) {
  Gamemanager& menu = ui.menu;
  carselection& garage = ui.garage;
  // Clear, because the vehicle on display stands in the 3D scene behind the canvas.
  GameObject& panel =
      hidden(kit::panel(canvas, "garagePanel", Place::filling(), {.color = clearPanel}));
  menu.garagePanel = &panel;
  coinLabel(panel, "coinstext1", menu);
  kit::button(panel, "previousButton", Place::at(Anchor::left, {30.0f, -80.0f}, {96.0f, 120.0f}),
              {.label = "<",
               .operation = "carselection.previousBtn",
               .color = greyButton,
               .labelStyle = {.fontSize = 64.0f}});
  kit::button(panel, "nextButton", Place::at(Anchor::right, {-30.0f, -80.0f}, {96.0f, 120.0f}),
              {.label = ">",
               .operation = "carselection.nextBtn",
               .color = greyButton,
               .labelStyle = {.fontSize = 64.0f}});
  // SELECT and the buy button share this place and would cover each other, so the menu keeps both
  // objects and can show the one that applies.
  const Place action = Place::at(Anchor::bottom, {0.0f, -30.0f}, {340.0f, 96.0f});
  plat::Button& select = kit::button(panel, "selectBtn", action,
                                     {.label = "SELECT",
                                      .operation = "carselection.selectBtnFunc",
                                      .color = greenButton,
                                      .labelStyle = {.fontSize = 44.0f}});
  kit::setDefaultControl(panel, select);
  menu.selectBtn = &select.gameObject();
  plat::Button& buy = kit::button(panel, "buyBtn", action,
                                  {.operation = "carselection.buybtnFunc", .color = orangeButton});
  kit::image(buy.gameObject(), "priceCoin", Place::at(Anchor::left, {40.0f, 0.0f}, {56.0f, 56.0f}),
             coinPicture)
      .raycastTarget = false;
  // Starts empty and is kept by the garage script, which also holds the prices in carPrices.
  garage.priceText = &kit::label(
      buy.gameObject(), "priceText", Place::at(Anchor::left, {110.0f, 0.0f}, {200.0f, 96.0f}), "",
      {.fontSize = 44.0f, .alignment = {.horizontal = plat::HorizontalAlign::left}});
  menu.buyBtn = &buy.gameObject();
  buildPaintPanels(panel, garage);
  buildVehicleStrip(runtime, panel, vehiclePictures);
  // A plain show() is not enough here: leaving the garage also has to switch off its orbit camera,
  // which would otherwise stay active. The menu's fields are read at the click, so the camera may
  // be created after this panel.
  backButton(panel, "garageBackButton", Place::at(Anchor::topLeft, {20.0f, 20.0f}, {200.0f, 72.0f}),
             [&menu] {
               menu.garagePanel->setActive(false);
               menu.garageOrbitcam->setActive(false);
               menu.modeSelection->setActive(true);
             });
}

// A name holds no control characters (C0, DEL, C1) and at most 16 characters;
// the limit is applied to what is kept, so a refused character takes no place.
std::string nameAsKept(std::string_view text) {
  std::string kept;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const bool c1 = c == 0xc2 && i + 1 < text.size() &&
                    static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) <= 0x9f;
    // Skips the second byte as well; otherwise it would pass the next test and be kept as a stray
    // continuation byte.
    if (c1)
      ++i;
    else if (c >= 0x20 && c != 0x7f)
      kept.push_back(text[i]);
  }
  // Cuts after the filtering and by characters, not bytes, so 16 two-byte letters keep all their
  // 32 bytes. The result gets a string of its own because kept ends with this function.
  return std::string(plat::utf8::prefix(kept, nameCharacterLimit));
}

void keepNameRule(plat::InputField& field) {
  field.onValueChanged.add(field, [&field](const std::string& text) {
    // Writes back only on a difference. The kept text is the input with bytes removed, so even if
    // setText() raises the event again, each round is shorter and the chain ends.
    if (std::string kept = nameAsKept(text); kept != text) field.setText(kept);
  });
}

void buildNameScreen(GameObject& canvas, Gamemanager& menu) {
  GameObject& screen = hidden(
      kit::panel(canvas, "nameScreen", Place::filling(), {.color = {0.06f, 0.08f, 0.12f, 0.97f}}));
  menu.nameScreen = &screen;
  kit::label(screen, "nameTitle", Place::at(Anchor::top, {0.0f, 60.0f}, {900.0f, 80.0f}),
             "Welcome, driver! What is your name?", {.fontSize = 44.0f});
  plat::InputField& field = kit::textField(
      screen, "playerNametxt", Place::at(Anchor::top, {0.0f, 170.0f}, {560.0f, 80.0f}),
      {.placeholder = "Sam",
       .textStyle = {.fontSize = 40.0f, .color = {0.05f, 0.05f, 0.05f, 1.0f}}});
  keepNameRule(field);
  menu.playerNametxt = &field;
  kit::label(screen, "avatarTitle", Place::at(Anchor::top, {0.0f, 280.0f}, {900.0f, 60.0f}),
             "Pick your avatar", {.fontSize = 34.0f});
  // Four buttons of 130 with gaps of 40 take 640 of the 800 in width; a fifth would need 810.
  GameObject& row =
      kit::group(screen, "avatarBtns", Place::at(Anchor::top, {0.0f, 350.0f}, {800.0f, 150.0f}));
  for (int a = 0; a < avatarCount; ++a) {
    // playerAvatarList, avatarBtns and the button names all count from 0, so the button named "2"
    // goes with entry 2 of both lists. The pictures themselves come from addMenuPictures() under
    // the same names.
    menu.playerAvatarList.push_back(avatarPicture(a));
    plat::Button& button =
        kit::button(row, std::to_string(a), Place::at(Anchor::center, {}, {130.0f, 130.0f}),
                    {.operation = "Gamemanager.playerAvatarImgfunc",
                     .argument = kit::PressedButton{},
                     .picture = avatarPicture(a),
                     .color = white});
    auto& outline = button.gameObject().addBehaviour<plat::Outline>();
    outline.color = {1.0f, 0.85f, 0.1f, 1.0f};
    outline.widthPx = 6.0f;
    outline.setEnabled(a == 0);  // the stored avatar of a fresh install
    menu.avatarBtns.push_back(&button.gameObject());
  }
  kit::arrangeRow(row, 40.0f);
  kit::button(screen, "nameStartButton", Place::at(Anchor::bottom, {0.0f, -50.0f}, wideButton),
              {.label = "START",
               .operation = "Gamemanager.nameScreenStartBtnFunc",
               .color = greenButton,
               .labelStyle = {.fontSize = 40.0f}});
}

GameObject& notice(GameObject& canvas, const char* name, const char* text) {
  GameObject& box =
      hidden(kit::group(canvas, name, Place::at(Anchor::center, {0.0f, -40.0f}, {560.0f, 200.0f})));
  // The back picture fills the box but takes no clicks, so it does not block what lies under the
  // notice.
  kit::image(box, std::string(name) + "Back", Place::filling(), kit::style::kPanelSkin,
             kit::style::window)
      .raycastTarget = false;
  kit::label(box, std::string(name) + "Text",
             Place::at(Anchor::bottom, {0.0f, -20.0f}, {520.0f, 70.0f}), text, {.fontSize = 38.0f});
  return box;
}

void buildNotices(GameObject& canvas, Gamemanager& menu) {
  GameObject& coins = notice(canvas, "buyCoinImgPanel", "Not enough coins!");
  // Fills the upper part that notice() leaves free: the coin spans 14 to 110 from the top, and the
  // text starts at 200 - 20 - 70 = 110.
  plat::Image& coin = kit::image(
      coins, "buyCoinImg", Place::at(Anchor::top, {0.0f, 14.0f}, {96.0f, 96.0f}), coinPicture);
  coin.raycastTarget = false;
  // Grows the coin from 0.4 to full size in half a second; outBack overshoots slightly before it
  // settles, which gives a small bounce.
  auto& tween = coin.gameObject().addBehaviour<plat::Tween>();
  tween.animation = {.property = plat::TweenProperty::localScale,
                     .from = {0.4f, 0.4f, 1.0f, 0.0f},
                     .to = {1.0f, 1.0f, 1.0f, 0.0f},
                     .durationSeconds = 0.5,
                     .ease = plat::Ease::outBack};
  menu.buyCoinImgPanel = &coins;
  // Stored apart from its panel, so the object that carries the tween can be reached directly.
  menu.buyCoinImg = &coin.gameObject();
  menu.comingsoonpanel = &notice(canvas, "comingsoonpanel", "Coming soon!");
}

void buildRateUs(GameObject& canvas, Gamemanager& menu, const MenuSettings& links) {
  kit::Dialog rate =
      kit::dialog(canvas, "rateusPanel", {.title = "Enjoying the game?", .size = {760.0f, 420.0f}});
  GameObject& row =
      kit::group(rate.body, "stars", Place::at(Anchor::center, {0.0f, -10.0f}, {680.0f, 120.0f}));
  // stars[0] is the star named "1". They all start dark, and the menu receives both picture names
  // below so that it can swap them. Five of 104 with four gaps of 20 take 600 of the row's 680.
  for (int s = 1; s <= 5; ++s)
    menu.stars.push_back(&kit::button(row, std::to_string(s),
                                      Place::at(Anchor::center, {}, {104.0f, 104.0f}),
                                      {.operation = "Gamemanager.rateusStarBtn",
                                       .argument = kit::PressedButton{},
                                       .picture = starDarkPicture,
                                       .color = white})
                              .gameObject());
  kit::arrangeRow(row, 20.0f);
  kit::button(rate.body, "rateSubmitButton",
              Place::at(Anchor::bottom, {0.0f, -24.0f}, {300.0f, 80.0f}),
              {.label = "Submit", .operation = "Gamemanager.ratBtn", .color = greenButton});
  menu.starsImg = starLitPicture;
  menu.blackstarIMg = starDarkPicture;
  menu.storePageLink = links.storePageLink;
  menu.rateusPanel = &hidden(rate.panel);
}

void buildSettings(GameObject& canvas, mainmenusettingpanel& settings) {
  // Prefix of the operation names. What follows it must keep its exact spelling,
  // "vibrtationOnFunc" included, because the compiler does not check these strings.
  const std::string op = "mainmenusettingpanel.";
  kit::SettingsDialog dialog = kit::settingsDialog(canvas, "settingpanel",
                                                   {.confirmName = "settingSaveButton",
                                                    .confirmLabel = "Save",
                                                    .operation = op + "settingSaveBtnFunc"});
  GameObject& body = dialog.dialog.body;
  GameObject& sound = kit::settingsRow(body, "soundRow", 0, "Sound");
  // The tick that choice() returns goes to the settings script, one for each option, so a pair
  // such as On and Off can be shown as alternatives.
  settings.soundontick = kit::choice(sound, "soundOnButton", "soundontick",
                                     {.label = "On", .operation = op + "soundOnBtnFunc"});
  settings.soundofftick = kit::choice(sound, "soundOffButton", "soundofftick",
                                      {.label = "Off", .operation = op + "soundOffBtnFunc"});
  GameObject& vibration = kit::settingsRow(body, "vibrationRow", 1, "Vibration");
  settings.vibrationontick = kit::choice(vibration, "vibrationOnButton", "vibrationontick",
                                         {.label = "On", .operation = op + "vibrtationOnFunc"});
  settings.vibrationoftick = kit::choice(vibration, "vibrationOffButton", "vibrationoftick",
                                         {.label = "Off", .operation = op + "vibrtationOfFunc"});
  GameObject& controls = kit::settingsRow(body, "controlsRow", 2, "Controls");
  settings.uibtnstick = kit::choice(controls, "uiBtnsButton", "uibtnstick",
                                    {.label = "Buttons", .operation = op + "UIBtnsFunc"});
  settings.steeringtick = kit::choice(controls, "steeringButton", "steeringtick",
                                      {.label = "Wheel", .operation = op + "steeringBtnfunc"});
  // Makes On the choice first shown for vibration; the ticks of the other rows are not touched
  // here.
  settings.vibrationoftick->setActive(false);
  settings.settingpanel = &dialog.dialog.panel;
}

void buildWaitDialog(GameObject& canvas, Gamemanager& menu, RewardedCoinsManager& coins) {
  RewardAdWait& dialog = reward_wait::build(
      canvas, "rewardAdswaitobj",
      {.title = "Getting your reward ready",
       .size = {720.0f, 400.0f},
       .counterSize = {200.0f, 140.0f},
       .counterFontSize = 110.0f,
       .counterColor = {1.0f, 0.85f, 0.3f, 1.0f},
       .noVideoSize = {660.0f, 90.0f},
       .noVideoText = "No video is available right now.\nPlease try again later.",
       .noVideoFontSize = 30.0f,
       .noVideoColor = {1.0f, 0.55f, 0.5f, 1.0f}});
  // One dialog serves both scripts: the menu and the coins script on the plus button point at the
  // same object, so a change to it affects both.
  menu.rewardAdswaitobj = &dialog;
  coins.AdsPanel = &dialog;
}

void buildSkipAndLoading(GameObject& canvas, Gamemanager& menu) {
  GameObject& skip = hidden(
      kit::panel(canvas, "skipBtn", Place::at(Anchor::topRight, {-20.0f, 20.0f}, {220.0f, 84.0f}),
                 {.color = clearPanel}));
  // The operation belongs to zeruBrake, the script on the cut-scene's trigger, and not to a menu
  // script like those of the other panels.
  kit::button(skip, "skipButton", Place::filling(),
              {.label = "SKIP >>", .operation = "zeruBrake.skipBtnFunc", .color = greyButton});
  // Holds the panel around the button, so switching it takes the button along.
  menu.skipBtn = &skip;

  const kit::LoadingScreen loading =
      kit::loadingScreen(canvas, "Loading...", {0.04f, 0.05f, 0.08f, 1.0f});
  menu.loadingbar = &loading.bar;
  menu.loadingScreen = &loading.panel;
}

}  // namespace

void buildMenuUi(plat::Runtime& runtime, const MenuUi& ui) {
  // Comes first, since the builders refer to these pictures by name.
  addMenuPictures();
  GameObject& canvas = kit::canvas(runtime, "Canvas");
  const FirstPanel first = buildFirstPanel(canvas, ui);
  buildModePanel(canvas, ui.menu);
  // Waits until here because the mode panel does not exist yet when the play button is made.
  alsoSwitch(first.play, *ui.menu.firstPanel, *ui.menu.modeSelection);
  // Names only; the drawing is requested later through askPicture().
  const std::vector<std::string> vehiclePictures = kit::vehiclePictureNames(kit::gameVehicles());
  buildLevelPanels(canvas, ui.menu, vehiclePictures);
  buildGaragePanel(runtime, canvas, ui, vehiclePictures);
  // buildLevelPanels() sets both panel pointers, so these two calls must follow it. Each asks for
  // the vehicle pictured beside that panel's title.
  askPictureWhenOpened(runtime, *ui.menu.offroadLevelselectionPanel, 0);
  askPictureWhenOpened(runtime, *ui.menu.racingLevelselectionPanel, carselection::firstRaceVehicle);

  buildNameScreen(canvas, ui.menu);
  buildNotices(canvas, ui.menu);
  buildRateUs(canvas, ui.menu, ui.links);
  buildSettings(canvas, ui.settings);
  buildWaitDialog(canvas, ui.menu, first.coins);
  buildSkipAndLoading(canvas, ui.menu);
  // Finds the start page's coin bar by the name coinLabel() makes from the label's name plus
  // "Bar", so a rename there has to be repeated here.
  reward_feedback::add(canvas, *ui.menu.firstPanel->child("coinstext0Bar"));
}

}  // namespace menu_scene

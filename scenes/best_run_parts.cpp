/*
 * Builds the scene objects and widgets for best runs and stores references to the widgets in the
 * game behaviours that use them. Where the recorder and ghost are wanted, addRecorderAndGhost has
 * to run first, because the split label, finish label and toggle functions take the behaviours it
 * returns. addBestTimes stands apart: it needs only a panel and its buttons.
 */
#include "scenes/best_run_parts.h"

#include "menu/LevelBestTimes.h"
#include "play/BestRunRecorder.h"
#include "play/GhostCar.h"
#include "scenes/kit/ui_builders.h"
#include "scenes/kit/vehicle_template.h"

using namespace plat;

namespace best_run_parts {
namespace {

// The display model stands on its wheels; a drivable vehicle's origin is its body's.
void buildGhostModel(int vehicle, GameObject& parent) {
  const VehicleDefinition& definition = kit::vehicleNumbered(kit::gameVehicles(), vehicle);
  Ref<GameObject> model =
      kit::buildDisplayVehicle(parent.runtime(), definition, "ghostModel", &parent);
  // The opposite shift puts Body on the parent's origin while the model itself is unturned and
  // unscaled: a body 0.6 above the wheels' ground moves the model to -0.6. A null model or one
  // without a Body is left alone.
  if (GameObject* body = model ? model->child("Body") : nullptr)
    model->transform().setLocalPosition(-body->transform().localPosition());
}

}  // namespace

Parts addRecorderAndGhost(Runtime& runtime, const char* mode) {
  auto& recorder = runtime.createObject("bestRun")->addBehaviour<BestRunRecorder>();
  recorder.mode = mode;
  auto& ghost = runtime.createObject("ghostDriver")->addBehaviour<GhostCar>();
  ghost.recorder = &recorder;
  // This object starts bare. The model builder is only handed over as a function here, so adding
  // the ghost makes no model yet.
  ghost.ghost = runtime.createObject("ghost");
  ghost.buildModel = buildGhostModel;
  return {recorder, ghost};
}

void addSplitLabel(GameObject& hud, kit::Place place, BestRunRecorder& recorder) {
  Text& split = kit::label(hud, "splitText", place, "",
                           {.fontSize = 40.0f, .shadow = kit::style::textShadow});
  // Hidden until something shows it; the recorder gets the reference just below.
  split.gameObject().setActive(false);
  recorder.splitText = &split;
}

void addBestTimeLabel(GameObject& finishWindow, kit::Place place, BestRunRecorder& recorder) {
  Text& best = kit::label(finishWindow, "bestTimeText", place, "", {.fontSize = 28.0f});
  recorder.bestTimeText = &best;
}

void addGhostToggle(GameObject& settingsWindow, kit::Place place, GhostCar& ghost) {
  Toggle& toggle =
      kit::toggle(settingsWindow, "ghostToggle", place,
                  {.isOn = GhostCar::enabled(), .operation = "GhostCar.ghostToggleFunc"});
  kit::label(toggle.gameObject(), "ghostLabel",
             kit::Place::at(kit::Anchor::left, {90, 0}, {220, 60}), "Ghost",
             {.fontSize = 30.0f, .alignment = {HorizontalAlign::left}});
  ghost.ghostToggle = &toggle;
}

void addBestTimes(GameObject& panel, const std::vector<Ref<GameObject>>& buttons,
                  const char* mode) {
  auto& times = panel.addBehaviour<LevelBestTimes>();
  times.mode = mode;
  // One entry goes in per button, even for a null one, so entry i belongs to button i. With
  // buttons A, null, C the list is A's label, null, C's label; skipping the null would give C's
  // time the wrong index.
  for (const Ref<GameObject>& button : buttons)
    times.bestTimeLabels.push_back(
        button ? &kit::label(*button, "bestTime",
                             kit::Place::at(kit::Anchor::bottom, {0, -4}, {140, 26}), "",
                             {.fontSize = 20.0f})
               : nullptr);
}

}  // namespace best_run_parts

/*
 * Builds a grid of buttons straight from the Sample::operations table, one for each entry, so the
 * grid grows with the table. The operations are registered and the Sample object is made before
 * the buttons that refer to them by name.
 */
#include "scenes/ad_test_scene.h"

#include <string>

#include "ads/Sample.h"
#include "ads/VelnorSDK.h"
#include "scenes/kit/ui_builders.h"

namespace {

using plat::Vec2;

constexpr int columns = 3;
constexpr Vec2 buttonSize{300.0f, 90.0f};
constexpr Vec2 firstCentre{340.0f, 180.0f};
constexpr Vec2 spacing{300.0f + 20.0f, 90.0f + 30.0f};

void addButton(plat::GameObject& canvas, int index) {
  const char* name = Sample::operations[index].name;
  // The remainder picks the column and the whole quotient the row: index 4 is column 1, row 1,
  // centred at 660, 300.
  const Vec2 centre{firstCentre.x + spacing.x * static_cast<float>(index % columns),
                    firstCentre.y + spacing.y * static_cast<float>(index / columns)};
  kit::button(canvas, name, kit::Place::centredAt(centre, buttonSize),
              {.label = name,
               .operation = "Sample." + std::string(name),
               .labelStyle = {.fontSize = 24.0f}});
}

}  // namespace

void buildAdTestScene(plat::Runtime& runtime) {
  Sample::registerOperations();
  // A run that starts here skips the boot flow; with the manager live, a script
  // can start it through "VelnorSDK.ServerInitialized".
  VelnorSDK::Instance();
  runtime.createObject("Sample")->addBehaviour<Sample>();
  plat::GameObject& canvas =
      kit::canvas(runtime, "Canvas", {.area = plat::CanvasArea::referenceOnly});
  for (int i = 0; i < static_cast<int>(std::size(Sample::operations)); ++i) addButton(canvas, i);
}

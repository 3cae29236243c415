#include "scenes/ad_test_scene.h"

#include <string>

#include "ads/Sample.h"
#include "ads/VelnorSDK.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_rect.h"

namespace {

using plat::Vec2;

constexpr int columns = 3;
constexpr Vec2 buttonSize{300.0f, 90.0f};
constexpr Vec2 firstCentre{340.0f, 180.0f};
constexpr Vec2 spacing{300.0f + 20.0f, 90.0f + 30.0f};

void addButton(plat::Runtime& runtime, plat::GameObject& canvas, Sample& sample, int index) {
  const Sample::NamedOperation& entry = Sample::operations[index];
  const Vec2 centre{firstCentre.x + spacing.x * static_cast<float>(index % columns),
                    firstCentre.y + spacing.y * static_cast<float>(index / columns)};
  auto object = runtime.createObject(entry.name, &canvas);
  object->addBehaviour<plat::UiRect>().place(centre, buttonSize);
  object->addBehaviour<plat::Image>().color = plat::Color{0.2f, 0.45f, 0.75f, 1.0f};
  object->addBehaviour<plat::Button>().bind(sample, entry.name, entry.operation);
  auto label = runtime.createObject("Text", object.get());
  label->addBehaviour<plat::UiRect>().fillParent = true;
  label->addBehaviour<plat::Text>().text = entry.name;
}

}  // namespace

void buildAdTestScene(plat::Runtime& runtime) {
  Sample::registerOperations();
  // A run that starts here skips the boot flow; with the manager live, a script
  // can start it through "VelnorSDK.ServerInitialized".
  VelnorSDK::Instance();
  auto sampleObject = runtime.createObject("Sample");
  Sample& sample = sampleObject->addBehaviour<Sample>();
  auto canvas = runtime.createObject("Canvas");
  canvas->addBehaviour<plat::Canvas>();
  for (int i = 0; i < static_cast<int>(std::size(Sample::operations)); ++i)
    addButton(runtime, *canvas, sample, i);
}

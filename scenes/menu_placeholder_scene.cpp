/*
 * Builds a canvas with one text stretched across it and logs the same message, so a run shows on
 * screen and in the log that it reached this scene.
 */
#include "scenes/menu_placeholder_scene.h"

#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_rect.h"

namespace {

constexpr const char* placeholderText = "The main menu is not built yet";

}  // namespace

void buildMenuPlaceholderScene(plat::Runtime& runtime) {
  auto canvas = runtime.createObject("Canvas");
  canvas->addBehaviour<plat::Canvas>();
  auto label = runtime.createObject("menuPlaceholderText", canvas.get());
  label->addBehaviour<plat::UiRect>().fillParent = true;
  label->addBehaviour<plat::Text>().text = placeholderText;
  plat::Log::info(std::string("scene 1: ") + placeholderText + ", showing a placeholder");
}

// Shows a UI panel worked by keys. Three buttons sit on a panel whose default
// control is "Normal" and whose back button is "Close"; the arrows (or the
// d-pad) move the focus, Enter (A) presses, Escape (B) presses Close. For the
// first seconds a demo presses the keys itself; then they are yours, and
// "Open" (Enter) brings the panel back.
// Look at the glow moving between the buttons and at the choices on the board.
#include <array>

#include "platform/ui/button.h"
#include "platform/ui/panel.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "samples/samples.h"
#include "samples/stage.h"

namespace samples {

namespace {

constexpr std::string_view kName = "ui-panel";
constexpr plat::Vec2 kButtonSize{260.0f, 64.0f};

class DifficultyPanel : public plat::Behaviour {
 public:
  plat::Ref<plat::GameObject> panel;
  plat::Ref<plat::GameObject> openButton;

  void choose(std::string_view level) { note(kName, "chose " + std::string(level)); }
  void close() {
    note(kName, "panel closed");
    plat::setActive(panel, false);
    plat::setActive(openButton, true);
  }
  void open() {
    note(kName, "panel opened");
    plat::setActive(openButton, false);
    plat::setActive(panel, true);
  }
};

// Presses keys as a player would, through the UI system's input.
class KeyDemo : public plat::Behaviour {
 protected:
  void start() override { startSequence(press()); }

 private:
  plat::Sequence press() {
    using plat::Key;
    for (Key key : {Key::down, Key::down, Key::enter, Key::up, Key::enter, Key::escape}) {
      co_await plat::seconds(0.35);
      note(kName, "demo presses " + std::string(plat::keyName(key)));
      if (plat::UiSystem* ui = plat::UiSystem::of(gameObject().runtime())) {
        ui->keyPress(key);
        ui->keyRelease(key);
      }
    }
    note(kName, "your turn: arrows, Enter and Escape");
  }
};

plat::Button& addButton(plat::GameObject& parent, const char* name, plat::Vec2 centre,
                        plat::Color color) {
  auto object = parent.runtime().createObject(name, &parent);
  object->addBehaviour<plat::UiRect>().place(centre, kButtonSize);
  object->addBehaviour<plat::Image>().color = color;
  addLabel(*object, "Label", kButtonSize * 0.5f, kButtonSize, 28.0f).text = name;
  return object->addBehaviour<plat::Button>();
}

}  // namespace

void buildUiPanel(plat::Runtime& runtime) {
  plat::GameObject& canvas = addStage(
      runtime, {.sample = kName,
                .title = "A panel worked by keys",
                .lookAt = "the glow on the focused button; Enter presses it, Escape closes"});
  auto& owner = runtime.createObject("Difficulty")->addBehaviour<DifficultyPanel>();
  plat::Ref<plat::GameObject> panel = runtime.createObject("Panel", &canvas);
  panel->addBehaviour<plat::UiRect>().place({840.0f, 400.0f}, {380.0f, 420.0f});
  panel->addBehaviour<plat::Image>().color = {0.12f, 0.16f, 0.22f, 0.9f};
  plat::Panel& keys = panel->addBehaviour<plat::Panel>();
  const plat::Color blue{0.2f, 0.45f, 0.8f, 1.0f};
  const std::array<const char*, 3> levels{"Easy", "Normal", "Hard"};
  for (std::size_t i = 0; i < levels.size(); ++i) {
    plat::Button& button =
        addButton(*panel, levels[i], {190.0f, 70.0f + 90.0f * static_cast<float>(i)}, blue);
    const std::string_view level = levels[i];
    button.bind(owner, "DifficultyPanel.choose", [&owner, level] { owner.choose(level); });
    if (level == "Normal") keys.defaultControl = &button;
  }
  plat::Button& close = addButton(*panel, "Close", {190.0f, 350.0f}, {0.7f, 0.3f, 0.25f, 1.0f});
  close.bind(owner, "close", &DifficultyPanel::close);
  keys.backButton = &close;
  plat::Button& open = addButton(canvas, "Open", {840.0f, 400.0f}, blue);
  open.bind(owner, "open", &DifficultyPanel::open);
  open.gameObject().setActive(false);
  owner.panel = panel;
  owner.openButton = &open.gameObject();
  runtime.createObject("KeyDemo")->addBehaviour<KeyDemo>();
}

}  // namespace samples

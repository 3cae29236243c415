/*
 * Builds named UI objects by stacking behaviours on a child object: a rect first, then a
 * background image, then the control itself. Apart from canvas, which makes an object without a
 * parent, the builders get object and rect from element(), directly or through one another.
 * Controls receive their initial state before any operation is bound, so building a screen runs no
 * game code. Dialogs and loading screens are composed from the simpler builders and hand back
 * references to objects that the runtime created.
 */
#include "scenes/kit/ui_builders.h"

#include <algorithm>
#include <utility>

#include "platform/ui/panel.h"

namespace kit {
namespace {

using plat::GameObject;

GameObject& element(GameObject& parent, std::string name, const Place& place) {
  GameObject& object = *parent.runtime().createObject(std::move(name), &parent);
  place.applyTo(object.addBehaviour<plat::UiRect>());
  return object;
}

// A control's own look: the style's skin unless a picture is asked for.
std::string skinOr(const std::string& picture, const char* skin) {
  // Only "disc" is an alias; any other name passes through as a texture name. With kButtonSkin as
  // the default, "" gives the button skin, "disc" the round one, and "star" stays "star".
  if (picture.empty()) return skin;
  return picture == "disc" ? style::kRoundSkin : picture;
}

// The darkening of a press is the painter's, eased with its shrink.
void styledPress(plat::Selectable& control) {
  // With both colours equal the control adds no tint of its own, which would otherwise darken the
  // press a second time.
  control.look.pressed = control.look.normal;
}

plat::Image& backgroundOf(GameObject& object, const std::string& picture, plat::Color color) {
  auto& image = object.addBehaviour<plat::Image>();
  image.picture = picture;
  image.color = color;
  return image;
}

// A part of a control's look that lets the pointer through to the control.
plat::Image& decoration(GameObject& control, std::string name, const Place& place,
                        plat::Color color) {
  // The picture starts empty, a plain rect; slider and toggle set theirs on the returned image.
  plat::Image& part = image(control, std::move(name), place, {}, color);
  part.raycastTarget = false;
  return part;
}

void applyLook(plat::Text& text, const LabelStyle& look) {
  text.fontSize = look.fontSize;
  text.color = look.color;
  text.alignment = look.alignment;
  text.runUp = look.runUp;
  text.shadow = look.shadow;
}

// The panel's navigation group, made on a plain group (a HUD) that has none yet.
plat::Panel& navigationOf(GameObject& panel) {
  // Reusing an existing marker lets setBackButton and setDefaultControl, called in either order,
  // fill in the same group.
  auto* marker = panel.getBehaviour<plat::Panel>();
  return marker ? *marker : panel.addBehaviour<plat::Panel>();
}

// A wide button puts its icon left of the label; a squarer one shows the label as a caption
// under it. An unseen label keeps its text for whoever reads it.
void addIconAndLabel(GameObject& button, plat::Vec2 size, const ButtonStyle& look) {
  LabelStyle text = look.labelStyle;
  // A 320×96 button is wide, since 1.6 × 96 is 153.6; a 120×120 one is not, since 1.6 × 120 is
  // 192. The size comes from the Place, not from the laid-out rect, so an icon button needs a
  // Place with a real size rather than one that fills its parent.
  const bool wide = size.x > 1.6f * size.y;
  const bool captioned = look.showLabel && !look.label.empty();
  if (!look.showLabel) text.color = style::clear;
  Place iconPlace = Place::at(Anchor::center, {}, plat::Vec2{std::min(size.x, size.y) * 0.62f});
  Place labelPlace = Place::filling();
  if (captioned && wide) {
    // The icon's centre is at 0.46 of the height and half its side is 0.28, hence its right end at
    // 0.74. At 320×96 it spans x 17.3 to 71.0, and the label takes the rest up to the small margin
    // on the right.
    const float side = size.y * 0.56f;
    const float iconEnd = size.y * 0.74f;
    iconPlace = Place::centredFrom(Anchor::left, {size.y * 0.46f, 0.0f}, plat::Vec2{side});
    labelPlace = Place::at(Anchor::right, {-style::spacing.small, 0.0f},
                           {size.x - iconEnd - style::spacing.small, size.y});
  } else if (captioned) {
    // At 120×120 the icon spans y 15.6 to 75.6 and the caption 74.4 to 112.8, so the two shares of
    // the height just meet. Changing one factor means changing the others.
    const float side = std::min(size.x, size.y) * 0.5f;
    iconPlace = Place::centredFrom(Anchor::top, {0.0f, size.y * 0.38f}, plat::Vec2{side});
    // Taking the minimum shrinks body-sized text to a caption but leaves a style that is already
    // smaller alone.
    text.fontSize = std::min(text.fontSize, style::textSize.caption);
    labelPlace = Place::at(Anchor::bottom, {0.0f, -size.y * 0.06f}, {size.x, size.y * 0.32f});
  }
  image(button, "Icon", iconPlace, look.icon).raycastTarget = false;
  if (!look.label.empty()) label(button, "Text", labelPlace, look.label, text);
}

}  // namespace

GameObject& canvas(plat::Runtime& runtime, std::string name, CanvasStyle look) {
  // Comes before the canvas is made, so a canvas that waits for the art never exists without it.
  if (look.waitForUiArt) style::prepareUiAtlas();
  GameObject& object = *runtime.createObject(std::move(name));
  auto& c = object.addBehaviour<plat::Canvas>();
  c.sortOrder = look.sortOrder;
  c.area = look.area;
  c.keyNavigation = look.keyNavigation;
  return object;
}

GameObject& group(GameObject& parent, std::string name, Place place) {
  return element(parent, std::move(name), place);
}

GameObject& panel(GameObject& parent, std::string name, Place place, PanelStyle look) {
  GameObject& object = element(parent, std::move(name), place);
  // A filling panel stays a plain rect because the skin's rounded corners would let the parent
  // show through at the edges.
  const bool skinned = look.picture.empty() && !place.fill;
  backgroundOf(object, skinned ? style::kPanelSkin : look.picture, look.color);
  object.addBehaviour<plat::Panel>();
  return object;
}

// Only the address is kept, so the button must live as long as the group uses it; a second call
// replaces the first.
void setBackButton(GameObject& panel, plat::Selectable& button) {
  navigationOf(panel).backButton = &button;
}

void setDefaultControl(GameObject& panel, plat::Selectable& control) {
  navigationOf(panel).defaultControl = &control;
}

plat::Text& label(GameObject& parent, std::string name, Place place, std::string text,
                  LabelStyle look) {
  auto& label = element(parent, std::move(name), place).addBehaviour<plat::Text>();
  label.text = std::move(text);
  applyLook(label, look);
  return label;
}

plat::Image& image(GameObject& parent, std::string name, Place place, std::string picture,
                   plat::Color color) {
  // The image keeps its default pointer behaviour; callers that want clicks to pass through, such
  // as logo and decoration, switch raycastTarget off themselves.
  return backgroundOf(element(parent, std::move(name), place), picture, color);
}

plat::Button& button(GameObject& parent, std::string name, Place place, ButtonStyle look) {
  GameObject& object = element(parent, std::move(name), place);
  backgroundOf(object, skinOr(look.picture, style::kButtonSkin), look.color);
  auto& b = object.addBehaviour<plat::Button>();
  styledPress(b);
  if (!look.icon.empty()) {
    // This path also creates the "Text" child, so the plain label below is for buttons without an
    // icon.
    addIconAndLabel(object, place.size, look);
  } else if (!look.label.empty()) {
    label(object, "Text", Place::filling(), look.label, look.labelStyle);
  }
  // Leaving the operation empty lets the caller bind its own action afterwards, as dialog does for
  // its close button.
  if (!look.operation.empty()) bindOperation(b, look.operation, std::move(look.argument));
  return b;
}

plat::Slider& slider(GameObject& parent, std::string name, Place place, SliderStyle look) {
  GameObject& object = element(parent, std::move(name), place);
  backgroundOf(object, style::kFieldSkin, look.trackColor);
  auto& s = object.addBehaviour<plat::Slider>();
  // The fill is attached before the range and value are set, so the slider already has its image
  // when the first value arrives.
  s.fillImage = &decoration(object, "Fill", Place::filling(), look.fillColor);
  s.fillImage->picture = style::kFieldSkin;
  // The range goes in first so that the value is set against its final limits.
  s.setRange(look.minValue, look.maxValue);
  s.setValueWithoutNotify(look.value);
  if (!look.operation.empty()) bindOperation(s, look.operation);
  return s;
}

plat::Toggle& toggle(GameObject& parent, std::string name, Place place, ToggleStyle look) {
  GameObject& object = element(parent, std::move(name), place);
  backgroundOf(object, style::kFieldSkin, look.boxColor);
  auto& t = object.addBehaviour<plat::Toggle>();
  styledPress(t);
  // The tick takes 80% of the box: a 50×50 toggle gets a 40×40 tick. Like the icon layout, this
  // relies on the Place carrying a real size.
  plat::Image& check = decoration(
      object, "Checkmark", Place::at(Anchor::center, {}, place.size * 0.8f), look.checkColor);
  check.picture = style::icon("tick");
  t.checkmark = &check;
  // The group and the checkmark are in place before the first state is set, and the operation is
  // bound only after it.
  t.setGroup(look.group);
  t.setIsOnWithoutNotify(look.isOn);
  if (!look.operation.empty()) bindOperation(t, look.operation);
  return t;
}

plat::InputField& textField(GameObject& parent, std::string name, Place place,
                            TextFieldStyle look) {
  GameObject& object = element(parent, std::move(name), place);
  backgroundOf(object, style::kFieldSkin, look.color);
  auto& field = object.addBehaviour<plat::InputField>();
  LabelStyle textStyle = look.textStyle;
  // Whatever alignment the style asks for, the text starts at the left edge; only the vertical
  // part is kept.
  textStyle.alignment.horizontal = plat::HorizontalAlign::left;
  // Leaves 12 px free on both sides: in a 320 px field the text runs from 12 to 308.
  const Place inside = Place::at(Anchor::left, {12.0f, 0.0f}, place.size - plat::Vec2{24.0f, 0.0f});
  field.textLabel = &label(object, "Text", inside, {}, textStyle);
  // Copied after the alignment is fixed, so hint and typed text start at the same spot; only the
  // opacity differs.
  LabelStyle hintStyle = textStyle;
  hintStyle.color.a *= 0.5f;
  // The label copies the placeholder before the next line moves it into the field; swapped, the
  // label would get a moved-from string.
  field.placeholderLabel = &label(object, "Placeholder", inside, look.placeholder, hintStyle);
  field.placeholder = std::move(look.placeholder);
  field.characterLimit = look.characterLimit;
  if (!look.operation.empty()) bindOperation(field, look.operation);
  return field;
}

std::vector<plat::Image*> imageRow(GameObject& parent, std::string name, Place place,
                                   const std::vector<std::string>& pictures, ImageRowStyle look) {
  // The name is copied, not moved, because the loop still needs it as a prefix: "stars" gives
  // "stars0", "stars1" and so on.
  GameObject& row = group(parent, name, place);
  std::vector<plat::Image*> images;
  for (std::size_t i = 0; i < pictures.size(); ++i)
    images.push_back(&image(row, name + std::to_string(i),
                            Place::at(Anchor::center, {}, look.itemSize), pictures[i], look.color));
  // Every image sits at the container's centre until this call spreads them, so it has to follow
  // the loop.
  arrangeRow(row, look.gap);
  return images;
}

std::vector<plat::Image*> starRow(GameObject& parent, std::string name, Place place,
                                  StarRowStyle look) {
  // A negative count becomes an empty row; cast directly to size_t it would turn into a huge one.
  const std::vector<std::string> pictures(static_cast<std::size_t>(std::max(look.count, 0)),
                                          look.picture);
  auto stars = imageRow(parent, std::move(name), place, pictures, look.row);
  showStars(stars, 0, look);
  return stars;
}

// Comparing as int keeps a negative `earned` meaning none lit; compared as unsigned it would light
// them all. A value above the row's length lights the whole row.
void showStars(const std::vector<plat::Image*>& stars, int earned, const StarRowStyle& look) {
  for (std::size_t i = 0; i < stars.size(); ++i)
    stars[i]->color = static_cast<int>(i) < earned ? look.lit : look.unlit;
}

plat::Image& logo(GameObject& parent, std::string name, Anchor anchor, plat::Vec2 offset,
                  float width) {
  plat::Image& picture =
      image(parent, std::move(name), Place::at(anchor, offset, {width, width / style::kLogoAspect}),
            style::kLogo);
  picture.raycastTarget = false;
  return picture;
}

LoadingScreen loadingScreen(GameObject& canvas, std::string caption, plat::Color background) {
  GameObject& screen = panel(canvas, "loadingScreen", Place::filling(), {.color = background});
  logo(screen, "loadingLogo", Anchor::center, {0.0f, -190.0f}, 620.0f);
  label(screen, "loadingText", Place::at(Anchor::center, {0.0f, 10.0f}, {600.0f, 70.0f}),
        std::move(caption), {.fontSize = style::textSize.heading, .color = style::textMuted});
  plat::Slider& bar =
      slider(screen, "loadingbar", Place::at(Anchor::center, {0.0f, 90.0f}, {760.0f, 36.0f}), {});
  // The bar only displays progress, so the player must not be able to drag it.
  bar.setInteractable(false);
  // Hidden once complete; whoever switches scenes activates the panel.
  screen.setActive(false);
  return {screen, bar};
}

Dialog dialog(GameObject& parent, std::string name, DialogStyle look) {
  GameObject& dimmer = panel(parent, std::move(name), Place::filling(), {.color = look.dim});
  // Made with element() rather than panel(), so the window is no navigation group of its own: the
  // dimmer is the one group, and as the parent it hides the whole dialog when deactivated.
  GameObject& body = element(dimmer, "Window", Place::at(Anchor::center, {}, look.size));
  backgroundOf(body, skinOr(look.window.picture, style::kPanelSkin), look.window.color);
  // The title is 160 px narrower than the window to clear the close button: at 720 px it spans 80
  // to 640, and the button starts at 644.
  if (!look.title.empty())
    label(body, "Title", Place::at(Anchor::top, {0.0f, 16.0f}, {look.size.x - 160.0f, 64.0f}),
          look.title, {.fontSize = style::textSize.heading});
  plat::Button& close =
      button(body, "CloseButton", Place::at(Anchor::topRight, {-12.0f, 12.0f}, {64.0f, 64.0f}),
             {.label = "X",
              .operation = look.closeOperation,
              .argument = look.closeArgument,
              .picture = "disc",
              .color = style::danger});
  // The capture refers to the dimmer object, not to a local copy, so it stays valid after this
  // function returns for as long as that object lives.
  if (look.closeOperation.empty())
    close.bind(close, "Dialog.close", [&dimmer] { dimmer.setActive(false); });
  setBackButton(dimmer, close);
  return {dimmer, body, close};
}

}  // namespace kit

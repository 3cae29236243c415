/*
 * Typing and deleting each build a whole new string and hand it to setText, which cuts it,
 * refreshes the labels and then notifies.
 */
#include "platform/ui/input_field.h"

#include "platform/ui/utf8.h"

namespace plat {

void InputField::setText(std::string_view text) {
  if (characterLimit > 0) text = utf8::prefix(text, static_cast<std::size_t>(characterLimit));
  // Compared after the cut, so typing into a full field notifies nobody.
  if (text == text_) return;
  text_ = std::string(text);
  refreshLabels();
  onValueChanged.invoke(text_);
}

void InputField::typeText(std::string_view typed) {
  if (focused_) setText(text_ + std::string(typed));
}

void InputField::deleteBackward() {
  if (!focused_ || text_.empty()) return;
  std::string shorter = text_;
  utf8::popBack(shorter);
  setText(shorter);
}

void InputField::endEdit() {
  if (!focused_) return;
  // Cleared before the calls, so an endEdit made from inside one of them returns at once.
  focused_ = false;
  onEndEdit.invoke(text_);
}

void InputField::setFocused(bool focused) {
  if (focused)
    focused_ = true;
  else
    endEdit();
}

void InputField::onEnable() {
  Selectable::onEnable();
  refreshLabels();
}

void InputField::onDisable() {
  Selectable::onDisable();
  // Disabling a focused field still reports the end of the edit.
  endEdit();
}

void InputField::refreshLabels() {
  if (Text* label = textLabel.get()) label->text = text_;
  if (Text* hint = placeholderLabel.get()) {
    hint->text = placeholder;
    hint->setEnabled(text_.empty());
  }
}

}  // namespace plat

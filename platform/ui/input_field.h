// Single-line text input: text set by code or typed while the field has the
// keyboard focus (the UI system gives focus to the field pressed last).
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/call_list.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace plat {

class InputField : public Selectable {
 public:
  CallList<const std::string&> onValueChanged;
  CallList<const std::string&> onEndEdit;  // when the field loses focus or Enter is pressed
  std::string placeholder;
  int characterLimit = 0;  // in characters; 0 or less: no limit
  // Labels that show the text, and the placeholder while the text is empty.
  Ref<Text> textLabel;
  Ref<Text> placeholderLabel;

  const std::string& text() const { return text_; }
  // Cut to the character limit; notifies only on a change.
  void setText(std::string_view text);
  bool isFocused() const { return focused_; }

  // Typing, as the focused field receives it; ignored unless focused.
  void typeText(std::string_view typed);
  void deleteBackward();
  void endEdit();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class UiSystem;
  void setFocused(bool focused);
  void refreshLabels();

  std::string text_;
  bool focused_ = false;
};

}  // namespace plat

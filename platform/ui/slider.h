// Sliders: a value kept inside [minValue, maxValue], set by code or by pressing
// and dragging across the slider from left (min) to right (max).
#pragma once

#include "platform/ui/call_list.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace plat {

class Slider : public Selectable {
 public:
  CallList<float> onValueChanged;
  Ref<Image> fillImage;  // its fill amount follows the normalised value

  float value() const { return value_; }
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // Clamped; notifies only when the value changes.
  void setValue(float value);
  void setValueWithoutNotify(float value);
  // A reversed range is put in order; the value is clamped into it.
  void setRange(float minValue, float maxValue);
  float normalizedValue() const;

 protected:
  void pointerDown(Vec2 canvasPoint) override { setValueAt(canvasPoint); }
  void pointerDrag(Vec2 canvasPoint) override { setValueAt(canvasPoint); }

 private:
  void setValueAt(Vec2 canvasPoint);
  bool store(float value);

  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
};

}  // namespace plat

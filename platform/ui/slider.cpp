/*
 * Values set by code, range changes and drags all end in store, which clamps, updates the fill and
 * reports a change.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/game_object.h"

namespace plat {

void Slider::setValue(float value) {
  if (store(value)) onValueChanged.invoke(value_);
}

void Slider::setValueWithoutNotify(float value) {
  store(value);
}

void Slider::setRange(float minValue, float maxValue) {
  if (minValue > maxValue) std::swap(minValue, maxValue);
  min_ = minValue;
  max_ = maxValue;
  // Clamps the old value into the new range: 0.8 in 0 to 0.5 becomes 0.5 and notifies.
  setValue(value_);
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero.
  return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

bool Slider::store(float value) {
  if (std::isnan(value)) return false;  // would slip through the clamp
  const float clamped = std::clamp(value, min_, max_);
  const bool changed = clamped != value_;
  value_ = clamped;
  // Done even without a change, since a new range moves the fill.
  if (Image* fill = fillImage.get()) fill->setFillAmount(normalizedValue());
  return changed;
}

void Slider::setValueAt(Vec2 canvasPoint) {
  const Rect rect = canvasRectOf(gameObject());
  const float t = rect.size.x > 0.0f ? (canvasPoint.x - rect.min.x) / rect.size.x : 0.0f;
  // Dragging past an end stays at that end.
  setValue(min_ + std::clamp(t, 0.0f, 1.0f) * (max_ - min_));
}

}  // namespace plat

// The loading panel that leads into an interstitial: while its bar fills over
// a few scaled seconds the MREC shows in place of the banner; then an
// interstitial is asked for and the panel closes itself.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/graphic.h"

class Fake_Loading_Ad : public plat::Behaviour {
 public:
  plat::Ref<plat::Image> fillImage;

  float loadingTime() const { return LoadingTime; }
  void setLoadingTime(float seconds) { LoadingTime = seconds; }

  // Names scripts reach what its fields hold by.
  static void registerFields();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  plat::Sequence fill();

  float LoadingTime = 2.0f;
  float SmallEpsilon = 0.01f;
};

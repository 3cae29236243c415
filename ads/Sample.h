// The ad test harness: twelve button operations, each passing one call to the
// ad manager. Its three MREC buttons drive the banner operations, as the banner
// buttons do.
#pragma once

#include "platform/core/behaviour.h"

class Sample : public plat::Behaviour {
 public:
  void RequestBanner();
  void ShowBanner();
  void HideBanner();
  void RequestAppOpen();
  void ShowAppOpen();
  void RequestInter();
  void ShowInter();
  void RequestReward();
  void ShowReward();
  void RequestMrec();
  void ShowMrec();
  void HideMrec();

  using Operation = void (Sample::*)();
  struct NamedOperation {
    const char* name;
    Operation operation;
  };
  // The twelve operations in button order.
  static const NamedOperation operations[12];
  // Registers them as "Sample.<operation>" for scripts.
  static void registerOperations();
};

// The one feature a rewarded ad on its way is for. A feature asks as it opens its wait
// dialog; the end of that ad settles the ask once: an earned ad runs the asker's grant, also
// when the asker's screen was left meanwhile, and an ad closed early, skipped or failed runs
// its disarm. Asking again settles an ask still open as not earned, so no flag or grant of
// an earlier feature is left armed for a later ad. A destroyed asker is neither granted
// nor disarmed.
#pragma once

#include <functional>
#include <optional>

#include "platform/core/behaviour.h"

class RewardAsk {
 public:
  template <class T>
  static void ask(T& asker, void (T::*grant)(), void (T::*disarm)() = nullptr) {
    settle(false);
    open() = Ask{asker.weakSelf(), [&asker, grant] { (asker.*grant)(); },
                 disarm ? std::function<void()>([&asker, disarm] { (asker.*disarm)(); })
                        : std::function<void()>()};
  }
  // The ad of the open ask ended: earned runs its grant, otherwise its disarm.
  static void settle(bool earned);
  static bool isOpen() { return open().has_value(); }

 private:
  struct Ask {
    std::weak_ptr<const plat::Behaviour> asker;
    std::function<void()> grant;
    std::function<void()> disarm;
  };
  struct OpenAsk;
  static std::optional<Ask>& open();
};

// Static access to the progress store of the current runtime, for game code:
// the one its owner provided as a service (`services().provide<ProgressStore>`).
#pragma once

#include <string>
#include <string_view>

#include "platform/store/progress_store.h"

namespace plat {

class Prefs {
 public:
  // The store every call below reaches; nullptr without a runtime or a store.
  static ProgressStore* inUse();

  static int getInt(std::string_view key);
  static void setInt(std::string_view key, int value);
  static std::string getString(std::string_view key, std::string_view fallback = "");
  static void setString(std::string_view key, std::string_view value);
  static bool hasKey(std::string_view key);
  static void deleteKey(std::string_view key);
  static void save();
};

// One player action (a purchase, a claim, a reward): every write made while it lives
// reaches the save in one commit, explicit saves included.
class PrefsAction {
 public:
  PrefsAction();
  ~PrefsAction();
  PrefsAction(const PrefsAction&) = delete;
  PrefsAction& operator=(const PrefsAction&) = delete;

 private:
  ProgressStore* store_;
};

}  // namespace plat

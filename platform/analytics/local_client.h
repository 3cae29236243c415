// The analytics client of the game as it runs here: no network, each event is
// appended as one JSON line {"name", "time"} to a file in the data folder.
#pragma once

#include <filesystem>
#include <fstream>

#include "platform/analytics/analytics_client.h"

namespace plat::analytics {

class LocalClient final : public AnalyticsClient {
 public:
  static constexpr const char* fileName = "analytics.jsonl";

  // Creates the folder when missing; an unwritable file is logged once and
  // makes the dependency check fail.
  explicit LocalClient(const std::filesystem::path& dataFolder);

  void checkAndFixDependencies(DependencyContinuation continuation) override;
  void setAnalyticsCollectionEnabled(bool enabled) override { collectionEnabled_ = enabled; }
  // Events go straight to a file: there is no session to time out.
  void setSessionTimeoutDuration(std::chrono::milliseconds) override {}

  const std::filesystem::path& filePath() const { return filePath_; }

 protected:
  void sendEvent(std::string_view name) override;

 private:
  std::filesystem::path filePath_;
  std::ofstream file_;
  bool collectionEnabled_ = true;
};

}  // namespace plat::analytics

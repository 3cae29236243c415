#include "platform/analytics/local_client.h"

#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/log.h"
#include "platform/core/runtime.h"

namespace plat::analytics {
namespace {

// UTC, to the millisecond, so that lines of several runs sort by time.
std::string utcTimestamp() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char text[40];
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
  std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis));
  return text;
}

}  // namespace

LocalClient::LocalClient(const std::filesystem::path& dataFolder)
    : filePath_(dataFolder / fileName) {
  std::error_code ignored;
  std::filesystem::create_directories(dataFolder, ignored);
  file_.open(filePath_, std::ios::app);
  if (!file_) Log::error("analytics: cannot write events to " + filePath_.string());
}

// The check itself is immediate; its answer still arrives in a later frame on
// the main thread, as a networked client's would.
void LocalClient::checkAndFixDependencies(DependencyContinuation continuation) {
  const DependencyStatus status =
      file_.is_open() ? DependencyStatus::available : DependencyStatus::unavailablePermission;
  Runtime::current().postToMainThread(
      [continuation = std::move(continuation), status] { continuation(status); });
}

void LocalClient::sendEvent(std::string_view name) {
  if (!collectionEnabled_ || !file_.is_open()) return;
  const nlohmann::json line = {{"name", name}, {"time", utcTimestamp()}};
  // Bytes that are not UTF-8 become U+FFFD instead of throwing. Flushed per
  // line: a crash loses no event already logged.
  file_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n'
        << std::flush;
}

}  // namespace plat::analytics

// WindowHost: screenshots, on F12 and at a chosen moment.
#include "platform/core/log.h"
#include "platform/host/window_host.h"
#include "platform/render/gl_window.h"
#include "platform/render/screenshot.h"

namespace plat {

bool WindowHost::saveScreenshot(const std::filesystem::path& file) {
  if (!window_) return false;
  const Vec2 size = window_->drawableSizePx();
  return plat::writePng(file, static_cast<int>(size.x), static_cast<int>(size.y),
                        window_->readPixels());
}

void WindowHost::takeScreenshotIfDue() {
  if (options_.screenshotFile.empty()) return;
  // Sixty steps of 1/60 s may sum to just under 1.0; the margin keeps rounding from delaying the
  // shot a frame.
  if (runtime_->time().realTime + 1e-9 < options_.screenshotAtSeconds) return;
  if (!window_) plat::Log::error("window: no GL context, so no screenshot");
  screenshotSaved_ = saveScreenshot(options_.screenshotFile);
  // Quits whether or not the save worked: without a window saveScreenshot() returns false, and
  // run() then ends with exit code 1.
  runtime_->quit();
}

}  // namespace plat

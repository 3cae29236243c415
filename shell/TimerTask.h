// What the task scheduler runs and when, as handed in by its caller.
#pragma once

#include <functional>

struct TimerTask {
  float Delay = 0.0f;  // seconds of scaled game time
  bool IsRepeatble = false;
  std::function<void()> Task;
};

// One scheduled entry of the task scheduler.
#pragma once

#include <memory>

#include "shell/TimerTask.h"

class TaskRunner {
 public:
  // Starts counting from the current game clock.
  TaskRunner(bool isExecuted, std::shared_ptr<TimerTask> task);

  bool IsExecuted = false;
  double StartTime = 0.0;           // game clock at creation or at the last repeat
  std::shared_ptr<TimerTask> Task;  // shared with the caller, so later edits are seen
};

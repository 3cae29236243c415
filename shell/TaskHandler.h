// Scheduler of delayed and repeating actions in scaled game time. The list is
// the current runtime's, shared by every handler and every scene; each live
// handler makes one pass per frame, so a scene should hold exactly one.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/behaviour.h"
#include "shell/TaskRunner.h"
#include "shell/TimerTask.h"

class TaskHandler : public plat::Behaviour {
 public:
  static std::vector<TaskRunner>& tasks();

  static void AddTask(std::shared_ptr<TimerTask> task);
  static void AddTask(float delay, bool isRepeatable, std::function<void()> task);

  // One pass over tasks. Actions may add tasks: those are examined later in the same pass.
  void CheckTask();

 protected:
  void update() override { CheckTask(); }

 private:
  static bool isDue(const TaskRunner& runner, double now);
};

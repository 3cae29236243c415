/*
 * Keeps the delayed actions in a list held by the current runtime's services. AddTask appends an
 * entry, and CheckTask runs those whose delay has passed, then restarts or erases them.
 */
#include "shell/TaskHandler.h"

#include <cassert>
#include <utility>

#include "platform/core/runtime.h"

namespace {

struct TaskList {
  std::vector<TaskRunner> runners;
};

}  // namespace

std::vector<TaskRunner>& TaskHandler::tasks() {
  return plat::Runtime::current().services().ensure<TaskList>().runners;
}

void TaskHandler::AddTask(std::shared_ptr<TimerTask> task) {
  assert(task && task->Task && "a task needs an action");
  tasks().emplace_back(false, std::move(task));
}

void TaskHandler::AddTask(float delay, bool isRepeatable, std::function<void()> task) {
  AddTask(std::make_shared<TimerTask>(TimerTask{delay, isRepeatable, std::move(task)}));
}

bool TaskHandler::isDue(const TaskRunner& runner, double now) {
  return !runner.IsExecuted && now - runner.StartTime >= runner.Task->Delay;
}

// Indexes, not iterators: an action may append and reallocate the list.
// A removed entry's successor moves into its slot and is examined next.
void TaskHandler::CheckTask() {
  const double now = plat::Time::time();
  std::vector<TaskRunner>& tasks = TaskHandler::tasks();
  std::size_t i = 0;
  while (i < tasks.size()) {
    if (!isDue(tasks[i], now)) {
      ++i;
      continue;
    }
    // Copies the shared pointer, because the action may reallocate the list, and so keeps the task
    // alive through its own run.
    const std::shared_ptr<TimerTask> task = tasks[i].Task;
    task->Task();
    if (task->IsRepeatble) {
      tasks[i].IsExecuted = false;
      // Counts from this pass, not from the due time: a 1 s task due at 5.00 but run at 5.01 is
      // next due at 6.01.
      tasks[i].StartTime = now;
      ++i;
    } else {
      tasks[i].IsExecuted = true;
      tasks.erase(tasks.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

/*
 * Stamps the start time at construction, so the delay counts from there.
 */
#include "shell/TaskRunner.h"

#include <utility>

#include "platform/core/runtime.h"

TaskRunner::TaskRunner(bool isExecuted, std::shared_ptr<TimerTask> task)
    : IsExecuted(isExecuted), StartTime(plat::Time::time()), Task(std::move(task)) {}

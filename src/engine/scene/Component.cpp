/*
 * Hands a component's enabling and destruction to the engine's Lifecycle, which runs the hooks,
 * and holds its unfinished tasks until they end or are cancelled.
 */
#include "engine/scene/Component.h"

#include <algorithm>

#include "engine/scene/Lifecycle.h"
#include "engine/scene/Node.h"

namespace eng {

Component::~Component() = default;

std::string Component::Describe() const {
    return "component " + (typeName_.empty() ? std::string("?") : typeName_) + " on " +
           (node_ ? node_->Describe() : std::string("no node"));
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (enabled) Life().Enable(*this);
    else Life().Disable(*this);
}

void Component::Destroy() {
    if (destroyPending_) return;
    destroyPending_ = true;
    Life().QueueDestroy(*this);
}

void Component::StartTask(Task<void> task) {
    if (task.IsDone()) return; // nothing left to drop; an error was already reported
    task.State()->detached = true;
    std::erase_if(tasks_, [](const Task<void>& t) { return t.IsDone(); });
    tasks_.push_back(std::move(task));
}

void Component::CancelTasks() {
    // The list is moved out before the walk, so a task that reaches this component while it is
    // being cancelled finds tasks_ empty, not a vector in mid-iteration.
    auto tasks = std::move(tasks_);
    tasks_.clear();
    for (auto& t : tasks) detail::CancelTask(t.State());
}

} // namespace eng

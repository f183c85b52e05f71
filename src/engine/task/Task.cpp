#include "engine/task/Task.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {
namespace detail {
namespace {
TaskStateBase* liveHead = nullptr;
}

TaskStateBase::TaskStateBase() : nextLive(liveHead) {
    if (liveHead) liveHead->prevLive = this;
    liveHead = this;
}

TaskStateBase::~TaskStateBase() {
    if (prevLive) prevLive->nextLive = nextLive;
    else liveHead = nextLive;
    if (nextLive) nextLive->prevLive = prevLive;
}

void CancelAllTasks() {
    // Roots first (no live task awaits them); each cancel takes its chain along.
    for (;;) {
        std::vector<std::shared_ptr<TaskStateBase>> roots;
        for (TaskStateBase* s = liveHead; s; s = s->nextLive) {
            if (s->done || !s->frame) continue;
            const bool awaited = std::any_of(s->continuations.begin(), s->continuations.end(),
                                             [](const TaskStateBase::Continuation& c) { return !c.state->done; });
            if (!awaited) roots.push_back(s->shared_from_this());
        }
        if (roots.empty()) return;
        for (auto& r : roots) CancelTask(r);
    }
}

void TaskStateBase::Complete() {
    done = true;
    auto self = shared_from_this();
    auto waiting = std::move(continuations);
    continuations.clear();
    for (auto& c : waiting)
        if (!c.state->cancelled) c.handle.resume();
    // Only the local `self` and the caller's copy remain (no Task handle, no awaiter),
    // or the only holder is an owner that never awaits.
    if (detached || self.use_count() <= 2) LogIfUnobserved();
}

void TaskStateBase::LogIfUnobserved() {
    if (!error || observed || cancelled) return;
    observed = true;
    try {
        std::rethrow_exception(error);
    } catch (const TaskCancelled&) {
        // Teardown of an owner is not an error worth reporting.
    } catch (const std::exception& e) {
        Log::Error(std::string("unhandled error in a task: ") + e.what());
    } catch (...) {
        Log::Error("unhandled error in a task: unknown exception");
    }
}

void CancelTask(const std::shared_ptr<TaskStateBase>& root) {
    if (!root || root->done) return;
    // The chain from the root down to the innermost wait; keep every state alive
    // while frames (which own their children's handles) are destroyed.
    std::vector<std::shared_ptr<TaskStateBase>> chain;
    // A child that another task also awaits is not ours to drop: the chain stops there.
    for (TaskStateBase* s = root.get(); s && !s->done; s = s->awaitingChild) {
        if (s != root.get() && s->continuations.size() != 1) break;
        chain.push_back(s->shared_from_this());
    }
    for (auto& s : chain) s->cancelled = true;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        TaskStateBase& s = **it;
        s.done = true;
        auto frame = std::exchange(s.frame, {});
        if (&s != root.get()) s.continuations.clear();
        if (frame) frame.destroy();
    }
    // Awaiters outside the chain learn of it; those being cancelled are skipped.
    root->error = std::make_exception_ptr(TaskCancelled());
    auto waiting = std::move(root->continuations);
    root->continuations.clear();
    for (auto& c : waiting)
        if (!c.state->cancelled) c.handle.resume();
}

} // namespace detail

Task<void> WhenAll(std::vector<Task<void>> tasks) {
    std::exception_ptr first;
    for (auto& t : tasks) {
        try {
            co_await t;
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

} // namespace eng

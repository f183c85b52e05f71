/*
 * Parks suspended coroutines in four lists and resumes them in two phases of the frame.
 * ResumeFrameWaits serves next-frame, timed and conditional waits in that order, ResumeEndOfFrame
 * its own list. Timed and conditional waits that are not ready go back for the next pass.
 */
#include "engine/task/Scheduler.h"

#include "engine/time/Time.h"

namespace eng {

void TaskScheduler::AddNextFrame(std::shared_ptr<detail::WaitSlot> slot) { nextFrame_.push_back(std::move(slot)); }

void TaskScheduler::AddSeconds(std::shared_ptr<detail::WaitSlot> slot, double seconds, bool unscaled) {
    const double now = unscaled ? time_.UnscaledTimeSinceStart() : time_.TimeSinceStart();
    // The due time is fixed now, on the chosen clock: 2 seconds asked for at 10.5 fall due at
    // 12.5.
    timed_.push_back({std::move(slot), now + seconds, unscaled});
}

void TaskScheduler::AddEndOfFrame(std::shared_ptr<detail::WaitSlot> slot) { endOfFrame_.push_back(std::move(slot)); }

void TaskScheduler::AddUntil(std::shared_ptr<detail::WaitSlot> slot, std::function<bool()> condition) {
    conditional_.push_back({std::move(slot), std::move(condition)});
}

void TaskScheduler::ResumeFrameWaits() {
    // Waits added while resuming belong to the next frame: take the lists first.
    auto next = std::move(nextFrame_);
    nextFrame_.clear();
    auto timed = std::move(timed_);
    timed_.clear();
    auto conditional = std::move(conditional_);
    conditional_.clear();

    for (auto& slot : next) slot->Resume();

    for (auto& t : timed) {
        if (!t.slot->armed) continue;
        const double now = t.unscaled ? time_.UnscaledTimeSinceStart() : time_.TimeSinceStart();
        if (now + kTimeEpsilon >= t.due) t.slot->Resume();
        else timed_.push_back(std::move(t));
    }

    for (auto& c : conditional) {
        // Checked before the condition is called, as that may refer to objects that went away with
        // the task.
        if (!c.slot->armed) continue;
        bool holds = false;
        try {
            holds = c.condition();
        } catch (...) {
            // The awaiter rethrows this inside the task, so the wait counts as met to wake it.
            c.slot->error = std::current_exception();
            holds = true;
        }
        if (holds) c.slot->Resume();
        else conditional_.push_back(std::move(c));
    }
}

void TaskScheduler::ResumeEndOfFrame() {
    auto waiting = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (auto& slot : waiting) slot->Resume();
}

} // namespace eng

/*
 * Plays child tweens on one shared timeline. While the sequence is being built, each added tween
 * gets a fixed start and end in entries_, sorted by start, and duration_ grows to cover it; once
 * playing, changes are refused. Render turns a position into a loop and a place within it, then
 * sweeps the play head there from where it last stood, forwards or backwards. The sweep takes
 * entries through Idle, Active and Done, while a tween whose target is gone or that throws becomes
 * Dead and the rest play on.
 */
#include "engine/tween/SequenceTween.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Errors.h"

namespace eng {
namespace {
}

// A finished sequence is no error: the offered tween is stopped, so that it does not run on its
// own, and the false result makes the caller add nothing.
bool SequenceTween::RequireBuilding(const std::shared_ptr<Tween>& offered) {
    if (IsFinished()) {
        if (offered && !offered->IsNested()) offered->Stop(false);
        return false;
    }
    if (IsNested()) throw EngineError("cannot change a sequence inside another sequence: build it before adding it");
    if (HasStarted() || delayElapsed_ > 0) throw EngineError("cannot change a sequence once it has started");
    return true;
}

void SequenceTween::Place(double at, std::shared_ptr<Tween> tween) {
    if (!tween) throw EngineError("cannot add an empty tween handle to a sequence");
    if (!RequireBuilding(tween)) return;
    if (tween.get() == this) throw EngineError("a sequence cannot contain itself");
    if (tween->IsNested()) throw EngineError("the tween is already inside another sequence");
    if (tween->IsFinished() || tween->HasStarted() || tween->delayElapsed_ > 0)
        throw EngineError("only a tween that has not started can be added to a sequence");
    // Endless loops would leave the entry without a finite end.
    if (tween->Loops() < 0) throw EngineError("a tween with endless loops cannot be part of a sequence");
    if (!(at >= 0) || !std::isfinite(at))
        throw EngineError("a sequence place must be a finite time >= 0, got " + std::to_string(at));
    tween->parent_ = this;
    tween->paused_ = false;
    // The child's delay becomes part of its place: added at 2 with a delay of 0.5 and a length of
    // 1, it runs from 2.5 to 3.5.
    const double start = at + tween->Delay(), end = start + tween->TotalDuration();
    // upper_bound puts a tween behind those with the same start, so equal starts play in the order
    // they were added.
    const auto pos = std::upper_bound(entries_.begin(), entries_.end(), start,
                                      [](double s, const Entry& e) { return s < e.start; });
    entries_.insert(pos, Entry{std::move(tween), start, end, Phase::Idle});
    duration_ = std::max(duration_, end);
}

void SequenceTween::Append(std::shared_ptr<Tween> tween) {
    // Read before Place, which moves duration_. After appending 1 s and then 2 s, stepStart_ is 1,
    // and a Join starts there too.
    const double at = duration_;
    Place(at, std::move(tween));
    if (!IsFinished()) stepStart_ = at;
}

void SequenceTween::Join(std::shared_ptr<Tween> tween) { Place(stepStart_, std::move(tween)); }

void SequenceTween::Insert(double atSeconds, std::shared_ptr<Tween> tween) { Place(atSeconds, std::move(tween)); }

void SequenceTween::AppendInterval(double seconds) {
    if (!RequireBuilding(nullptr)) return;
    if (!(seconds >= 0) || !std::isfinite(seconds))
        throw EngineError("a sequence interval must be a finite number of seconds >= 0, got " +
                          std::to_string(seconds));
    // A Join after an interval therefore runs alongside it, not after it.
    stepStart_ = duration_;
    duration_ += seconds;
}

void SequenceTween::AppendCallback(Callback callback) {
    // A callback is a tween of no length whose completion makes the call, so it is ordered and
    // swept like any other entry.
    auto call = std::make_shared<IntervalTween>(0);
    call->AddCompleteCallback(std::move(callback));
    Append(std::move(call));
}

void SequenceTween::InsertCallback(double atSeconds, Callback callback) {
    auto call = std::make_shared<IntervalTween>(0);
    call->AddCompleteCallback(std::move(callback));
    Insert(atSeconds, std::move(call));
}

void SequenceTween::Render(double position, bool events) {
    const double length = duration_;
    double toLoop = 0, toPos = length;
    // A timeline without length plays once, whatever its loops say.
    if (length > kTimeEpsilon) {
        // With 3 loops of 2 s, position 6 would floor to a fourth loop; this keeps it at the end
        // of the third. Position 5 gives loop 2, place 1.
        if (completing_ || (Loops() >= 0 && position >= TotalDuration())) {
            toLoop = Loops() >= 0 ? Loops() - 1 : loopIndex_;
        } else {
            toLoop = std::floor(position / length);
            toPos = position - toLoop * length;
        }
    }
    // The play head wraps only when it moves past a loop's end, so a
    // completion lands on the end of the loop rather than the next one's start.
    while (loopIndex_ < toLoop) {
        SweepLoop(loopPos_, length, events);
        if (Interrupted()) return;
        loopIndex_ += 1;
        loopPos_ = 0;
        // Returns the entries to Idle so that they can begin again; a yoyo keeps them Done, since
        // its next loop runs back from the end.
        if (loopType_ == LoopType::Restart) Rewind();
    }
    while (loopIndex_ > toLoop) {
        SweepLoop(loopPos_, 0, false);
        if (Interrupted()) return;
        loopIndex_ -= 1;
        loopPos_ = length;
        if (loopType_ == LoopType::Restart) FastForward();
    }
    SweepLoop(loopPos_, toPos, events);
    if (!Interrupted()) loopPos_ = toPos;
}

void SequenceTween::SweepLoop(double from, double to, bool events) {
    // Odd yoyo loops mirror the timeline: in a 2 s loop, moving from 0.5 to 1.5 sweeps from 1.5
    // back to 0.5, without events.
    if (loopType_ == LoopType::Yoyo && std::fmod(loopIndex_, 2.0) == 1.0)
        Sweep(duration_ - from, duration_ - to, false);
    else
        Sweep(from, to, events);
}

void SequenceTween::Sweep(double from, double to, bool events) {
    // Step from one start or end to the next, so that every tween that ends on
    // the way has ended before the next one starts.
    if (to >= from) {
        // Runs one pass even when from equals to, which lets a timeline of no length play its
        // entries.
        for (double t = from;;) {
            double next = to;
            for (const Entry& e : entries_) {
                if (e.start > t + kTimeEpsilon && e.start < next) next = e.start;
                if (e.end > t + kTimeEpsilon && e.end < next) next = e.end;
            }
            for (Entry& e : entries_) {
                MoveForward(e, next, events);
                if (Interrupted()) return;
            }
            if (next >= to) return;
            t = next;
        }
    }
    for (double t = from;;) {
        double next = to;
        for (const Entry& e : entries_) {
            if (e.end < t - kTimeEpsilon && e.end > next) next = e.end;
            if (e.start < t - kTimeEpsilon && e.start > next) next = e.start;
        }
        // Reverse order, so where tweens share a property the earliest one has the last word.
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            MoveBackward(*it, next);
            if (Interrupted()) return;
        }
        if (next <= to) return;
        t = next;
    }
}

void SequenceTween::MoveForward(Entry& e, double time, bool events) {
    if (e.phase == Phase::Done || e.phase == Phase::Dead) return;
    const double local = time - e.start, total = e.end - e.start;
    if (local < -kTimeEpsilon) return;
    if (e.phase == Phase::Idle) {
        if (!e.tween->TargetAlive()) return Drop(e);
        e.phase = Phase::Active;
        try {
            e.tween->Begin(events);
        } catch (...) { // a getter that failed while capturing
            e.tween->LogFailure();
            return Drop(e);
        }
        if (Interrupted()) return;
    }
    // The tolerance absorbs rounding in summed frame steps, and a finishing tween is shown at
    // exactly its total.
    const bool done = local + kTimeEpsilon >= total;
    if (!Show(e, done ? total : std::max(0.0, local), events)) return;
    if (done) {
        e.phase = Phase::Done;
        e.tween->Done(events);
    }
}

void SequenceTween::MoveBackward(Entry& e, double time) {
    if (e.phase == Phase::Idle || e.phase == Phase::Dead) return;
    const double local = time - e.start, total = e.end - e.start;
    // A callback at 2 s stays Done when the head returns to exactly 2, and becomes Idle only once
    // the head passes before it.
    if (e.phase == Phase::Done && local + kTimeEpsilon >= total) return; // still past its end
    e.phase = Phase::Active;
    const bool atStart = local <= kTimeEpsilon;
    if (Show(e, atStart ? 0 : std::min(local, total), false) && atStart) e.phase = Phase::Idle;
}

// False means the entry was dropped; callers must then leave its phase alone, or they would
// overwrite Dead.
bool SequenceTween::Show(Entry& e, double local, bool events) {
    if (!e.tween->TargetAlive()) {
        Drop(e);
        return false;
    }
    try {
        e.tween->Render(local, events);
        return true;
    } catch (...) {
        e.tween->LogFailure();
        Drop(e);
        return false;
    }
}

void SequenceTween::Drop(Entry& e) {
    // No path leads out of Dead, and the entry keeps its place, so the others' times do not shift.
    e.phase = Phase::Dead;
    e.tween->Finish(false, false);
}

void SequenceTween::Rewind() {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->phase != Phase::Active && it->phase != Phase::Done) continue;
        if (Show(*it, 0, false)) it->phase = Phase::Idle;
    }
}

// Puts the entries at their ends before an earlier Restart loop is swept backwards.
void SequenceTween::FastForward() {
    for (Entry& e : entries_) {
        if (e.phase != Phase::Idle && e.phase != Phase::Active) continue;
        if (!e.tween->captured_) continue; // never played: nothing to show
        if (Show(e, e.end - e.start, false)) e.phase = Phase::Done;
    }
}

void SequenceTween::OnFinish(bool) {
    // Moved out first, so entries_ is already empty while the children are being finished.
    auto entries = std::move(entries_);
    entries_.clear();
    for (Entry& e : entries) e.tween->Finish(e.tween->IsComplete(), false);
}

} // namespace eng

/*
 * Forwards chained settings and controls to the shared tween, doing nothing when the handle is
 * empty, and lets coroutines wait on a tween. A wait first asks await_ready whether it can go on
 * at once; if not, await_suspend leaves a slot with the tween, and await_resume reads the outcome
 * from the tween itself.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/task/Scheduler.h"
#include "engine/tween/SequenceTween.h"

namespace eng {

// The tween may still hold the slot after the waiting coroutine is gone, so it is disarmed here. A
// moved-from awaiter has no slot and disarms nothing.
TweenAwaiter::~TweenAwaiter() {
    if (slot_) slot_->armed = false;
}

bool TweenAwaiter::await_ready() const noexcept {
    // A finished tween must not suspend the caller: its waiters have already been woken, and a new
    // one would wait for ever.
    if (!tween_ || tween_->IsFinished()) return true;
    return event_ == Event::Start ? tween_->HasStarted() : tween_->IsComplete();
}

void TweenAwaiter::await_suspend(CoroutineHandle<> handle) {
    slot_ = std::make_shared<detail::WaitSlot>();
    slot_->handle = handle;
    // tween_ is not null here, because await_ready returns true for an empty awaiter and the
    // coroutine then never suspends.
    tween_->AddWaiter(slot_, event_ == Event::Start);
}

bool TweenAwaiter::await_resume() const noexcept {
    if (!tween_) return false;
    return event_ == Event::Start ? tween_->HasStarted() : tween_->IsComplete();
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    // Tween::SetEase throws for a tween without values even after its end, so the finished check
    // is made here; the other setters make it themselves.
    if (tween_ && !tween_->IsFinished()) tween_->SetEase(ease);
    return *this;
}

// The name is looked up before the handle is checked, so an unknown one raises even on an empty
// handle.
TweenHandle& TweenHandle::SetEase(std::string_view name) { return SetEase(EaseFromName(name)); }

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (tween_) tween_->SetDelay(seconds);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    if (tween_) tween_->SetLoops(count, type);
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (tween_) tween_->SetRelative(relative);
    return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    if (tween_) tween_->SetUnscaled(unscaled);
    return *this;
}

TweenHandle& TweenHandle::SetTarget(const Object& target) {
    if (tween_) tween_->SetTarget(target);
    return *this;
}

TweenHandle& TweenHandle::OnStart(Tween::Callback callback) {
    if (tween_) tween_->AddStartCallback(std::move(callback));
    return *this;
}

TweenHandle& TweenHandle::OnComplete(Tween::Callback callback) {
    if (tween_) tween_->AddCompleteCallback(std::move(callback));
    return *this;
}

void TweenHandle::Stop(bool complete) const {
    if (tween_) tween_->Stop(complete);
}

void TweenHandle::Pause() const {
    if (tween_) tween_->SetPaused(true);
}

void TweenHandle::Play() const {
    if (tween_) tween_->SetPaused(false);
}

SequenceHandle::SequenceHandle(std::shared_ptr<SequenceTween> sequence) : TweenHandle(std::move(sequence)) {}

// The cast relies on the constructor accepting nothing but a SequenceTween; tween_ must never be
// given another kind.
SequenceTween* SequenceHandle::Sequence() const noexcept { return static_cast<SequenceTween*>(tween_.get()); }

// Inherited setters return a plain TweenHandle&, so in one chain the steps come before settings
// such as SetLoops.
SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    if (tween_) Sequence()->Append(tween.Get());
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    if (tween_) Sequence()->Join(tween.Get());
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float atSeconds, const TweenHandle& tween) {
    if (tween_) Sequence()->Insert(atSeconds, tween.Get());
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (tween_) Sequence()->AppendInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(Tween::Callback callback) {
    if (tween_) Sequence()->AppendCallback(std::move(callback));
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float atSeconds, Tween::Callback callback) {
    if (tween_) Sequence()->InsertCallback(atSeconds, std::move(callback));
    return *this;
}

} // namespace eng

/*
 * Forwards calls on a handle to the core it shares with its copies, so a change through one copy
 * shows in the others. On an empty handle the options do nothing and still return the handle, so
 * chains need no check. Options write fields that the stepping code reads later, while Restart,
 * Rewind and a completing Kill go through tween_detail and move the value at once.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

#include "platform/log/Log.h"

Tween& Tween::SetEase(Ease ease) {
    if (!core_) return *this;
    core_->ease = ease;
    // A curve wins over the named ease when progress is shaped, so one left here would hide the
    // new ease.
    core_->curve.reset();
    return *this;
}

Tween& Tween::SetEase(const Curve& curve) {
    // Copies the curve, so the caller's later edits do not reach the tween.
    return SetEase(std::make_shared<const Curve>(curve));
}

Tween& Tween::SetEase(std::shared_ptr<const Curve> curve) {
    if (!core_) return *this;
    if (!curve || curve->Empty()) {
        Log::Warning("Tween: an empty easing curve is ignored");
        return *this;
    }
    core_->ease = Ease::Custom;
    core_->curve = std::move(curve);
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (core_) core_->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (core_) core_->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (core_) core_->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (core_) core_->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
    if (core_) core_->onKill = std::move(fn);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (!core_) return *this;
    // Folds negative counts into the one value for forever.
    core_->loops = loops < 0 ? -1 : loops;
    core_->loopType = type;
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (core_) core_->id = std::move(id);
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (!core_) return *this;
    if (core_->transform) {
        Log::Warning("Tween: a transform tween keeps its own target");
        return *this;
    }
    core_->target = target;
    // A null target clears all three fields and so unties the tween.
    core_->hasTarget = target != nullptr;
    core_->targetToken = target ? target->Token() : nullptr;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (!core_) return *this;
    core_->autoKill = autoKill;
    // A finished tween that was being kept is dropped now; its on-complete does not run again.
    if (autoKill && core_->complete) core_->killed = true;
    return *this;
}

void Tween::Kill(bool complete) {
    if (!core_ || core_->killed) return;
    if (complete)
        tween_detail::Finish(*core_);
    else
        core_->killed = true;
}

void Tween::Pause() {
    if (core_) core_->paused = true;
}

void Tween::Play() {
    if (core_) core_->paused = false;
}

void Tween::Restart() {
    if (core_) tween_detail::Rewind(*core_, true);
}

void Tween::Rewind() {
    if (core_) tween_detail::Rewind(*core_, false);
}

bool Tween::IsActive() const {
    return core_ && !core_->killed && core_->TargetAlive();
}

bool Tween::IsComplete() const {
    return core_ && core_->complete;
}

bool Tween::IsPlaying() const {
    return IsActive() && !core_->paused && !core_->complete;
}

float Tween::Elapsed() const {
    if (!core_) return 0.0f;
    if (core_->Infinite()) return float(core_->elapsed);
    // The last step may overrun the end, so the sum is capped: three loops of 0.5 s read at most
    // 1.5.
    return float(std::min(core_->elapsed, double(core_->duration) * double(core_->LoopCount())));
}

float Tween::Duration() const {
    return core_ ? core_->duration : 0.0f;
}

int Tween::Loops() const {
    return core_ ? core_->loops : 0;
}

const std::string& Tween::Id() const {
    static const std::string none;
    return core_ ? core_->id : none;
}

WaitUntil WaitFor(const Tween& tween) {
    // Captures the core rather than the handle, so the wait still works after the Tween copies are
    // gone. An empty handle ends it at once.
    std::shared_ptr<TweenCore> core = tween.Core();
    return WaitUntil{[core] { return !core || core->complete || core->killed || !core->TargetAlive(); }};
}

// A handle to one running tween: cheap to copy (a shared pointer to its state), safe to keep after the
// tween ended (it then reads as inactive and ignores changes). Options chain:
//   Tweens::Move(transform(), {0, 2, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([this] { Land(); });
// Hold the result as a `Tween` value (`Tween t = ...`), not a reference to the temporary.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/scene/Routine.h"
#include "platform/tween/Curve.h"
#include "platform/tween/TweenCore.h"

class Tween {
  public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    // Default OutQuad.
    Tween& SetEase(Ease ease);
    // Shapes progress by a content curve evaluated over [0, 1].
    Tween& SetEase(const Curve& curve);
    Tween& SetEase(std::shared_ptr<const Curve> curve);
    // Runs on unscaledDeltaTime, so it moves while timeScale is 0.
    Tween& SetUnscaled(bool unscaled = true);
    // Seconds before it starts; its start values are taken when the delay ends.
    Tween& SetDelay(float seconds);
    // After each applied step (also the last).
    Tween& OnUpdate(std::function<void()> fn);
    // Once, when it finishes or is killed with complete; never when killed otherwise or when its target
    // is destroyed.
    Tween& OnComplete(std::function<void()> fn);
    // Once, when it leaves the list however it ended: finished, killed (with or without complete) or
    // dropped with its target; after on-complete when that runs. Cleanup that must happen whatever
    // stops the tween belongs here. Not run when the whole scene is cleared.
    Tween& OnKill(std::function<void()> fn);
    // `loops` plays (-1: forever); a yoyo plays every other one backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetId(std::string id);
    // Ties a target-less tween (float values, delayed calls) to an object: it dies with it, and
    // Tweens::Kill(target) and IsTweening(target) find it. Tweens of a transform keep their target.
    Tween& SetTarget(const Object* target);
    // When false, a finished tween stays (complete, paused at its end) until killed, for Rewind and
    // Restart. Default true.
    Tween& SetAutoKill(bool autoKill);

    // Stops it where it is; with `complete` it first jumps to its end and runs on-complete.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    // Back to the start values and plays again (the delay too).
    void Restart();
    // Back to the start values, paused.
    void Rewind();

    bool IsValid() const { return core_ != nullptr; }
    // Not yet killed, finished (with auto-kill) or dropped with its target.
    bool IsActive() const;
    bool IsComplete() const;
    bool IsPlaying() const;
    // Seconds played since the delay ended, over all loops.
    float Elapsed() const;
    // Seconds of one loop.
    float Duration() const;
    int Loops() const;
    const std::string& Id() const;
    uint64_t Serial() const { return core_ ? core_->serial : 0; }

    bool operator==(const Tween& o) const { return core_ == o.core_; }
    const std::shared_ptr<TweenCore>& Core() const { return core_; }

  private:
    std::shared_ptr<TweenCore> core_;
};

// A routine waits until the tween completed or was killed: co_await WaitFor(tween);
WaitUntil WaitFor(const Tween& tween);

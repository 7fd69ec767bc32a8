#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/time/Time.h"

TweenManager::TweenManager() {
    tweens_.reserve(256);
}

TweenManager::~TweenManager() {
    // Handles may outlive the manager: they then read as killed.
    for (auto& c : tweens_) c->killed = true;
}

Tween TweenManager::Add(std::shared_ptr<TweenCore> core) {
    core->serial = nextSerial_++;
    core->createdFrame = Time::frameCount;
    tweens_.push_back(core);
    return Tween(std::move(core));
}

void TweenManager::OnAnimate() {
    const long frame = Time::frameCount;
    const float scaled = Time::deltaTime;
    const float unscaled = Time::unscaledDeltaTime;
    ++passDepth_;
    const size_t n = tweens_.size();  // what callbacks add waits for the next frame
    for (size_t i = 0; i < n; ++i) {
        TweenCore* c = tweens_[i].get();  // the list may grow (and move) during the step; c stays
        c->visitedFrame = frame;
        // The frame it was made in only takes the start: the time of that frame had passed already.
        const float dt = c->createdFrame == frame ? 0.0f : (c->unscaled ? unscaled : scaled);
        tween_detail::Step(*c, dt);
    }
    --passDepth_;
    Compact();
}

void TweenManager::OnEndOfFrame() {
    // Zero-length tweens made after this frame's pass (in callbacks, LateUpdate, destroys) finish now.
    // They sit at the end of the list, unvisited.
    const long frame = Time::frameCount;
    size_t first = tweens_.size();
    while (first > 0 && tweens_[first - 1]->visitedFrame != frame) --first;
    const size_t n = tweens_.size();
    if (first == n) return;
    ++passDepth_;
    for (size_t i = first; i < n; ++i) {
        TweenCore* c = tweens_[i].get();
        if (c->createdFrame != frame || c->delay > 0.0f || c->duration > 0.0f) continue;
        c->visitedFrame = frame;
        tween_detail::Step(*c, 0.0f);
    }
    --passDepth_;
    Compact();
}

void TweenManager::OnSceneCleared() {
    // Everything a tween could touch is gone; target-less calls would reach destroyed objects.
    for (auto& c : tweens_) {
        c->killed = true;
        c->onKill = nullptr;
    }
    Compact();
}

void TweenManager::Compact() {
    if (passDepth_ > 0) return;
    // On-kill callbacks run first, outside the removal: they may make or kill tweens themselves.
    std::vector<std::shared_ptr<TweenCore>> ended;
    for (const auto& c : tweens_)
        if ((c->killed || !c->TargetAlive()) && c->onKill && !c->killFired) ended.push_back(c);
    if (!ended.empty()) {
        ++passDepth_;
        for (const auto& c : ended) {
            c->killed = true;
            c->killFired = true;
            auto fn = std::move(c->onKill);
            c->onKill = nullptr;
            tween_detail::Guarded(*c, "on-kill", fn);
        }
        --passDepth_;
    }
    auto keep = std::remove_if(tweens_.begin(), tweens_.end(), [](const std::shared_ptr<TweenCore>& c) {
        if (!c->killed && c->TargetAlive()) return false;
        if (c->onKill && !c->killFired) return false;  // killed by an on-kill above: its turn comes next
        c->killed = true;
        // Drops what the callbacks captured now rather than when the last handle goes.
        c->onUpdate = nullptr;
        c->onComplete = nullptr;
        c->onKill = nullptr;
        c->getFloat = nullptr;
        c->setFloat = nullptr;
        c->getVector = nullptr;
        c->setVector = nullptr;
        return true;
    });
    tweens_.erase(keep, tweens_.end());
}

template <typename Match>
int TweenManager::KillMatching(Match match, bool complete) {
    int count = 0;
    ++passDepth_;
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenCore* c = tweens_[i].get();
        if (c->killed || !match(*c)) continue;
        ++count;
        if (complete)
            tween_detail::Finish(*c);
        else
            c->killed = true;
    }
    --passDepth_;
    Compact();
    return count;
}

int TweenManager::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    return KillMatching(
        [target](const TweenCore& c) { return c.hasTarget && c.target == target && c.TargetAlive(); },
        complete);
}

int TweenManager::KillById(std::string_view id, bool complete) {
    return KillMatching([id](const TweenCore& c) { return c.id == id; }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillMatching([](const TweenCore&) { return true; }, complete);
}

bool TweenManager::IsTweening(const Object* target) const {
    if (!target) return false;
    for (const auto& c : tweens_)
        if (!c->killed && c->hasTarget && c->target == target && c->TargetAlive()) return true;
    return false;
}

size_t TweenManager::ActiveCount() const {
    size_t n = 0;
    for (const auto& c : tweens_)
        if (!c->killed && c->TargetAlive()) ++n;
    return n;
}

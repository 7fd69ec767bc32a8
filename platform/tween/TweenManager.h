// Advances every tween and delayed call once a frame, after routines (phase 7). Tweens added during the
// pass begin the next frame, except those of no length at all (no delay, duration 0): they finish
// before the frame ends, so a zero-length tween always completes in the frame it was made.
// A tween made during frame N takes its start values then and plays from frame N + 1, so it
// finishes `duration` seconds of game time after it was made, as a routine's wait does.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/tween/Tween.h"

class TweenManager : public EngineSystem {
  public:
    TweenManager();
    ~TweenManager() override;

    // Takes a tween built by the Tweens operations into the list.
    Tween Add(std::shared_ptr<TweenCore> core);

    // Each returns how many tweens it killed.
    int Kill(const Object* target, bool complete = false);
    int KillById(std::string_view id, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const Object* target) const;
    // Tweens not yet killed or finished.
    size_t ActiveCount() const;

    void OnAnimate() override;
    void OnEndOfFrame() override;
    void OnSceneCleared() override;

  private:
    void Compact();
    template <typename Match>
    int KillMatching(Match match, bool complete);

    std::vector<std::shared_ptr<TweenCore>> tweens_;
    uint64_t nextSerial_ = 1;
    int passDepth_ = 0;  // inside a pass the list only grows; removal waits for the pass's end
};

// Animations playing on numbered tracks (the game uses track 0). Each track has a current entry and a
// queue: SetAnimation replaces at once, AddAnimation starts after the entry before it (after one play of
// it when delay <= 0, else `delay` seconds after its start). Higher tracks apply over lower ones.
// Callbacks (start, complete, end) are delivered after the state has changed, so a callback may set
// another animation; complete fires at the end of every loop and once for a non-looping entry, which
// then holds its last pose until replaced or cleared.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Animation;
class Skeleton;
class SkeletonData;

class TrackEntry {
  public:
    using Listener = std::function<void(TrackEntry&)>;

    TrackEntry(const Animation& animation, int track, bool loop);

    const Animation& GetAnimation() const { return *animation_; }
    const std::string& AnimationName() const;
    int TrackIndex() const { return track_; }

    bool loop = false;
    float time = 0.0f;       // seconds played since it started (scaled)
    float delay = 0.0f;      // seconds left before a waiting entry starts
    float duration = 0.0f;   // one play of the animation
    float timeScale = 1.0f;  // multiplies the state's time scale
    Listener onStart, onComplete, onEnd;

    // Where in the animation it is: wraps while looping, holds at the end otherwise.
    float AnimationTime() const;
    // Played through at least once.
    bool IsComplete() const { return time >= duration; }
    // Seconds to the end of the current play (0 once a non-looping entry has ended).
    float TimeLeft() const;
    // The entry queued after this one; none when nothing waits.
    const std::shared_ptr<TrackEntry>& Next() const { return next_; }

  private:
    friend class AnimationState;
    const Animation* animation_;
    int track_;
    std::shared_ptr<TrackEntry> next_;
    float startAt_ = 0.0f;  // the time of the entry before it at which this one takes over
    bool completedOnce_ = false;
};

class AnimationState {
  public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    float timeScale = 1.0f;
    TrackEntry::Listener onStart, onComplete, onEnd;

    const SkeletonData& Data() const { return *data_; }

    // Unknown animation names log an error and change nothing (the result is none).
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop, float delay);
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();

    // Advances every track by `seconds` (times timeScale), switching to queued entries when due.
    void Update(float seconds);
    // Writes the pose of every playing track into `skeleton` (transforms and colours from rest first).
    void Apply(Skeleton& skeleton) const;
    // Changes with every update or change of the tracks (so a pose is re-applied only when due).
    unsigned long Revision() const { return revision_; }

  private:
    enum class EventKind { Start, Complete, End };
    const Animation* Find(std::string_view name) const;
    std::shared_ptr<TrackEntry>& Track(int track);
    void Queue(EventKind kind, const std::shared_ptr<TrackEntry>& entry);
    void Drain();
    void EndChain(std::shared_ptr<TrackEntry> entry);
    void AdvanceEntry(const std::shared_ptr<TrackEntry>& e, float seconds);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    std::deque<std::pair<EventKind, std::shared_ptr<TrackEntry>>> events_;
    bool draining_ = false;
    unsigned long revision_ = 0;
};

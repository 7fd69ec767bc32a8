/*
 * Turns elapsed time into animation times per track, hand-overs between queued entries, and start,
 * complete and end callbacks. Each slot of tracks_ holds the current entry, and the entries
 * waiting behind it hang off its next_ chain. Changes edit the tracks first and push events, then
 * Drain delivers them, so listeners see the finished state. Update moves time forward; Apply only
 * reads the tracks and writes the pose they give at that moment.
 */
#include "platform/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"

namespace {
// More completions than this in one update are reported once (a huge step over a tiny loop).
constexpr int kMaxCompletionsPerUpdate = 8;
}  // namespace

// Keeps a pointer to the animation, not a copy, so the rig that owns it must outlive the entry.
TrackEntry::TrackEntry(const Animation& animation, int track, bool looping)
    : loop(looping), duration(animation.duration), animation_(&animation), track_(track) {}

const std::string& TrackEntry::AnimationName() const {
    return animation_->name;
}

float TrackEntry::AnimationTime() const {
    if (duration <= 0.0f) return 0.0f;
    if (!loop) return std::min(time, duration);
    // fmod keeps the sign of time, so a negative time is shifted up: -0.25 in a 1 second loop
    // gives 0.75.
    const float t = std::fmod(time, duration);
    return t < 0.0f ? t + duration : t;
}

float TrackEntry::TimeLeft() const {
    if (duration <= 0.0f) return 0.0f;
    if (!loop) return std::max(0.0f, duration - time);
    // Exactly on a loop boundary this gives a whole duration, not 0, because AnimationTime has
    // wrapped to 0.
    return duration - AnimationTime();
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

const Animation* AnimationState::Find(std::string_view name) const {
    const Animation* a = data_->FindAnimation(name);
    if (!a) Log::Errorf("Skeleton {}: no animation named '{}'", data_->AssetPath(), name);
    return a;
}

// Grows tracks_ on demand, which invalidates references to slots obtained earlier. Callers reject
// negative indices first, as the cast would turn them into huge sizes.
std::shared_ptr<TrackEntry>& AnimationState::Track(int track) {
    if (size_t(track) >= tracks_.size()) tracks_.resize(size_t(track) + 1);
    return tracks_[size_t(track)];
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    if (track < 0) {
        Log::Errorf("Skeleton {}: no track {}", data_->AssetPath(), track);
        return nullptr;
    }
    const Animation* a = Find(name);
    if (!a) return nullptr;
    auto entry = std::make_shared<TrackEntry>(*a, track, loop);
    std::shared_ptr<TrackEntry>& slot = Track(track);
    std::shared_ptr<TrackEntry> old = std::move(slot);
    slot = entry;
    ++revision_;
    // End is queued before Start, so listeners hear the old entry finish before the new one
    // begins. Entries waiting behind the old one are dropped.
    if (old) EndChain(old);
    Queue(EventKind::Start, entry);
    Drain();
    // Returns the local pointer, not the slot: a callback run by Drain may have replaced the entry
    // or resized tracks_.
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::string_view name, bool loop,
                                                         float delay) {
    if (track < 0) {
        Log::Errorf("Skeleton {}: no track {}", data_->AssetPath(), track);
        return nullptr;
    }
    const Animation* a = Find(name);
    if (!a) return nullptr;
    auto entry = std::make_shared<TrackEntry>(*a, track, loop);
    std::shared_ptr<TrackEntry>& slot = Track(track);
    ++revision_;
    if (!slot) {
        // Nothing plays: it waits out its delay, then starts.
        entry->delay = std::max(0.0f, delay);
        slot = entry;
        Queue(EventKind::Start, entry);
        Drain();
        return entry;
    }
    TrackEntry* last = slot.get();
    while (last->next_) last = last->next_.get();
    // A positive delay is used as it stands, as a time on the clock of the entry before; it is not
    // added to that entry's duration.
    float startAt = delay;
    if (delay <= 0.0f) {
        // After the play of the entry before it now under way (the end of its current loop).
        float end = last->duration;
        // A 2 second loop at time 5 is in its third play, so end is 2 * (1 + 2) = 6; a delay of
        // -0.5 then gives a hand-over at 5.5. A loop still waiting has time 0 and gives the end of
        // its first play. A non-looping entry already past its end gives its present time, so the
        // new one is due at the next update.
        if (last->loop && last->duration > 0.0f)
            end = last->duration * (1.0f + std::floor(last->time / last->duration));
        else
            end = std::max(last->duration, last->time);
        startAt = std::max(0.0f, end + delay);
    }
    entry->startAt_ = startAt;
    last->next_ = entry;
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    if (track < 0 || size_t(track) >= tracks_.size()) return nullptr;
    return tracks_[size_t(track)];
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || size_t(track) >= tracks_.size() || !tracks_[size_t(track)]) return;
    std::shared_ptr<TrackEntry> old = std::move(tracks_[size_t(track)]);
    tracks_[size_t(track)].reset();
    ++revision_;
    EndChain(old);
    Drain();
}

void AnimationState::ClearTracks() {
    // Goes by index and rereads the size, because callbacks run inside ClearTrack may add tracks.
    for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(int(i));
}

void AnimationState::EndChain(std::shared_ptr<TrackEntry> entry) {
    // Only the playing entry ends; the ones waiting behind it never started.
    Queue(EventKind::End, entry);
    entry->next_.reset();
}

// Moves one entry and queues a Complete for each play end crossed. With a 0.5 second loop going
// from 0.4 to 1.6, the floors are 3 and 0, so three are queued. An entry without length completes
// once, on its first advance, which completedOnce_ remembers. Time running backwards gives a
// negative count, clamped to 0.
void AnimationState::AdvanceEntry(const std::shared_ptr<TrackEntry>& e, float seconds) {
    const float before = e->time;
    e->time += seconds;
    int completions = 0;
    if (e->duration <= 0.0f)
        completions = e->completedOnce_ ? 0 : 1;
    else if (e->loop)
        completions = int(std::floor(e->time / e->duration) - std::floor(before / e->duration));
    else
        completions = (before < e->duration && e->time >= e->duration) ? 1 : 0;
    completions = std::clamp(completions, 0, kMaxCompletionsPerUpdate);
    if (completions > 0) e->completedOnce_ = true;
    for (int i = 0; i < completions; ++i) Queue(EventKind::Complete, e);
}

void AnimationState::Update(float seconds) {
    const float scaled = seconds * timeScale;
    // Counts up even when no track holds an entry.
    ++revision_;
    for (auto& slot : tracks_) {
        if (!slot) continue;
        float d = scaled * slot->timeScale;
        if (slot->delay > 0.0f) {
            slot->delay -= d;
            if (slot->delay > 0.0f) continue;
            // With 0.2 seconds of delay left and a step of 0.5, delay falls to -0.3, so the entry
            // itself advances by 0.3.
            d = -slot->delay;  // what is left of this step after the wait
            slot->delay = 0.0f;
        }
        AdvanceEntry(slot, d);
        // Hand over to queued entries that are due, carrying the time past the hand-over.
        while (slot->next_ && slot->time >= slot->next_->startAt_) {
            // Held in a local because the link that owns it is cut below, before it moves into the
            // slot. An entry at 1.3 whose successor is due at 1.0 passes on 0.3 seconds; the loop
            // then tests the successor's own queue, so one long step can pass through several
            // entries.
            std::shared_ptr<TrackEntry> next = slot->next_;
            const float carry = slot->time - next->startAt_;
            std::shared_ptr<TrackEntry> old = std::move(slot);
            // Whoever still holds the ended entry sees no Next() and does not keep the rest of the
            // chain alive.
            old->next_.reset();
            slot = next;
            Queue(EventKind::End, old);
            Queue(EventKind::Start, slot);
            AdvanceEntry(slot, carry);
        }
    }
    Drain();
}

void AnimationState::Apply(Skeleton& skeleton) const {
    // Starting from rest keeps values written by an earlier pose from lingering where the current
    // animations have no keys.
    skeleton.ResetTransformsAndColors();
    for (const auto& entry : tracks_)
        if (entry && entry->delay <= 0.0f) entry->GetAnimation().Apply(skeleton, entry->AnimationTime());
    skeleton.UpdateWorldTransform();
}

void AnimationState::Queue(EventKind kind, const std::shared_ptr<TrackEntry>& entry) {
    events_.emplace_back(kind, entry);
}

void AnimationState::Drain() {
    // A callback may change the tracks; what it queues is delivered in this same loop.
    if (draining_) return;
    // Clears the flag on leaving, even when a callback throws; otherwise later events would stay
    // undelivered.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{draining_};
    draining_ = true;
    while (!events_.empty()) {
        // Taken off the queue before the callbacks run, since they may push more events. The
        // shared pointer keeps the entry alive even if a callback replaces it on its track.
        auto [kind, entry] = std::move(events_.front());
        events_.pop_front();
        const TrackEntry::Listener* own = nullptr;
        const TrackEntry::Listener* all = nullptr;
        switch (kind) {
            case EventKind::Start:
                own = &entry->onStart, all = &onStart;
                break;
            case EventKind::Complete:
                own = &entry->onComplete, all = &onComplete;
                break;
            case EventKind::End:
                own = &entry->onEnd, all = &onEnd;
                break;
        }
        // The entry's own listener runs before the state's shared one.
        if (*own) (*own)(*entry);
        if (*all) (*all)(*entry);
    }
}

/*
 * Writes an animation's keyed values at one time into a skeleton's bones and slots. Transform keys
 * replace the pose's values, while colour and alpha keys scale the slot's rest colour. Timelines
 * whose index is outside the skeleton are skipped.
 */
#include "platform/skeleton/Animation.h"

#include <algorithm>

#include "platform/skeleton/Skeleton.h"

namespace {

template <typename Target>
void ApplyTransform(const TransformKeys& keys, Target& target, float time) {
    // The checks are needed because Sample reads the first and last key without testing for an
    // empty list.
    if (!keys.position.empty()) target.position = Sample(keys.position, time);
    if (!keys.rotation.empty()) target.rotation = Sample(keys.rotation, time);
    if (!keys.scale.empty()) target.scale = Sample(keys.scale, time);
}

template <typename V>
float LastTime(const std::vector<Keyframe<V>>& keys) {
    // Relies on keys sorted by time; an empty list counts as 0.
    return keys.empty() ? 0.0f : keys.back().time;
}

float LastTime(const TransformKeys& k) {
    return std::max({LastTime(k.position), LastTime(k.rotation), LastTime(k.scale)});
}

}  // namespace

void Animation::Apply(Skeleton& skeleton, float time) const {
    std::vector<Bone>& bones = skeleton.Bones();
    for (const BoneTimeline& t : this->bones)
        if (t.bone >= 0 && t.bone < int(bones.size()))
            ApplyTransform(t.transform, bones[size_t(t.bone)], time);

    std::vector<Slot>& slots = skeleton.Slots();
    for (const SlotTimeline& t : this->slots) {
        if (t.slot < 0 || t.slot >= int(slots.size())) continue;
        Slot& slot = slots[size_t(t.slot)];
        ApplyTransform(t.transform, slot, time);
        // Keyed colour multiplies the rest colour, so a tinted slot keeps its tint while it fades.
        if (!t.color.empty()) slot.color = slot.data->color * Sample(t.color, time);
        // Runs after the colour and replaces its alpha: a rest alpha of 0.8 with a key of 0.5
        // gives 0.4, whatever the colour keys gave.
        if (!t.alpha.empty()) slot.color.a = slot.data->color.a * Sample(t.alpha, time);
        if (!t.attachment.empty()) {
            const int* a = SampleStepped(t.attachment, time);
            // Before the first key the setup attachment is restored, so jumping back in time
            // leaves no later attachment behind.
            slot.attachment = a ? *a : skeleton.SetupAttachment(t.slot);
        }
    }
}

float Animation::LastKeyTime() const {
    float last = 0.0f;
    for (const BoneTimeline& t : bones) last = std::max(last, LastTime(t.transform));
    for (const SlotTimeline& t : slots)
        last = std::max(
            {last, LastTime(t.transform), LastTime(t.color), LastTime(t.alpha), LastTime(t.attachment)});
    return last;
}

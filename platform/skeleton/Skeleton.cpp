/*
 * Holds the changeable pose of a rig and turns it into geometry. Local bone and slot values start
 * from the rig's setup, may be overwritten by others, and become skeleton-space matrices only in
 * UpdateWorldTransform. Corners and bounds are computed from those matrices, so it must run after
 * local changes and before they are read. What a slot shows is an index resolved through the
 * current skin, the default skin and the slot's own setup.
 */
#include "platform/skeleton/Skeleton.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/render/Sprite.h"

// Scale acts first, then rotation, then translation: with position (10, 0), 90 degrees and scale
// (2, 1), the point (1, 0) lands on (10, 2).
glm::mat3 LocalMatrix2D(const glm::vec2& position, float degrees, const glm::vec2& scale) {
    const float r = glm::radians(degrees);
    const float c = std::cos(r), s = std::sin(r);
    // Columns: the scaled, rotated axes, then the translation.
    return glm::mat3(glm::vec3(c * scale.x, s * scale.x, 0.0f), glm::vec3(-s * scale.y, c * scale.y, 0.0f),
                     glm::vec3(position, 1.0f));
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    // Bones and slots point into the rig's own lists, which data_ keeps alive. The skin is chosen
    // before the setup pose because SetupAttachment reads it.
    for (const BoneData& b : data_->Bones()) bones_.push_back(Bone{&b});
    for (const SlotData& s : data_->Slots()) slots_.push_back(Slot{&s});
    skin_ = data_->DefaultSkin();
    SetToSetupPose();
    UpdateWorldTransform();
}

bool Skeleton::SetSkin(std::string_view name) {
    const SkinData* next = data_->FindSkin(name);
    if (!next) {
        Log::Errorf("Skeleton {}: no skin named '{}'", data_->AssetPath(), name);
        return false;
    }
    const SkinData* old = skin_;
    // Set before the loop, since SetupAttachment resolves through skin_. The old skin is still
    // consulted so that a slot only it named falls back instead of keeping the old skin's picture.
    skin_ = next;
    for (Slot& slot : slots_) {
        int unused = 0;
        const bool named =
            next->Lookup(slot.data->index, unused) || (old && old->Lookup(slot.data->index, unused));
        if (named) slot.attachment = SetupAttachment(slot.data->index);
    }
    return true;
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
    Slot* slot = FindSlot(slotName);
    if (!slot) {
        Log::Errorf("Skeleton {}: no slot named '{}'", data_->AssetPath(), slotName);
        return false;
    }
    if (attachmentName.empty()) {
        slot->attachment = -1;
        return true;
    }
    const int index = data_->AttachmentIndex(attachmentName);
    if (index < 0) {
        Log::Errorf("Skeleton {}: no attachment named '{}'", data_->AssetPath(), attachmentName);
        return false;
    }
    slot->attachment = index;
    return true;
}

Slot* Skeleton::FindSlot(std::string_view name) {
    for (Slot& s : slots_)
        if (s.data->name == name) return &s;
    return nullptr;
}

const Slot* Skeleton::FindSlot(std::string_view name) const {
    return const_cast<Skeleton*>(this)->FindSlot(name);
}

Bone* Skeleton::FindBone(std::string_view name) {
    for (Bone& b : bones_)
        if (b.data->name == name) return &b;
    return nullptr;
}

const AttachmentData* Skeleton::AttachmentOf(const Slot& slot) const {
    // The index is a public field, so both ends are checked; -1 is the ordinary empty slot.
    if (slot.attachment < 0 || slot.attachment >= int(data_->Attachments().size())) return nullptr;
    return &data_->Attachments()[size_t(slot.attachment)];
}

int Skeleton::SetupAttachment(int slotIndex) const {
    int attachment = -1;
    // An entry of -1 counts as found and ends the search, so a skin can hide a slot that the
    // default skin would fill.
    if (skin_ && skin_->Lookup(slotIndex, attachment)) return attachment;
    if (const SkinData* d = data_->DefaultSkin(); d && d->Lookup(slotIndex, attachment)) return attachment;
    return data_->Slots()[size_t(slotIndex)].attachment;
}

void Skeleton::SetToSetupPose() {
    ResetTransformsAndColors();
    for (Slot& s : slots_) s.attachment = SetupAttachment(s.data->index);
}

// World matrices keep their former values until UpdateWorldTransform runs.
void Skeleton::ResetTransformsAndColors() {
    for (Bone& b : bones_) {
        b.position = b.data->position;
        b.rotation = b.data->rotation;
        b.scale = b.data->scale;
    }
    for (Slot& s : slots_) {
        s.position = s.data->position;
        s.rotation = s.data->rotation;
        s.scale = s.data->scale;
        s.color = s.data->color;
    }
}

void Skeleton::UpdateWorldTransform() {
    // Bones are listed parents first (the loader guarantees it).
    for (Bone& b : bones_) {
        const glm::mat3 local = LocalMatrix2D(b.position, b.rotation, b.scale);
        // Parents first means the parent's matrix is already this pass's; a child listed earlier
        // would pick up a stale one. Slots follow in a second pass because they read finished
        // bones.
        b.world = b.data->parent >= 0 ? bones_[size_t(b.data->parent)].world * local : local;
    }
    for (Slot& s : slots_) {
        const glm::mat3 local = LocalMatrix2D(s.position, s.rotation, s.scale);
        s.world = s.data->bone >= 0 ? bones_[size_t(s.data->bone)].world * local : local;
    }
}

bool Skeleton::AttachmentCorners(const Slot& slot, glm::vec2 out[4]) const {
    const AttachmentData* a = AttachmentOf(slot);
    if (!a || !a->sprite) return false;
    glm::vec2 size = a->size;
    // One missing side is enough to replace both with the sprite's size.
    if (size.x <= 0.0f || size.y <= 0.0f) size = a->sprite->PixelSize();
    const glm::vec2 pivot = a->sprite->pivot;
    const glm::mat3 m = slot.world * LocalMatrix2D(a->offset, a->rotation, a->scale);
    // The pivot is a fraction of the size and sits at the local origin: size (100, 50) with pivot
    // (0.5, 0) spans (-50, 0) to (50, 50).
    const glm::vec2 lo = -pivot * size, hi = (glm::vec2(1.0f) - pivot) * size;
    const glm::vec2 local[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
    for (int i = 0; i < 4; ++i) out[i] = glm::vec2(m * glm::vec3(local[i], 1.0f));
    return true;
}

// The first corner seeds the box, so the caller need not initialise min and max; they stay
// untouched when the result is false. Colour is not considered, so a fully transparent slot still
// counts.
bool Skeleton::Bounds(glm::vec2& min, glm::vec2& max) const {
    bool any = false;
    for (const Slot& s : slots_) {
        glm::vec2 c[4];
        if (!AttachmentCorners(s, c)) continue;
        for (const glm::vec2& p : c) {
            min = any ? glm::min(min, p) : p;
            max = any ? glm::max(max, p) : p;
            any = true;
        }
    }
    return any;
}

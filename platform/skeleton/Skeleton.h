// The live pose of one rig: bone and slot transforms, slot colours and attachments, the skin, and a
// colour whose alpha multiplies everything drawn. Animations write into it; drawing reads it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/skeleton/SkeletonData.h"

struct Bone {
    const BoneData* data = nullptr;
    glm::vec2 position{0.0f};
    float rotation = 0.0f;
    glm::vec2 scale{1.0f};
    glm::mat3 world{1.0f};  // skeleton space, after UpdateWorldTransform
};

struct Slot {
    const SlotData* data = nullptr;
    glm::vec2 position{0.0f};
    float rotation = 0.0f;
    glm::vec2 scale{1.0f};
    glm::vec4 color{1.0f};
    int attachment = -1;    // index into the rig's attachments; -1 shows nothing
    glm::mat3 world{1.0f};  // skeleton space, after UpdateWorldTransform

    const std::string& Name() const { return data->name; }
};

class Skeleton {
  public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    // rgba; alpha fades the whole skeleton.
    glm::vec4 color{1.0f};

    const SkeletonData& Data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& DataPtr() const { return data_; }

    // The current skin; "default" (or none) at the start.
    const SkinData* Skin() const { return skin_; }
    std::string SkinName() const { return skin_ ? skin_->name : std::string(); }
    // Switches the attachments of the slots named by the old or the new skin to what the new skin
    // (then the default skin, then the slot's own setup) gives; other slots keep theirs, so an
    // attachment put on by code (a hat) survives a change of skin. Unknown name: error, no change.
    bool SetSkin(std::string_view name);
    // An attachment of the rig into a slot; empty name for none. Unknown names: error, no change.
    bool SetAttachment(std::string_view slotName, std::string_view attachmentName);

    Slot* FindSlot(std::string_view name);
    const Slot* FindSlot(std::string_view name) const;
    Bone* FindBone(std::string_view name);
    const std::vector<Slot>& Slots() const { return slots_; }
    std::vector<Slot>& Slots() { return slots_; }
    std::vector<Bone>& Bones() { return bones_; }
    const std::vector<Bone>& Bones() const { return bones_; }
    const AttachmentData* AttachmentOf(const Slot& slot) const;
    // What a slot shows at rest under the current skin.
    int SetupAttachment(int slotIndex) const;

    // Everything back to the rig's rest pose, attachments included.
    void SetToSetupPose();
    // Transforms and colours back to rest; attachments stay (animations key only what they change).
    void ResetTransformsAndColors();
    void UpdateWorldTransform();

    // Drawn corners of a slot's attachment in skeleton space (bottom-left, top-left, top-right,
    // bottom-right); false when the slot shows nothing.
    bool AttachmentCorners(const Slot& slot, glm::vec2 out[4]) const;
    // The box around every drawn attachment in skeleton space; false when nothing is drawn.
    bool Bounds(glm::vec2& min, glm::vec2& max) const;

  private:
    std::shared_ptr<const SkeletonData> data_;
    const SkinData* skin_ = nullptr;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
};

// Local 2D transform as a 3x3 matrix: translate, rotate (degrees), scale.
glm::mat3 LocalMatrix2D(const glm::vec2& position, float degrees, const glm::vec2& scale);

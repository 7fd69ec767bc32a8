// The skeletal-animation module (platform/skeleton): rigs loaded from JSON (SkeletonData), their live
// pose (Skeleton), animations played on tracks (AnimationState), and the world and UI components that
// draw them (SkeletonAnimation, SkeletonGraphic).
//
// A rig file (assets/Skeletons/...json) in skeleton units (design pixels by convention, y up):
//   { "pixelsPerUnit": 100,
//     "bones": [ { "name": "root" }, { "name": "head", "parent": "root", "position": [0, 120] } ],
//     "slots": [ { "name": "body", "bone": "root", "attachment": "body", "color": "#FFFFFF" },
//                { "name": "hat", "bone": "head", "drawOrder": 5 } ],
//     "attachments": { "body": { "sprite": "Sprites/Test/blob_body.svg", "offset": [0, 60],
//                                "rotation": 0, "scale": [1, 1], "size": [160, 160] } },
//     "skins": { "default": { "body": "body" }, "skin-red": { "body": "body-red" }, "skin-none": {} },
//     "animations": { "idle": { "duration": 1.0,
//         "slots": { "body": { "position": [ [0, [0, 0]], [0.5, [0, 8]], [1, [0, 0]] ],
//                              "attachment": [ { "time": 0.9, "value": null } ] } },
//         "bones": { "head": { "rotation": [ [0, 0], [0.5, 10], [1, 0] ] } } } } }
// Bones are optional; slots are drawn in list order unless "drawOrder" says otherwise (stable).
// Slot and bone keys: position, rotation (degrees), scale ([x, y] or one number), linear between keys;
// slot colour (colour or alpha keys) multiplies the setup colour; attachment keys switch at their
// time. A key is [time, value] or { "time": t, "value": v }. Keyed transform values replace the
// setup value; an animation's duration is "duration" or else its last key.
// Attachments are named once for the whole rig; a skin maps slots to attachment names (null: none).
#pragma once

#include <nlohmann/json.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/content/LoadContext.h"
#include "platform/skeleton/Animation.h"

class Sprite;

struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;
    glm::vec2 position{0.0f};
    float rotation = 0.0f;  // degrees, counter-clockwise
    glm::vec2 scale{1.0f};
};

struct SlotData {
    std::string name;
    int index = 0;
    int bone = -1;  // none: the skeleton's origin
    int drawOrder = 0;
    int attachment = -1;  // setup attachment when no skin names one
    glm::vec4 color{1.0f};
    glm::vec2 position{0.0f};
    float rotation = 0.0f;
    glm::vec2 scale{1.0f};
};

struct AttachmentData {
    std::string name;
    std::string spritePath;
    std::shared_ptr<Sprite> sprite;  // none when the picture could not be had: draws nothing
    glm::vec2 offset{0.0f};
    float rotation = 0.0f;
    glm::vec2 scale{1.0f};
    glm::vec2 size{0.0f};  // skeleton units; zero: the sprite's natural pixel size
    glm::vec4 color{1.0f};
};

struct SkinData {
    std::string name;
    // Slot index -> attachment index (-1: this skin shows nothing in that slot).
    std::vector<std::pair<int, int>> entries;
    // False when the skin does not name the slot at all.
    bool Lookup(int slot, int& attachment) const;
};

class SkeletonData {
  public:
    // Reads a rig; errors name `path` and are logged. Bad parts are left out, the rest loads.
    static std::shared_ptr<SkeletonData> FromJson(const std::string& path, const Json& json);
    // Through the asset cache ("Skeletons/Test/blob", with or without ".json").
    static std::shared_ptr<SkeletonData> Load(const std::string& path);

    const std::string& AssetPath() const { return path_; }
    float pixelsPerUnit = 100.0f;

    const std::vector<BoneData>& Bones() const { return bones_; }
    const std::vector<SlotData>& Slots() const { return slots_; }
    const std::vector<AttachmentData>& Attachments() const { return attachments_; }
    const std::vector<SkinData>& Skins() const { return skins_; }
    const std::vector<Animation>& Animations() const { return animations_; }
    // Slot indices back to front.
    const std::vector<int>& DrawOrder() const { return drawOrder_; }

    // None when absent (no error: callers decide what to say).
    const BoneData* FindBone(std::string_view name) const;
    const SlotData* FindSlot(std::string_view name) const;
    const AttachmentData* FindAttachment(std::string_view name) const;
    const SkinData* FindSkin(std::string_view name) const;
    const SkinData* DefaultSkin() const { return FindSkin("default"); }
    const Animation* FindAnimation(std::string_view name) const;
    int AttachmentIndex(std::string_view name) const;

  private:
    friend class SkeletonJson;
    std::string path_;
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::vector<AttachmentData> attachments_;
    std::vector<SkinData> skins_;
    std::vector<Animation> animations_;
    std::vector<int> drawOrder_;
};

/*
 * Loads rigs and answers lookups by name in them. Load goes through the asset cache, whose
 * registered loader reads the JSON and hands it to FromJson. The finders share one linear search
 * and return pointers into the rig's own lists.
 */
#include "platform/skeleton/SkeletonData.h"

#include "platform/content/Assets.h"
#include "platform/content/Resources.h"
#include "platform/skeleton/SkeletonJson.h"

// A stored -1 still returns true, which separates "shows nothing" from "not named". On false,
// attachment is left as it was.
bool SkinData::Lookup(int slot, int& attachment) const {
    for (const auto& [s, a] : entries)
        if (s == slot) {
            attachment = a;
            return true;
        }
    return false;
}

namespace {

// Takes the first exact match; the pointer holds only while the list is not changed.
template <typename T>
const T* FindByName(const std::vector<T>& items, std::string_view name) {
    for (const T& item : items)
        if (item.name == name) return &item;
    return nullptr;
}

std::shared_ptr<SkeletonData> LoadFromAssets(const std::string& path) {
    auto json = Resources::LoadJson(path, FileRead::kRigBytes);  // logs a missing or malformed file
    if (!json) return nullptr;
    return SkeletonData::FromJson(path, *json);
}

// Exists for its initialiser, which registers the loader during static initialisation.
[[maybe_unused]] const bool registered = [] {
    Assets::RegisterLoader<SkeletonData>(LoadFromAssets);
    return true;
}();

}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::FromJson(const std::string& path, const Json& json) {
    return SkeletonJson::Read(path, json);
}

std::shared_ptr<SkeletonData> SkeletonData::Load(const std::string& path) {
    return Assets::Load<SkeletonData>(path);
}

const BoneData* SkeletonData::FindBone(std::string_view name) const {
    return FindByName(bones_, name);
}
const SlotData* SkeletonData::FindSlot(std::string_view name) const {
    return FindByName(slots_, name);
}
const AttachmentData* SkeletonData::FindAttachment(std::string_view name) const {
    return FindByName(attachments_, name);
}
const SkinData* SkeletonData::FindSkin(std::string_view name) const {
    return FindByName(skins_, name);
}
const Animation* SkeletonData::FindAnimation(std::string_view name) const {
    return FindByName(animations_, name);
}

int SkeletonData::AttachmentIndex(std::string_view name) const {
    const AttachmentData* a = FindAttachment(name);
    // The pointer leads into attachments_ itself, so subtracting the start gives the index: the
    // third element yields 2.
    return a ? int(a - attachments_.data()) : -1;
}

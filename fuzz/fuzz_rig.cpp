// Rig files from arbitrary bytes: the reader logs what it leaves out, and whatever it keeps can be
// posed: every skin put on, every animation played, applied and the bones placed.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonJson.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const nlohmann::json json = nlohmann::json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    std::shared_ptr<SkeletonData> rig = SkeletonJson::Read("Skeletons/Fuzz.json", json);
    if (!rig) return 0;
    Skeleton skeleton(rig);
    for (const SkinData& skin : rig->Skins()) skeleton.SetSkin(skin.name);
    skeleton.SetSkin("no such skin");
    AnimationState state(rig);
    for (const Animation& a : rig->Animations()) {
        state.SetAnimation(0, a.name, true);
        state.AddAnimation(1, a.name, false, 0.1f);
        for (float step : {0.0f, 0.25f, 1e6f}) {
            state.Update(step);
            state.Apply(skeleton);
            skeleton.UpdateWorldTransform();
        }
    }
    return 0;
}

// One animation switch of a skeleton, edited in content as a nested object:
//   { "animToChange": "@Cat#SkeletonAnimation", "animName": "jump", "loop": false }
#pragma once

#include <string>

#include "platform/content/FieldTraits.h"
#include "platform/content/RecordBuilder.h"
#include "platform/scene/Ref.h"
#include "platform/skeleton/SkeletonAnimation.h"

struct ChangeAnim {
    Ref<SkeletonAnimation> animToChange;
    std::string animName;
    bool loop = false;

    // Sets animName on track 0 of animToChange; a missing skeleton or rig is logged and skipped.
    void Change() const;

    static void Describe(RecordBuilder<ChangeAnim>& b) {
        b.Field("animToChange", &ChangeAnim::animToChange)
            .Field("animName", &ChangeAnim::animName)
            .Field("loop", &ChangeAnim::loop);
    }
};

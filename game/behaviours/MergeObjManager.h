// Counts merges that content reports (pieces joined, parts fitted) and fires mergeCompleted at the
// moment the count reaches numberOfMerges.
#pragma once

#include <cstdint>

#include "platform/content/ContentEvent.h"
#include "platform/scene/Component.h"

template <typename T>
class TypeBuilder;

class MergeObjManager : public Component {
  public:
    int32_t numberOfMerges = 0;
    int32_t counter = 0;
    ContentEvent mergeCompleted;

    static void Describe(TypeBuilder<MergeObjManager>& t);

    void Merge();
    void Detach();
    void ResetMerge();
};

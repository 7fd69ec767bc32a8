/*
 * Lists the fields of PoseHandle for content, where ItemInGame is a whole type.
 */
#include "game/PoseHandle.h"

#include "game/ItemInGame.h"
#include "platform/content/FieldTraits.h"

void PoseHandle::Describe(RecordBuilder<PoseHandle>& b) {
    b.Field("item", &PoseHandle::item).Field("pose", &PoseHandle::pose);
}

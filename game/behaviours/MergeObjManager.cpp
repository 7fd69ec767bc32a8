/*
 * Keeps a running count that content raises, lowers or clears, and fires an event from Merge
 * alone.
 */
#include "game/behaviours/MergeObjManager.h"

#include "platform/content/TypeRegistry.h"

void MergeObjManager::Describe(TypeBuilder<MergeObjManager>& t) {
    t.Field("numberOfMerges", &MergeObjManager::numberOfMerges)
        .Field("counter", &MergeObjManager::counter)
        .Field("mergeCompleted", &MergeObjManager::mergeCompleted);
    t.Method("Merge", &MergeObjManager::Merge)
        .Method("Detach", &MergeObjManager::Detach)
        .Method("ResetMerge", &MergeObjManager::ResetMerge);
}
SLOTFIT_COMPONENT(MergeObjManager);

void MergeObjManager::Merge() {
    ++counter;
    // Tests for equality: with numberOfMerges 3 the third merge fires and a fourth doesn't, but a
    // Detach and Merge at 3 fire again.
    if (counter == numberOfMerges) mergeCompleted.Invoke();
}

void MergeObjManager::Detach() {
    --counter;
}

void MergeObjManager::ResetMerge() {
    counter = 0;
}

#include "game/behaviours/DoActions.h"

#include <memory>

#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

void DoActions::Describe(TypeBuilder<DoActions>& t) {
    DescribeBase(t);
    t.Field("actions", &DoActions::actions);
    t.Method("DoListActions", &DoActions::DoListActions);
}
SLOTFIT_COMPONENT(DoActions);

void DoActions::DoListActions() {
    if (isActing) return;
    run_ = StartRoutine(RunList());
}

Routine DoActions::RunList() {
    isActing = true;
    beforeDoListActions.Invoke();
    for (size_t i = 0; i < actions.size(); ++i) {
        // Shared, so an action ending after this routine stopped writes nowhere dangerous.
        auto finished = std::make_shared<bool>(false);
        DoAction(actions[i], [finished] { *finished = true; });
        // Built outside the co_await: GCC 12 mishandles this capturing temporary inside it (crash).
        WaitUntil untilFinished{[finished] { return *finished; }};
        co_await std::move(untilFinished);
    }
    isActing = false;
    co_await NextFrame();
    actionsCompleted.Invoke();
}

void DoActions::OnDisable() {
    // Deactivation stops the run; without this the list could never start again. (Disabling the
    // component alone leaves the run going.)
    if (isActing && !sceneObject()->ActiveInHierarchy()) {
        isActing = false;
        Log::Warningf("DoActions on {}: the run stopped with its object", sceneObject()->Path());
    }
}

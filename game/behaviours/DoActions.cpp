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
    isActing = true;
    const uint64_t run = ++run_;
    beforeDoListActions.Invoke();
    RunFrom(0, run);
}

void DoActions::RunFrom(size_t next, uint64_t run) {
    // The next action starts when the one before it reports, in that same frame: a report that comes
    // during DoAction itself is taken up here, after DoAction has finished, rather than inside it.
    for (; run == run_ && isActing; ++next) {
        if (next >= actions.size()) {
            isActing = false;
            StartRoutine(ReportNextFrame());
            return;
        }
        struct Step {
            bool inside = true;
            bool reported = false;
        };
        auto step = std::make_shared<Step>();
        Ref<DoActions> self(this);
        DoAction(actions[next], [self, step, next, run] {
            step->reported = true;
            if (step->inside) return;
            // Ref: a tween may report after this list is gone.
            if (DoActions* list = self.Get()) list->RunFrom(next + 1, run);
        });
        step->inside = false;
        if (!step->reported) return;
    }
}

Routine DoActions::ReportNextFrame() {
    co_await NextFrame();
    actionsCompleted.Invoke();
}

void DoActions::OnDisable() {
    // Deactivation stops the run; without this the list could never start again. (Disabling the
    // component alone leaves the run going.)
    if (isActing && !sceneObject()->ActiveInHierarchy()) {
        isActing = false;
        ++run_;  // reports still coming from this run's tweens go nowhere
        Log::Warningf("DoActions on {}: the run stopped with its object", sceneObject()->Path());
    }
}

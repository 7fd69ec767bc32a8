// An ordered list of scripted actions run one after the other, each starting when the one before it
// reports its end; content events (a button, beforeShowWin, another list's end) start it:
//   "beforeShowWin": [ { "target": "@Props/Door#DoActions", "method": "DoListActions" } ]
#pragma once

#include <cstdint>
#include <vector>

#include "game/behaviours/InteractableObj.h"

class DoActions : public InteractableObj {
  public:
    std::vector<InteractAction> actions;

    static void Describe(TypeBuilder<DoActions>& t);

    // Fires beforeDoListActions, runs the list, and one frame after its last action fires
    // actionsCompleted. Ignored while a run is in progress.
    void DoListActions();

    void OnDisable() override;

  private:
    // Runs the list from action `next` on, as long as `run` is the list's current run.
    void RunFrom(size_t next, uint64_t run);
    Routine ReportNextFrame();
    uint64_t run_ = 0;  // counts runs, so a stopped run's late reports are ignored
};

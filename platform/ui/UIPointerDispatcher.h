// Sends the pointer to the UI each frame (the engine's input phase): syncs every rectangle, then
// turns the pointer state into down, up, click and drag events on the front-most hit and its
// ancestors (PointerEvents.h). A drag begins once the pointer has moved dragThreshold screen units
// from the press; a drag cancels the click.
#pragma once

#include "platform/scene/Engine.h"
#include "platform/ui/PointerEvents.h"

class UIPointerDispatcher : public EngineSystem {
  public:
    float dragThreshold = 20.0f;

    void OnInput() override;
    void OnSceneCleared() override;

    // Processes one pointer state now (what OnInput does with Pointer::State()).
    void Process(const glm::vec2& position, bool down, bool held, bool up);
    const PointerEvent& Current() const { return event_; }

    // The engine's dispatcher, added when absent (after the engine's InputSystem, which it adds too).
    static UIPointerDispatcher& Install(Engine& engine);

  private:
    PointerEvent event_;
    Ref<SceneObject> downHit_;  // the front-most hit when the pointer went down
    bool pressing_ = false;
    glm::vec2 lastPosition_{0.0f};
};

// Nested scrolling: a list inside a page view (or the other way round) takes only the drags along
// its own axis and hands the others to the nearest scrolling ancestor, which then gets the whole drag.
#pragma once

#include <cmath>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/PointerEvents.h"

class ListViewDragRouting {
  public:
    // At the start of a drag: whether it runs along the other axis, and if so whom to hand it to.
    bool Begin(Component& self, PointerEvent& e, bool vertical) {
        target_.Reset();
        const glm::vec2 d = e.position - e.pressPosition;
        const bool along = vertical ? std::abs(d.y) >= std::abs(d.x) : std::abs(d.x) >= std::abs(d.y);
        if (along) return false;
        for (SceneObject* o = self.sceneObject()->Parent(); o; o = o->Parent())
            for (const auto& c : o->Components())
                if (dynamic_cast<BeginDragHandler*>(c.get()) && dynamic_cast<DragHandler*>(c.get()) &&
                    c->IsActiveAndEnabled()) {
                    target_ = c.get();
                    dynamic_cast<BeginDragHandler*>(c.get())->OnBeginDrag(e);
                    return true;
                }
        return false;
    }
    // True when the drag was handed on (and the event has been passed to its new owner).
    bool Drag(PointerEvent& e) {
        Component* c = target_.Get();
        if (auto* h = dynamic_cast<DragHandler*>(c)) h->OnDrag(e);
        return c != nullptr;
    }
    bool End(PointerEvent& e) {
        Component* c = target_.Get();
        target_.Reset();
        if (auto* h = dynamic_cast<EndDragHandler*>(c)) h->OnEndDrag(e);
        return c != nullptr;
    }
    bool Active() const { return bool(target_); }

  private:
    Ref<Component> target_;
};

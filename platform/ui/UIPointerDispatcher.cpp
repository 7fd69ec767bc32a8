/*
 * Turns one pointer state per frame into calls on UI components. OnInput lays out the canvases and
 * feeds Process, which picks the front-most hit, climbs to the nearest ancestor with a fitting
 * handler and calls it. The press fixes the click and drag targets in event_, and the later hold
 * and release steps use them until the pointer goes up. Those steps fetch the targets again each
 * time, because handlers may destroy objects in between.
 */
#include "platform/ui/UIPointerDispatcher.h"

#include <memory>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/input/Pointer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIRaycaster.h"
#include "platform/ui/UIRenderer.h"

namespace {

template <typename I>
bool HasHandler(SceneObject* o) {
    for (const auto& c : o->Components())
        if (dynamic_cast<I*>(c.get()) && c->IsActiveAndEnabled()) return true;
    return false;
}

// The object itself or its nearest ancestor with an enabled handler of kind I.
template <typename I>
SceneObject* HandlerObject(SceneObject* o) {
    for (; o; o = o->Parent())
        if (HasHandler<I>(o)) return o;
    return nullptr;
}

// Calls every enabled handler of kind I on `o`; a handler may destroy anything, the object included.
template <typename I, typename F>
void Send(SceneObject* o, const char* hook, F call) {
    if (!o) return;
    std::vector<Ref<Component>> handlers;
    for (const auto& c : o->Components())
        if (dynamic_cast<I*>(c.get()) && c->IsActiveAndEnabled()) handlers.emplace_back(c.get());
    // The list is gathered before the first call because a handler may change the object's
    // components; each entry is checked again, since an earlier handler may have destroyed or
    // disabled it.
    for (const Ref<Component>& r : handlers) {
        Component* c = r.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        I* handler = dynamic_cast<I*>(c);
        Engine::Current()->InvokeGuarded(c, hook, [&] { call(*handler); });
    }
}

SceneObject* FrontMost(const glm::vec2& p) {
    const auto hits = UIRaycaster::RaycastAll(p);
    return hits.empty() ? nullptr : hits.front().object;
}

}  // namespace

UIPointerDispatcher& UIPointerDispatcher::Install(Engine& engine) {
    if (auto* d = engine.GetSystem<UIPointerDispatcher>()) return *d;
    // After the input phase that makes this frame's pointer state.
    InputSystem::Ensure(engine);
    return engine.AddSystem<UIPointerDispatcher>();
}

void UIPointerDispatcher::OnInput() {
    if (Engine* e = Engine::Current()) UIRenderer::SyncAll(e->GetScene());
    const PointerState& s = Pointer::State();
    Process(s.position, s.down, s.held, s.up);
}

void UIPointerDispatcher::OnSceneCleared() {
    // A press does not outlive its scene: the remaining hold and release of that press are ignored
    // until the next down.
    event_ = PointerEvent{};
    downHit_.Reset();
    pressing_ = false;
}

void UIPointerDispatcher::Process(const glm::vec2& position, bool down, bool held, bool up) {
    if (!Engine::Current()) return;
    event_.delta = position - lastPosition_;
    event_.position = position;
    lastPosition_ = position;

    if (down) {
        SceneObject* hit = FrontMost(position);
        event_ = PointerEvent{};
        event_.position = event_.pressPosition = position;
        event_.pointerEnter = hit;
        event_.eligibleForClick = true;
        downHit_ = hit;
        pressing_ = true;
        SceneObject* downObject = HandlerObject<PointerDownHandler>(hit);
        SceneObject* clickObject = HandlerObject<PointerClickHandler>(hit);
        // The click handler's object wins over the down handler's, since the release compares
        // against it.
        event_.pointerPress = clickObject ? clickObject : downObject;
        event_.pointerDrag = HandlerObject<DragHandler>(hit);
        Send<PointerDownHandler>(downObject, "OnPointerDown",
                                 [this](PointerDownHandler& h) { h.OnPointerDown(event_); });
    }

    if (pressing_ && (held || up)) {
        SceneObject* drag = event_.pointerDrag.Get();
        // With the default threshold of 20, a move from (100, 100) to (112, 116) has length
        // exactly 20 and starts the drag.
        if (drag && !event_.dragging && glm::length(position - event_.pressPosition) >= dragThreshold) {
            event_.dragging = true;
            event_.eligibleForClick = false;
            Send<BeginDragHandler>(drag, "OnBeginDrag",
                                   [this](BeginDragHandler& h) { h.OnBeginDrag(event_); });
        }
        // Fetched again because OnBeginDrag may have destroyed the object; a pointer that rests
        // sends no OnDrag.
        if (event_.dragging && (drag = event_.pointerDrag.Get()) && event_.delta != glm::vec2(0.0f))
            Send<DragHandler>(drag, "OnDrag", [this](DragHandler& h) { h.OnDrag(event_); });
    }

    if (up && pressing_) {
        pressing_ = false;
        SceneObject* hit = FrontMost(position);
        event_.pointerEnter = hit;
        // The up event goes to where the press began, even when the pointer is released elsewhere.
        if (SceneObject* pressHit = downHit_.Get())
            Send<PointerUpHandler>(HandlerObject<PointerUpHandler>(pressHit), "OnPointerUp",
                                   [this](PointerUpHandler& h) { h.OnPointerUp(event_); });
        SceneObject* press = event_.pointerPress.Get();
        // Handler objects are compared, not hits: pressing a button's label and releasing on its
        // icon still clicks, while releasing on another button does not.
        if (event_.eligibleForClick && press && HandlerObject<PointerClickHandler>(hit) == press)
            Send<PointerClickHandler>(press, "OnPointerClick",
                                      [this](PointerClickHandler& h) { h.OnPointerClick(event_); });
        if (event_.dragging)
            if (SceneObject* drag = event_.pointerDrag.Get())
                Send<EndDragHandler>(drag, "OnEndDrag", [this](EndDragHandler& h) { h.OnEndDrag(event_); });
        event_.dragging = false;
        downHit_.Reset();
    }
}

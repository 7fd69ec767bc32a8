/*
 * Runs each frame as a fixed sequence in Step: time, input, physics, Starts, Update, routines,
 * animation, LateUpdate, destroys, end of frame and, when drawing is on, drawing. Components enter
 * through OnComponentAdded, are woken there, in EndConstruction or in Activate, and wait in
 * pendingStart_ for RunStarts. Hooks may create, switch or destroy things, so loops hold life
 * tokens or fixed lengths, removed components leave null holes, and freeing waits for
 * FlushDestroys. Scene revisions tell RunFrameHook when its cached list of due components is out
 * of date.
 */
#include "platform/scene/Engine.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/log/Log.h"
#include "platform/scene/MainThread.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"

// Makes an engine the current one for its frame, then restores the one before.
class Engine::CurrentScope {
  public:
    explicit CurrentScope(Engine* e) : saved_(current_) { SetCurrent(e); }
    ~CurrentScope() { SetCurrent(saved_); }

  private:
    Engine* saved_;
};

// Moves four globals together: the current engine, its run state, its time state and the main
// thread. Changing one alone would let code mix two engines' values; a null engine leaves the
// fallback run in charge.
void Engine::SetCurrent(Engine* e) {
    current_ = e;
    RunState::SetCurrent(e ? &e->run_ : nullptr);
    time_detail::current = e ? e->time_ : nullptr;
    MainThread::Set(e ? e->thread_ : std::thread::id());
}

Engine::Engine() {
    live_.push_back(this);
    SetCurrent(this);
}

Engine::~Engine() {
    // The scene's objects are destroyed under this engine's state, whichever engine is current.
    live_.erase(std::find(live_.begin(), live_.end(), this));
    // If another engine is current it stays so; otherwise the newest one left takes over. With A
    // then B alive, destroying a current B makes A current.
    Engine* after = current_ != this ? current_ : live_.empty() ? nullptr : live_.back();
    SetCurrent(this);
    clearing_ = true;
    scene_.Clear();
    for (auto& s : systems_) s->OnSceneCleared();
    systems_.clear();
    routines_.Clear();
    SetCurrent(after);
}

// A hook that throws is logged and counts as done, so one failing component does not stop the
// frame for the rest. The component must still exist after a throw, since the log reads its name
// and path.
void Engine::Invoke(Component* c, const char* hook, void (Component::*fn)()) {
    try {
        (c->*fn)();
    } catch (const std::exception& e) {
        Log::Errorf("Exception in {}.{} on {}: {}", c->TypeName(), hook, c->sceneObject()->Path(), e.what());
    } catch (...) {
        Log::Errorf("Exception in {}.{} on {}", c->TypeName(), hook, c->sceneObject()->Path());
    }
}

void Engine::InvokeGuarded(Component* c, const char* hook, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Errorf("Exception in {}.{} on {}: {}", c->TypeName(), hook, c->sceneObject()->Path(), e.what());
    } catch (...) {
        Log::Errorf("Exception in {}.{} on {}", c->TypeName(), hook, c->sceneObject()->Path());
    }
}

void Engine::OnComponentAdded(Component* c) {
    SLOTFIT_CHECK_MAIN_THREAD();
    pendingStart_.push_back(c);
    startsDue_ = true;
    if (Constructing()) {
        pendingConstruction_.push_back(c);
        return;
    }
    if (c->owner_->ActiveInHierarchy()) {
        c->awakened_ = true;
        Invoke(c, "Awake", &Component::Awake);
        CallEnable(c);
    }
}

void Engine::EndConstruction() {
    // Nested constructions share one list, and just the outermost end wakes it, so an Awake finds
    // the whole structure built.
    if (--constructionDepth_ > 0) return;
    std::vector<Component*> made;
    made.swap(pendingConstruction_);
    std::vector<std::shared_ptr<LifeToken>> tokens;
    tokens.reserve(made.size());
    // Tokens outlive their components, so alive can be read even if an Awake has had a later one
    // freed.
    for (Component* c : made) tokens.push_back(c->Token());
    for (size_t i = 0; i < made.size(); ++i) {
        Component* c = made[i];
        // A component can be listed twice, by OnComponentAdded and again by Activate; awakened_
        // stops a second Awake.
        if (!tokens[i]->alive || c->destroyRequested_ || c->awakened_) continue;
        if (!c->owner_->ActiveInHierarchy()) continue;  // wakes at its first activation
        c->awakened_ = true;
        Invoke(c, "Awake", &Component::Awake);
        CallEnable(c);
    }
}

void Engine::CallEnable(Component* c) {
    startsDue_ = true;  // an enable or activation may let a waiting Start run
    if (!c->awakened_ || !c->enabled_ || c->onEnableCalled_ || c->destroyRequested_) return;
    if (!c->owner_->ActiveInHierarchy()) return;
    // Set before the hook, so an OnEnable that disables its own component gets its OnDisable at
    // once, and a nested call cannot run OnEnable twice.
    c->onEnableCalled_ = true;
    Invoke(c, "OnEnable", &Component::OnEnable);
}

void Engine::CallDisable(Component* c) {
    // OnDisable pairs with an earlier OnEnable; a component never enabled gets none.
    if (!c->onEnableCalled_) return;
    c->onEnableCalled_ = false;
    Invoke(c, "OnDisable", &Component::OnDisable);
}

void Engine::Activate(const std::vector<SceneObject*>& objects) {
    SLOTFIT_CHECK_MAIN_THREAD();
    std::vector<std::shared_ptr<LifeToken>> tokens;
    for (SceneObject* o : objects) tokens.push_back(o->Token());
    for (size_t i = 0; i < objects.size(); ++i) {
        SceneObject* o = objects[i];
        if (!tokens[i]->alive || !o->ActiveInHierarchy()) continue;
        for (size_t k = 0; k < o->components_.size(); ++k) {
            Component* c = o->components_[k].get();
            if (c->destroyRequested_) continue;
            if (!c->awakened_) {
                if (Constructing()) {
                    pendingConstruction_.push_back(c);
                    continue;
                }
                c->awakened_ = true;
                Invoke(c, "Awake", &Component::Awake);
            }
            CallEnable(c);
            if (!o->ActiveInHierarchy()) break;  // a hook turned it off again
        }
    }
}

void Engine::Deactivate(const std::vector<SceneObject*>& objects) {
    SLOTFIT_CHECK_MAIN_THREAD();
    std::vector<std::shared_ptr<LifeToken>> tokens;
    for (SceneObject* o : objects) tokens.push_back(o->Token());
    for (size_t i = 0; i < objects.size(); ++i) {
        SceneObject* o = objects[i];
        // An earlier OnDisable may have switched this object on again; it then keeps its routines.
        if (!tokens[i]->alive || o->ActiveInHierarchy()) continue;
        for (size_t k = 0; k < o->components_.size(); ++k) {
            Component* c = o->components_[k].get();
            routines_.StopAll(c);
            CallDisable(c);
        }
    }
}

void Engine::RequestDestroy(SceneObject* object) {
    SLOTFIT_CHECK_MAIN_THREAD();
    if (!object || object->destroyRequested_) return;
    object->destroyRequested_ = true;
    scene_.Changed();
    pendingDestroy_.push_back(object);
    pendingDestroyTokens_.push_back(object->Token());
}

void Engine::RequestDestroy(Component* component) {
    SLOTFIT_CHECK_MAIN_THREAD();
    if (!component || component->destroyRequested_) return;
    pendingDestroy_.push_back(component);
    pendingDestroyTokens_.push_back(component->Token());
}

void Engine::FlushDestroys() {
    // OnDisable and OnDestroy may request more destroys, so batches are taken until none is left.
    while (!pendingDestroy_.empty()) {
        std::vector<Object*> batch;
        std::vector<std::shared_ptr<LifeToken>> tokens;
        batch.swap(pendingDestroy_);
        tokens.swap(pendingDestroyTokens_);
        for (size_t i = 0; i < batch.size(); ++i) {
            // With a parent and then its child requested, destroying the parent frees the child,
            // whose dead token skips it here.
            if (!tokens[i]->alive) continue;
            if (auto* o = dynamic_cast<SceneObject*>(batch[i]))
                DestroyNow(o);
            else if (auto* c = dynamic_cast<Component*>(batch[i]))
                DestroyComponentNow(c, false);
        }
    }
    if (scene_.componentsHaveHoles_) {
        auto& list = scene_.components_;
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
        // Places shift when the holes close: removing place 1 of three moves the last from 2 to 1,
        // and DestroyComponentNow finds components by this index.
        for (size_t i = 0; i < list.size(); ++i) list[i]->registryIndex_ = i;
        scene_.componentsHaveHoles_ = false;
        pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), nullptr),
                            pendingStart_.end());
    }
}

void Engine::DestroyComponentNow(Component* c, bool objectGoing) {
    // Set first so that CallEnable refuses the component if a hook tries to enable it again.
    c->destroyRequested_ = true;
    scene_.Changed();
    routines_.StopAll(c);
    CallDisable(c);
    if (c->awakened_) Invoke(c, "OnDestroy", &Component::OnDestroy);
    auto& list = scene_.components_;
    if (c->registryIndex_ < list.size() && list[c->registryIndex_] == c) {
        // A hole rather than an erase keeps the other components at the places their
        // registryIndex_ names until FlushDestroys closes it.
        list[c->registryIndex_] = nullptr;
        scene_.componentsHaveHoles_ = true;
    }
    std::replace(pendingStart_.begin(), pendingStart_.end(), c, static_cast<Component*>(nullptr));
    std::replace(pendingConstruction_.begin(), pendingConstruction_.end(), c,
                 static_cast<Component*>(nullptr));
    // When the whole object goes, its list keeps ownership, so DestroyNow can go on indexing it.
    if (!objectGoing) {
        auto& comps = c->owner_->components_;
        auto it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
        if (it != comps.end()) comps.erase(it);  // frees it
        scene_.Changed();
    }
}

void Engine::DestroyNow(SceneObject* object) {
    // Everything below goes too: first the disables of what was active, then the destroys.
    std::vector<SceneObject*> subtree;
    std::vector<SceneObject*> stack{object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        subtree.push_back(o);
        o->destroyRequested_ = true;
        scene_.Changed();
        // Pushed in reverse so the first child is popped first: a root with children A and B gives
        // root, A, B.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
    auto token = object->Token();
    for (SceneObject* o : subtree)
        for (size_t k = 0; k < o->components_.size(); ++k) {
            routines_.StopAll(o->components_[k].get());
            CallDisable(o->components_[k].get());
        }
    if (!token->alive) return;
    for (SceneObject* o : subtree)
        for (size_t k = 0; k < o->components_.size(); ++k) DestroyComponentNow(o->components_[k].get(), true);
    if (!token->alive) return;
    if (object->parent_) {
        auto& siblings = object->parent_->children_;
        auto it =
            std::find_if(siblings.begin(), siblings.end(), [object](auto& c) { return c.get() == object; });
        if (it != siblings.end()) siblings.erase(it);  // frees the subtree
    } else {
        scene_.DetachRoot(object);  // the returned owner frees it
    }
    scene_.Changed();
}

void Engine::RunStarts() {
    // The waiting ones (inactive or disabled) can only become due through an enable or activation.
    if (pendingStart_.empty() || !startsDue_) return;
    // Cleared before the Starts run, so a component added or enabled by one of them sets it again
    // for the next call.
    startsDue_ = false;
    std::vector<Component*> batch;
    batch.swap(pendingStart_);
    std::vector<Component*> later;
    for (size_t i = 0; i < batch.size(); ++i) {
        Component* c = batch[i];
        if (!c) continue;
        if (c->destroyRequested_ || c->started_) continue;
        if (!c->awakened_ || !c->enabled_ || !c->owner_->ActiveInHierarchy()) {
            later.push_back(c);
            continue;
        }
        c->started_ = true;
        scene_.Changed();  // it is now due for the frame hooks
        Invoke(c, "Start", &Component::Start);
        // A Start may destroy what follows; the destroy only marks it, so the pointers stay valid.
    }
    // Components created during these Starts were appended to pendingStart_; keep them after the waiting
    // ones.
    later.insert(later.end(), pendingStart_.begin(), pendingStart_.end());
    // If A waits and B's Start creates C, [A, B] becomes [A, C], and C can start next frame at the
    // earliest.
    pendingStart_.swap(later);
}

void Engine::RunFrameHook(const char* hook, void (Component::*fn)()) {
    auto& list = scene_.components_;
    const size_t n = list.size();  // what is created during the loop waits for the next frame
    auto isDue = [](const Component* c) {
        return c && c->started_ && c->enabled_ && !c->destroyRequested_ && c->owner_->activeInHierarchy_;
    };
    const uint64_t revision = scene_.Revision();
    // The cached list is good while the revision holds, so what alters isDue must also call
    // scene_.Changed, as SetEnabled and RunStarts do.
    if (due_.revision != revision) {
        due_.components.clear();
        due_.places.clear();
        for (size_t i = 0; i < n; ++i)
            if (isDue(list[i])) {
                due_.components.push_back(list[i]);
                due_.places.push_back(i);
            }
        due_.revision = revision;
    }
    size_t next = 0;  // the place in the scene's list after the last one called
    for (size_t k = 0; k < due_.components.size() && scene_.Revision() == revision; ++k) {
        Invoke(due_.components[k], hook, fn);
        next = due_.places[k] + 1;
    }
    // With places 0, 2 and 3 due, a hook at 0 that disables 2 leaves next at 1; the walk below
    // skips 2 and still calls 3.
    if (scene_.Revision() == revision) return;
    // A hook changed what is due: the rest of the frame walks the scene's list, checking each as it
    // comes.
    for (size_t i = next; i < n && i < list.size(); ++i)
        if (isDue(list[i])) Invoke(list[i], hook, fn);
}

void Engine::Step(double seconds) {
    // Comes before the thread check because it also makes this engine's thread the main one.
    CurrentScope scope(this);
    SLOTFIT_CHECK_MAIN_THREAD();
    // 1 time
    const float raw = float(seconds);
    TimeState& t = *time_;
    t.unscaledDeltaTime = raw;
    // Capped before scaling: a 0.5 s step with a maximum of 0.1 and a scale of 2 gives 0.2, while
    // unscaledTime gains the full 0.5.
    t.deltaTime = std::min(raw, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += raw;
    ++t.frameCount;
    Clock::OnFrame(seconds);

    // 2, 3 (indexed: a system added from inside a hook, say on a first tween, joins safely)
    for (size_t i = 0, n = systems_.size(); i < n; ++i) systems_[i]->OnInput();
    for (size_t i = 0, n = systems_.size(); i < n; ++i) systems_[i]->OnPhysics();
    // 4
    RunStarts();
    // 5: components created during this loop wait for the next frame
    RunFrameHook("Update", &Component::Update);
    // 6
    routines_.Tick();
    // 7
    for (size_t i = 0, n = systems_.size(); i < n; ++i) systems_[i]->OnAnimate();
    // 8
    RunFrameHook("LateUpdate", &Component::LateUpdate);
    // 9
    FlushDestroys();
    for (size_t i = 0, n = systems_.size(); i < n; ++i) systems_[i]->OnEndOfFrame();
    // 10
    if (drawing_)
        for (size_t i = 0, n = systems_.size(); i < n; ++i) systems_[i]->OnDraw();
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused == applicationPaused_) return;
    applicationPaused_ = paused;
    CurrentScope scope(this);
    auto& list = scene_.components_;
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // started_ is not asked for, so this notice may reach a component before its Start.
        if (!c || !c->awakened_ || !c->enabled_ || c->destroyRequested_ || !c->owner_->activeInHierarchy_)
            continue;
        InvokeGuarded(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
    }
}

int64_t Engine::Advance(double seconds) {
    // Not-a-number or negative steps nothing; the caller bounds the length.
    const double steps = seconds / fixedStep;
    // A part of a step is rounded, not carried over: at a fixedStep of 0.25, 0.6 s is 2.4 steps
    // and runs 2, while 0.1 s runs none. The 9e18 cap keeps even infinity within int64_t.
    const int64_t frames = steps >= 0.5 ? int64_t(std::llround(std::min(steps, 9e18))) : 0;
    for (int64_t i = 0; i < frames; ++i) Step(fixedStep);
    return frames;
}

// The static `Instance` of a controller or service. The slot belongs to the running engine, so each
// run starts empty and two engines keep their instances apart. A component claims it when it is
// created and releases it when it is destroyed; a second live claimant is refused with an error.
#pragma once

#include "platform/log/Log.h"
#include "platform/run/RunState.h"
#include "platform/scene/Ref.h"

template <typename T>
class InstanceSlot {
  public:
    T* Get() const { return State().live.Get(); }
    T* operator->() const { return Get(); }
    operator T*() const { return Get(); }

    // Makes `self` the instance; false, with an error naming `typeName`, when another one lives.
    bool Claim(T* self, const char* typeName) {
        Ref<T>& live = State().live;
        if (T* other = live.Get(); other && other != self) {
            Log::Errorf("A second {} was created while one is live; the first stays the instance", typeName);
            return false;
        }
        live = Ref<T>(self);
        State().quitting = false;  // a live instance again, say in a scene built anew
        return true;
    }
    // Empties the slot when `self` holds it.
    void Release(const T* self) {
        Ref<T>& live = State().live;
        if (live.Get() == self) live.Reset();
    }

    // For services made on demand: set once the live one went, so none is made again this run.
    bool Quitting() const { return State().quitting; }
    void SetQuitting() { State().quitting = true; }

  private:
    struct Slot {
        Ref<T> live;
        bool quitting = false;
    };
    static Slot& State() { return CurrentRun<Slot>(); }
};

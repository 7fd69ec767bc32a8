// One live instance per service class, created on demand and kept for the whole run.
// Derived classes that override Awake call Singleton<T>::Awake() first and stop when it returns
// false (a duplicate destroys its own object).
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <typeinfo>

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/InstanceSlot.h"

template <typename T>
class Singleton : public Component {
  public:
    // Returns a live instance without locking. Otherwise it adopts a T already in the scene, and
    // creates an object only when there is none. Callers must expect null while quitting or when
    // no engine is current.
    static T* Instance() {
        if (instance.Quitting()) {
            Log::Warning("[Singleton] Instance '" + FullName() +
                         "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        if (T* live = instance.Get()) return live;
        std::lock_guard lock(LockObject());
        // Checked again under the lock, since another thread may have filled the slot after the
        // first look.
        if (!instance) {
            Engine* engine = Engine::Current();
            if (!engine) return nullptr;
            T* found = engine->GetScene().template FindObjectOfType<T>();
            if (!found) {
                SceneObject* o = engine->GetScene().CreateObject(ShortName());
                found = o->template AddComponent<T>();
            }
            instance.Claim(found, ShortName().c_str());
            dontDestroyOnLoad = true;
        }
        return instance.Get();
    }

    static bool HasInstance() { return bool(instance); }

    void Awake() override { RegisterInstance(); }
    void OnDestroy() override {
        // A duplicate that goes while another instance holds the slot changes nothing. In the
        // other cases the slot is marked as quitting, and Instance returns null from then on.
        if (instance.Get() == static_cast<T*>(this) || !instance) instance.SetQuitting();
    }

  protected:
    // False when another instance lives: this one's object is then destroyed.
    bool RegisterInstance() {
        if (!instance.Claim(static_cast<T*>(this), ShortName().c_str())) {
            duplicate_ = true;
            Destroy(sceneObject());
            return false;
        }
        dontDestroyOnLoad = true;
        return true;
    }
    bool IsDuplicate() const { return duplicate_; }

    static inline bool dontDestroyOnLoad = false;

  private:
    static std::string FullName() {
        int status = 0;
        char* d = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        // The demangled name is a malloc buffer, so it is copied before the free; when demangling
        // fails the raw type name serves instead.
        std::string name = status == 0 && d ? d : typeid(T).name();
        std::free(d);
        return name;
    }
    static std::string ShortName() {
        const std::string full = FullName();
        const size_t colon = full.rfind("::");
        // Drops the namespace: "game::Shop" becomes "Shop", and a name without "::" stays whole.
        return colon == std::string::npos ? full : full.substr(colon + 2);
    }
    static std::mutex& LockObject() {
        // One mutex for each T, made on first use.
        static std::mutex m;
        return m;
    }

    static inline InstanceSlot<T> instance;
    bool duplicate_ = false;
};

// The application pause: who hears it, when, and that a throwing listener does not silence the rest.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace {

class PauseListener : public Component {
  public:
    // Borrowed from the fixture. Make sets it after AddComponent, and the hook uses it without a
    // null check, so it must be set before the first pause change.
    std::vector<std::string>* heard = nullptr;
    std::string tag;
    bool throws = false;
    void OnApplicationPause(bool paused) override {
        // Recorded before the throw, so a listener that breaks still shows up in the list.
        heard->push_back(tag + (paused ? ".paused" : ".resumed"));
        if (throws) throw std::runtime_error("listener broke");
    }
};

class ApplicationPauseTest : public ::testing::Test {
  protected:
    PauseListener* Make(const std::string& tag, SceneObject* parent = nullptr) {
        SceneObject* o = engine.GetScene().CreateObject(tag, parent);
        auto* l = o->AddComponent<PauseListener>();
        l->heard = &heard;
        l->tag = tag;
        return l;
    }
    Engine engine;
    // Declared after the engine and therefore destroyed before it, so no listener may write here
    // while the engine is being torn down.
    std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

TEST_F(ApplicationPauseTest, EveryAwakeEnabledActiveComponentHearsEachChangeOnceInCreationOrder) {
    Make("a");
    PauseListener* disabled = Make("disabled");
    disabled->SetEnabled(false);
    PauseListener* hiddenParent = Make("hiddenParent");
    // The child is active and enabled itself; only its parent's deactivation keeps it from
    // hearing.
    Make("hiddenChild", hiddenParent->sceneObject());
    hiddenParent->sceneObject()->SetActive(false);
    Make("b");  // not started yet: it hears too

    EXPECT_FALSE(engine.ApplicationPaused());
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(true);  // no change, nothing heard
    EXPECT_TRUE(engine.ApplicationPaused());
    EXPECT_EQ(heard, (Heard{"a.paused", "b.paused"}));
    // This frame gives the components their start, so the resume checks started listeners where
    // the pause checked unstarted ones.
    engine.RunFrames(1);
    engine.SetApplicationPaused(false);
    EXPECT_EQ(heard, (Heard{"a.paused", "b.paused", "a.resumed", "b.resumed"}));
    EXPECT_FALSE(engine.ApplicationPaused());
}

TEST_F(ApplicationPauseTest, AThrowingListenerIsLoggedAndTheOthersStillHear) {
    LogCapture log;
    Make("first")->throws = true;
    Make("second");
    engine.SetApplicationPaused(true);
    EXPECT_EQ(heard, (Heard{"first.paused", "second.paused"}));
    EXPECT_EQ(log.Count("Exception in"), 1);
    // The entry names the hook and the object, so the broken listener can be found.
    EXPECT_EQ(log.Count("OnApplicationPause on first"), 1);
}

}  // namespace

// The base of the scene tests: a settings store of its own in a fresh temporary folder, made the
// current store, and a headless engine on the fixed step. Members go in that order, so the engine and
// its scene are gone before the store closes.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/content/Template.h"
#include "platform/input/Pointer.h"
#include "platform/scene/Engine.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Time.h"
#include "tests/support/TempFolder.h"

class SceneTest : public ::testing::Test {
  protected:
    SceneTest() {
        storeOpened = store.Open(dir.Path());
        store.MakeCurrent();
    }
    ~SceneTest() override { SettingsStore::ClearCurrent(); }
    void SetUp() override { ASSERT_TRUE(storeOpened) << "the test's settings store did not open"; }

    // Steps frames until `done` holds; the seconds of game time that took, or -1.
    double SecondsUntil(const std::function<bool()>& done, double limit = 10.0) {
        const double start = Time::time;
        while (Time::time - start < limit) {
            if (done()) return Time::time - start;
            engine.Step(engine.fixedStep);
        }
        return done() ? Time::time - start : -1.0;
    }
    // An object tree from template text, expected to load without errors.
    SceneObject* Make(const std::string& json, const char* name = "Test/Tree") {
        auto t = Template::Parse(name, json);
        int errors = -1;
        SceneObject* o = t ? t->Instantiate(nullptr, &errors) : nullptr;
        EXPECT_EQ(errors, 0);
        return o;
    }
    // A tap as a player makes it: down for a frame, then up for a frame.
    void Tap(float x, float y) {
        Pointer::Press(x, y);
        engine.RunFrames(1);
        Pointer::Release(x, y);
        engine.RunFrames(1);
    }

    TempFolder dir;
    SettingsStore store;
    bool storeOpened = false;
    Engine engine;
};

// A headless engine on the fixed step and a helper that builds an object tree from template JSON, for
// the scene behaviour tests.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "platform/content/Template.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

class BehaviourScene : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        engine.RunFrames(1);  // a frame has run: frame time is one fixed step
    }
    void TearDown() override { Log::SetEcho(true); }

    SceneObject* Make(const std::string& json) {
        auto t = Template::Parse("Test/Behaviour", json);
        int errors = -1;
        SceneObject* o = t ? t->Instantiate(nullptr, &errors) : nullptr;
        EXPECT_EQ(errors, 0) << json;
        return o;
    }
    template <typename T>
    T* Get(SceneObject* root, const char* path = "") {
        SceneObject* o = *path ? root->FindChild(path) : root;
        return o ? o->GetComponent<T>() : nullptr;
    }
    void Frame() { engine.RunFrames(1); }
    void Advance(double seconds) { engine.Advance(seconds); }

    Engine engine;
};

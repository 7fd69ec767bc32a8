/*
 * Checks how a component class gets its one shared instance: an instance placed in the scene is
 * found, a missing one is created on demand, a duplicate removes its own object, and a destroyed
 * one is not made again. Each test has its own engine, and a step lets pending destruction take
 * effect.
 */
#include <gtest/gtest.h>

#include "core/Singleton.h"

namespace TALVORN {
class PlacedService : public Singleton<PlacedService> {};
class LazyService : public Singleton<LazyService> {};
}  // namespace TALVORN

namespace {

using TALVORN::LazyService;
using TALVORN::PlacedService;

class SingletonTest : public ::testing::Test {
  protected:
    Engine engine;
};

TEST_F(SingletonTest, PlacedInstanceIsFoundMissingOneIsCreatedUnderTheClassName) {
    SceneObject* placed = engine.GetScene().CreateObject("Services");
    auto* service = placed->AddComponent<PlacedService>();
    EXPECT_EQ(PlacedService::Instance(), service);

    LazyService* lazy = LazyService::Instance();
    ASSERT_TRUE(lazy);
    EXPECT_EQ(lazy->sceneObject()->name, "LazyService");
    EXPECT_EQ(LazyService::Instance(), lazy);
}

TEST_F(SingletonTest, SecondInstanceDestroysItsOwnObject) {
    auto* first = engine.GetScene().CreateObject("A")->AddComponent<PlacedService>();
    SceneObject* second = engine.GetScene().CreateObject("B");
    // The Ref turns empty once the object is destroyed, which the raw pointer beside it cannot
    // show.
    Ref<SceneObject> secondRef(second);
    second->AddComponent<PlacedService>();
    engine.Step(1 / 60.0);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(PlacedService::Instance(), first);  // the duplicate's end does not end the service
}

TEST_F(SingletonTest, AfterDestructionWarnsAndAnswersNone) {
    LazyService* lazy = LazyService::Instance();
    Destroy(lazy->sceneObject());
    engine.Step(1 / 60.0);
    LogCapture log;
    EXPECT_EQ(LazyService::Instance(), nullptr);
    EXPECT_TRUE(
        log.Contains("[Singleton] Instance 'TALVORN::LazyService' already destroyed on application quit. "
                     "Won't create again - returning null.",
                     LogLevel::Warning));
    // The refused call must not leave a new object behind in the scene either.
    EXPECT_EQ(engine.GetScene().Find("LazyService"), nullptr);
}

}  // namespace

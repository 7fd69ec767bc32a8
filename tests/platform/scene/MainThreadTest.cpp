// The main thread is the current engine's: scene calls from another thread trip the debug-build check.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "platform/log/Check.h"
#include "platform/scene/Engine.h"
#include "platform/scene/MainThread.h"
#include "platform/scene/SceneObject.h"

namespace {

bool OnOtherThread(const std::function<bool()>& fn) {
    bool result = false;
    // The join comes before the result is read, so there is no race on it, and the references
    // captured by the thread stay valid while it runs.
    std::thread([&] { result = fn(); }).join();
    return result;
}

}  // namespace

TEST(MainThreadTest, OnlyTheCurrentEnginesThreadIsTheMainThread) {
    Engine engine;
    EXPECT_TRUE(MainThread::IsCurrent());
    EXPECT_FALSE(OnOtherThread(&MainThread::IsCurrent));
    // An engine made on another thread is that thread's while it is current.
    EXPECT_TRUE(OnOtherThread([] {
        // Lives and ends on the second thread; while it is current, the main thread is that one
        // and not the test's.
        Engine other;
        return MainThread::IsCurrent();
    }));
    engine.Step(engine.fixedStep);  // current again
    EXPECT_TRUE(MainThread::IsCurrent());
}

TEST(MainThreadTest, SceneCallsFromAnotherThreadTripTheCheck) {
#ifdef NDEBUG
    GTEST_SKIP() << "the check is compiled in debug builds only";
#else
    // Static because the handler below captures nothing and could not reach a local variable
    // otherwise; atomic because it is raised on the second thread.
    static std::atomic<int> trips{0};
    Engine engine;
    SceneObject* probe = engine.GetScene().CreateObject("Probe");
    SceneObject* parent = engine.GetScene().CreateObject("Parent");
    // Counts the trip and returns, so the checked call goes on and does its work. The former
    // handler is put back at the end for later tests.
    const CheckHandler before = SetCheckHandler([](const char*, const char*, int) { ++trips; });
    const struct {
        const char* call;
        std::function<void()> fn;
    } calls[] = {
        {"SetActive", [&] { probe->SetActive(false); }},
        {"SetParent", [&] { probe->SetParent(parent); }},
        {"CreateObject", [&] { engine.GetScene().CreateObject("Made"); }},
        {"Destroy", [&] { engine.RequestDestroy(probe); }},
    };
    for (const auto& c : calls) {
        SCOPED_TRACE(c.call);
        trips = 0;
        c.fn();
        EXPECT_EQ(trips, 0) << "on the main thread";
        std::thread(c.fn).join();
        EXPECT_EQ(trips, 1) << "on another thread";
    }
    SetCheckHandler(before);
#endif
}

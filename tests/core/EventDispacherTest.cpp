/*
 * Checks the table that keeps handlers under event names: how they are added, matched for removal,
 * called and counted. Most handlers write a word to one shared list, and the tests compare that
 * list after a dispatch, so both who was called and in which order is covered. Handlers are found
 * again by identity, which may be an object with its method, an owner with a tag, or a plain
 * function; for the others only the id returned on adding works. The last test leaves the list
 * alone and adds and removes from several threads during dispatches.
 */
#include "core/EventDispacher.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/EventName.h"

namespace {

// Has no lock, so handlers may write to it only in tests that dispatch on the test's own thread.
std::vector<std::string> g_calls;

// The name tells objects apart in the list, since several of them register the same method.
struct Listener {
    std::string name;
    void OnEvent() { g_calls.push_back(name); }
    void OnValue(int v) { g_calls.push_back(name + ":" + std::to_string(v)); }
    void OnPair(const std::string& s, float f) {
        // The cast drops the six decimals that to_string gives a float, so 3.0f is written as 3.
        g_calls.push_back(name + ":" + s + "," + std::to_string(int(f)));
    }
};

void FreeHandler() {
    g_calls.push_back("free");
}

// The table is process-wide, so each test raises names of its own.
class EventDispacherTest : public ::testing::Test {
  protected:
    void SetUp() override { g_calls.clear(); }
    // Puts the running test's name in front, so "e" in the test NamesAreExact becomes
    // "NamesAreExact.e".
    std::string Name(const char* suffix) const {
        return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "." + suffix;
    }
};

}  // namespace

TEST_F(EventDispacherTest, NamesAreExact) {
    // Compares the characters, not the pointers, so a changed spelling is caught wherever the text
    // is stored.
    EXPECT_STREQ(EventName::On_Hat_Changed, "On_Hat_Changed");
    EXPECT_STREQ(EventName::On_Skin_Changed, "On_Skin_Changed");
    EXPECT_STREQ(EventName::On_Vehicle_Changed, "On_Vehicle_Changed");
    EXPECT_STREQ(EventName::GameFinish, "GameFinish");
}

TEST_F(EventDispacherTest, SameHandlerTwiceRunsTwiceAndRemovalTakesTheLastOccurrence) {
    const std::string ev = Name("e");
    Listener a{"a"}, b{"b"};
    // Bind gives a handler that equals any other made from the same object and method, which is
    // why removal can build a new one instead of keeping the first.
    EventDispacher::AddListener(ev, EventHandler<>::Bind(&a, &Listener::OnEvent));
    EventDispacher::AddListener(ev, EventHandler<>::Bind(&b, &Listener::OnEvent));
    EventDispacher::AddListener(ev, EventHandler<>::Bind(&a, &Listener::OnEvent));
    EventDispacher::Dispatch(ev);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b", "a"}));

    g_calls.clear();
    // Taking the first "a" instead would leave "b", "a", so the order checked below tells which
    // one went.
    EXPECT_TRUE(EventDispacher::RemoveListener(ev, EventHandler<>::Bind(&a, &Listener::OnEvent)));
    EventDispacher::Dispatch(ev);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b"}));  // the later "a" went, order kept

    // Another object's method, or another method of the same object, is another handler.
    Listener c{"c"};
    // Object c binds the same method as a and b, so only the object can tell it apart. The refused
    // removal leaves both handlers in place.
    EXPECT_FALSE(EventDispacher::RemoveListener(ev, EventHandler<>::Bind(&c, &Listener::OnEvent)));
    EXPECT_EQ(EventDispacher::ListenerCount(ev), 2u);
}

TEST_F(EventDispacherTest, EntriesComeWithTheFirstAndGoWithTheLastHandler) {
    const std::string ev = Name("e");
    EventDispacher::Dispatch(ev);
    EXPECT_FALSE(EventDispacher::HasEntry(ev));  // a dispatch creates nothing
    EXPECT_FALSE(EventDispacher::RemoveListener(ev, FreeHandler));
    EXPECT_FALSE(EventDispacher::HasEntry(ev));

    EventDispacher::AddListener(ev, FreeHandler);
    // A function's name and its address are the same pointer, so this adds the same handler a
    // second time, and each removal below takes one of the two.
    EventDispacher::AddListener(ev, &FreeHandler);
    EXPECT_EQ(EventDispacher::ListenerCount(ev), 2u);
    EXPECT_TRUE(EventDispacher::RemoveListener(ev, FreeHandler));
    EXPECT_TRUE(EventDispacher::HasEntry(ev));
    EXPECT_TRUE(EventDispacher::RemoveListener(ev, &FreeHandler));
    EXPECT_FALSE(EventDispacher::HasEntry(ev));
    EventDispacher::Dispatch(ev);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(EventDispacherTest, HandlerIdentities) {
    const std::string ev = Name("e");
    int anonymous = 0;
    // The id is kept because this lambda captures a variable and cannot be found again any other
    // way.
    const ListenerId id = EventDispacher::AddListener(ev, [&] { ++anonymous; });
    Listener owner{"o"};
    EventDispacher::AddListener(ev, EventHandler<>::Tagged(&owner, 1, [] { g_calls.push_back("tag1"); }));
    EventDispacher::AddListener(ev, EventHandler<>::Tagged(&owner, 2, [] { g_calls.push_back("tag2"); }));
    // The plus sign turns the lambda into a plain function pointer, whose address serves as its
    // identity. That is why it can be removed below without an id.
    auto plain = +[] { g_calls.push_back("plain"); };
    EventDispacher::AddListener(ev, plain);
    EventDispacher::Dispatch(ev);
    EXPECT_EQ(anonymous, 1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"tag1", "tag2", "plain"}));

    // A lambda with captures has no identity: only its id removes it.
    EXPECT_FALSE(EventDispacher::RemoveListener(ev, [&] { ++anonymous; }));
    EXPECT_TRUE(EventDispacher::RemoveListener(ev, id));
    // An id is used up by its removal; a second try finds nothing.
    EXPECT_FALSE(EventDispacher::RemoveListener(ev, id));
    // The tag decides, not the callable.
    EXPECT_TRUE(EventDispacher::RemoveListener(ev, EventHandler<>::Tagged(&owner, 2, [] {})));
    EXPECT_TRUE(EventDispacher::RemoveListener(ev, plain));
    g_calls.clear();
    EventDispacher::Dispatch(ev);
    EXPECT_EQ(anonymous, 1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"tag1"}));
    // 0 is what adding returns when nothing was added, so it never stands for a real handler.
    EXPECT_EQ(EventDispacher::AddListener(ev, Callback<>{}), 0u);  // an empty handler is not added
    // Four handlers went in and three came out, which leaves the one tagged 1.
    EXPECT_EQ(EventDispacher::ListenerCount(ev), 1u);
}

// What a dispatch calls is fixed when it starts: handlers added or removed meanwhile count from the
// next dispatch.
TEST_F(EventDispacherTest, ChangesDuringADispatchWaitForTheNext) {
    const std::string ev = Name("e");
    Listener a{"a"}, b{"b"}, late{"late"};
    bool changed = false;
    // This handler comes first, so both of its targets, the removed b and the added late one,
    // concern a dispatch that is already under way. The address of the flag serves as its owner.
    EventDispacher::AddListener(
        ev, EventHandler<>::Tagged(&changed, 0, [&] {
            g_calls.push_back("changer");
            if (changed) return;
            changed = true;
            // b has not been called yet at this point and must still be called in this round.
            EventDispacher::RemoveListener(ev, EventHandler<>::Bind(&b, &Listener::OnEvent));
            EventDispacher::AddListener(ev, EventHandler<>::Bind(&late, &Listener::OnEvent));
            // The handler takes itself out while it runs. The empty callable is enough, since
            // owner and tag alone decide the match.
            EventDispacher::RemoveListener(ev, EventHandler<>::Tagged(&changed, 0, nullptr));
        }));
    EventDispacher::AddListener(ev, EventHandler<>::Bind(&a, &Listener::OnEvent));
    EventDispacher::AddListener(ev, EventHandler<>::Bind(&b, &Listener::OnEvent));
    EventDispacher::Dispatch(ev);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"changer", "a", "b"}));
    g_calls.clear();
    EventDispacher::Dispatch(ev);
    // Now all three changes show: the changer and b are gone, and the late one runs last, as it
    // was added last.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "late"}));
}

// One name is used with three lists of value types. Each list has its own handlers, so a dispatch
// reaches only those added with the same types.
TEST_F(EventDispacherTest, ValueFormsPassTheirValuesAndKeepTheirOwnTables) {
    const std::string ev = Name("e");
    Listener a{"a"};
    EventDispacher::AddListener(ev, EventHandler<>::Bind(&a, &Listener::OnEvent));
    EventDispacher::AddListener<int>(ev, EventHandler<int>::Bind(&a, &Listener::OnValue));
    EventDispacher::AddListener<int>(ev, [](int v) { g_calls.push_back("lambda:" + std::to_string(v)); });
    EventDispacher::AddListener<std::string, float>(
        ev, EventHandler<std::string, float>::Bind(&a, &Listener::OnPair));
    EventDispacher::Dispatch<int>(ev, 7);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:7", "lambda:7"}));
    g_calls.clear();
    EventDispacher::Dispatch<std::string, float>(ev, "hat", 3.0f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:hat,3"}));
    g_calls.clear();
    EventDispacher::Dispatch(ev);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a"}));

    EXPECT_TRUE(EventDispacher::RemoveListener<int>(ev, EventHandler<int>::Bind(&a, &Listener::OnValue)));
    // The lambda is left among the int handlers, and the handler without values is not touched by
    // the removal.
    EXPECT_EQ(EventDispacher::ListenerCount<int>(ev), 1u);
    EXPECT_EQ(EventDispacher::ListenerCount(ev), 1u);
    // Asking about a type list that was never used finds no entry under the name.
    EXPECT_FALSE(EventDispacher::HasEntry<double>(ev));
}

// Registration may come from any thread while the main thread dispatches.
TEST_F(EventDispacherTest, ConcurrentRegistrationKeepsTheTableWhole) {
    const std::string ev = Name("e");
    // Atomic because the dispatching thread reads it while this one writes it. Its address is also
    // the owner of all the tagged handlers.
    std::atomic<bool> done{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            // The tags of the threads do not overlap: thread 0 uses 0 to 499, thread 1 uses 1000
            // to 1499 and so on. Each thread therefore removes exactly what it added.
            for (int i = 0; i < 500; ++i)
                EventDispacher::AddListener(ev,
                                            EventHandler<>::Tagged(&done, uintptr_t(t * 1000 + i), [] {}));
            // Removal starts only after a thread's 500 additions, so the table can hold up to 2000
            // handlers while it is being dispatched.
            for (int i = 0; i < 500; ++i)
                EventDispacher::RemoveListener(ev,
                                               EventHandler<>::Tagged(&done, uintptr_t(t * 1000 + i), {}));
        });
    }
    std::thread dispatcher([&] {
        while (!done) EventDispacher::Dispatch(ev);
    });
    // The order matters: the dispatcher loops until the flag is set, so joining it any earlier
    // would wait forever, and setting the flag sooner would end the dispatching while handlers
    // still change.
    for (auto& th : threads) th.join();
    done = true;
    dispatcher.join();
    // An entry goes with its last handler, so its absence shows that none of the 2000 was lost or
    // left behind.
    EXPECT_FALSE(EventDispacher::HasEntry(ev));
}

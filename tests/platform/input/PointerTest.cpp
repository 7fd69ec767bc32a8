/*
 * Queues pointer events through the static Pointer, steps an Engine and checks the state each
 * frame then shows. Press, Move and Release only queue; the input phase inside Engine::Step turns
 * the queue into State(), which Flags condenses to one letter. Pointer's state is shared by the
 * whole process, so a sequence has to begin from a known one, by Reset or by a newly built engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/input/Pointer.h"
#include "platform/scene/Engine.h"

namespace {

// Frame flags as one letter: D went down, H held, U went up, - nothing.
char Flags(const PointerState& s) {
    // A '?' marks a pair that must not occur: down without held, or up while still held. The
    // expected strings contain no '?', so such a frame fails the comparison.
    if (s.down) return s.held ? 'D' : '?';
    if (s.up) return s.held ? '?' : 'U';
    return s.held ? 'H' : '-';
}

struct Sequence {
    const char* name;
    std::vector<std::string> frames;  // events queued before each frame: p press, m move, r release
    std::string expected;             // flags seen in each frame
};

class PointerTest : public ::testing::Test {
  protected:
    Engine engine;
};

TEST_F(PointerTest, QueuedEventsBecomeOneFrameEdgesAndHeldFrames) {
    const std::vector<Sequence> cases = {
        {"press hold release", {"p", "", "", "r", ""}, "DHHU-"},
        {"tap in one frame is not lost", {"pr", "", ""}, "DU-"},
        {"release and press in one frame", {"p", "", "rp", "", ""}, "DHUDH"},
        {"two taps in one frame", {"prpr", "", "", "", ""}, "DUDU-"},
        {"moves keep the pointer held", {"p", "m", "mm", "r"}, "DHHU"},
        {"release without press", {"r", "m", ""}, "---"},
        {"double press is one press", {"pp", "", "r"}, "DHU"},
    };
    for (const Sequence& c : cases) {
        // One engine serves all the cases, and some end with the pointer held ("DHUDH"), so
        // without this the next case would start held.
        Pointer::Reset();
        std::string seen;
        for (const std::string& events : c.frames) {
            for (char e : events) {
                if (e == 'p') Pointer::Press(1, 2);
                if (e == 'm') Pointer::Move(3, 4);
                if (e == 'r') Pointer::Release(5, 6);
            }
            // One step per entry, not per event: "prpr" is queued whole before the first step, yet
            // comes out as D, U, D, U over four steps, one edge a frame.
            engine.Step(1 / 60.0);
            seen += Flags(Pointer::State());
        }
        EXPECT_EQ(seen, c.expected) << c.name;
    }
}

TEST_F(PointerTest, EventsWaitForTheNextInputPhaseAndCarryThePosition) {
    engine.Step(1 / 60.0);
    Pointer::Press(100, 200);
    EXPECT_FALSE(Pointer::State().down);
    engine.Step(1 / 60.0);
    EXPECT_TRUE(Pointer::State().down);
    EXPECT_EQ(Pointer::State().position, glm::vec2(100, 200));
    Pointer::Move(150, 250);
    Pointer::Move(160, 260);
    engine.Step(1 / 60.0);
    EXPECT_EQ(Pointer::State().position, glm::vec2(160, 260));
    Pointer::Release(170, 270);
    engine.Step(1 / 60.0);
    EXPECT_TRUE(Pointer::State().up);
    EXPECT_EQ(Pointer::State().position, glm::vec2(170, 270));
    EXPECT_EQ(Pointer::PendingEvents(), 0u);
}

// Update must see the frame's edge: the input phase runs before it.
class PointerProbe : public Component {
  public:
    std::string seen;
    void Update() override { seen += Flags(Pointer::State()); }
};

TEST_F(PointerTest, UpdateSeesTheEdgesOfItsOwnFrame) {
    auto* probe = engine.GetScene().CreateObject("probe")->AddComponent<PointerProbe>();
    // This first step already runs Update once, which records the leading '-' of the expected
    // string.
    engine.Step(1 / 60.0);  // Start
    Pointer::Tap(10, 10);
    engine.RunFrames(3);
    EXPECT_EQ(probe->seen, "-DU-");
}

TEST_F(PointerTest, SetStateHoldsForTheNextFrameThenEdgesClear) {
    PointerState s;
    s.down = s.held = true;
    s.position = {40, 50};
    Pointer::Set(s);
    // Set shows at once, without a step, whereas a queued Press has to wait for one.
    EXPECT_TRUE(Pointer::State().down);
    engine.Step(1 / 60.0);
    EXPECT_EQ(Flags(Pointer::State()), 'D');
    engine.Step(1 / 60.0);
    EXPECT_EQ(Flags(Pointer::State()), 'H');
    Pointer::Release(40, 50);
    engine.Step(1 / 60.0);
    EXPECT_EQ(Flags(Pointer::State()), 'U');
}

TEST(PointerEngineTest, ANewEngineStartsWithAReleasedPointer) {
    {
        // The inner scope ends this engine while the pointer is still held, so the held state
        // would carry over if nothing cleared it.
        Engine first;
        Pointer::Press(1, 1);
        first.Step(1 / 60.0);
        EXPECT_TRUE(Pointer::State().held);
    }
    Engine second;
    EXPECT_FALSE(Pointer::State().held);
    Pointer::Release(1, 1);
    second.Step(1 / 60.0);
    EXPECT_EQ(Flags(Pointer::State()), '-');
}

}  // namespace

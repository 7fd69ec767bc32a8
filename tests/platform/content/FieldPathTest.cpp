/*
 * Checks how a text path is resolved to a scene object or component, and how a single field is
 * read back as JSON. The fixture builds a small scene whose reference fields point at one another,
 * and the tests then walk it by object path, by instance name and by field name. The path starts
 * from the instance that a component claims in Awake and releases in OnDestroy, so destroying the
 * object changes what the same path gives. Failed lookups are compared by their exact error text.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/content/FieldPath.h"
#include "platform/content/StaticInstances.h"
#include "platform/content/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/InstanceSlot.h"

namespace {

class FieldPathPanel : public Component {
  public:
    // Set for Game/Panel but left none on A and B, which is what the "button is none" case relies
    // on.
    Ref<SceneObject> button;
    int count = 3;
    static void Describe(TypeBuilder<FieldPathPanel>& t) {
        t.Field("button", &FieldPathPanel::button).Field("count", &FieldPathPanel::count);
    }
};

class FieldPathRoot : public Component {
  public:
    // Static, so the slot is shared by the whole process rather than owned by one engine: Awake
    // fills it and OnDestroy must empty it again.
    static inline InstanceSlot<FieldPathRoot> Instance;
    Ref<FieldPathPanel> panel;
    std::vector<Ref<FieldPathPanel>> slots;
    // Described but never assigned, so a path through it finds the field and then stops at an
    // empty reference.
    Ref<FieldPathPanel> missing;
    float speed = 1.5f;
    void Awake() override { Instance.Claim(this, "FieldPathRoot"); }
    void OnDestroy() override { Instance.Release(this); }
    static void Describe(TypeBuilder<FieldPathRoot>& t) {
        t.Field("panel", &FieldPathRoot::panel)
            .Field("slots", &FieldPathRoot::slots)
            .Field("missing", &FieldPathRoot::missing)
            .Field("speed", &FieldPathRoot::speed);
    }
};

// A second component beside the root: its fields are reached through the root's object too.
class FieldPathExtra : public Component {
  public:
    Ref<SceneObject> title;
    // Same name as the root's field but a different value, so a read shows which component
    // answered: 4.0 here, 1.5 on the root.
    float speed = 4.0f;
    static void Describe(TypeBuilder<FieldPathExtra>& t) {
        t.Field("title", &FieldPathExtra::title).Field("speed", &FieldPathExtra::speed);
    }
};

}  // namespace

SLOTFIT_COMPONENT(FieldPathPanel);
SLOTFIT_COMPONENT(FieldPathRoot);
SLOTFIT_COMPONENT(FieldPathExtra);
// Ties the name at the start of a path to the live instance. The expression gives nothing once the
// slot is released, and the path then fails.
SLOTFIT_STATIC_INSTANCE(FieldPathRoot, FieldPathRoot::Instance.Get());

namespace {

// Game (FieldPathRoot, FieldPathExtra)
//   Panel (FieldPathPanel) / Button
//   Slots / A (FieldPathPanel), B (FieldPathPanel)
//   Title.Text
class FieldPathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Scene& s = engine.GetScene();
        game = s.CreateObject("Game");
        // Added before the extra component. The order matters: a read with no preferred component
        // takes the first one that has the field.
        root = game->AddComponent<FieldPathRoot>();
        extra = game->AddComponent<FieldPathExtra>();
        panel = s.CreateObject("Panel", game)->AddComponent<FieldPathPanel>();
        panel->button = Ref<SceneObject>(s.CreateObject("Button", panel->sceneObject()));
        SceneObject* slots = s.CreateObject("Slots", game);
        for (const char* name : {"A", "B"})
            root->slots.push_back(
                Ref<FieldPathPanel>(s.CreateObject(name, slots)->AddComponent<FieldPathPanel>()));
        root->panel = Ref<FieldPathPanel>(panel);
        // The dot belongs to the object's name, so the resolver must not split it off as a field
        // when the path is an object path.
        extra->title = Ref<SceneObject>(s.CreateObject("Title.Text", game));
    }

    Engine engine;
    SceneObject* game = nullptr;
    FieldPathRoot* root = nullptr;
    FieldPathExtra* extra = nullptr;
    FieldPathPanel* panel = nullptr;
};

TEST_F(FieldPathTest, FollowsObjectPathsInstancesAndReferenceFields) {
    struct Case {
        const char* path;
        const char* object;     // the path of the object reached
        const char* component;  // the type of the component reached; none for an object
    };
    const Case cases[] = {
        {"Game/Panel", "Game/Panel", nullptr},
        {"Game/Title.Text", "Game/Title.Text", nullptr},  // a slash first: an object path with a dot
        {"FieldPathRoot", "Game", "FieldPathRoot"},
        {"FieldPathRoot.panel", "Game/Panel", "FieldPathPanel"},
        {"FieldPathRoot.panel.button", "Game/Panel/Button", nullptr},
        {"FieldPathRoot.slots[0]", "Game/Slots/A", "FieldPathPanel"},
        {"FieldPathRoot.title", "Game/Title.Text", nullptr},  // on the component beside the instance
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const FieldPathTarget t = FieldPath::Resolve(engine.GetScene(), c.path);
        // Stops the test here if nothing was reached, because the next line dereferences the
        // object.
        ASSERT_NE(t.object, nullptr) << t.error;
        EXPECT_EQ(t.object->Path(), c.object);
        EXPECT_EQ(t.error, "");
        // A path ending at an object must leave the component null. Where one is expected, the
        // fallback "none" turns a null into a readable mismatch instead of a crash.
        if (c.component)
            EXPECT_EQ(t.component ? t.component->TypeName() : std::string("none"), c.component);
        else
            EXPECT_EQ(t.component, nullptr);
    }
    // A and B hold the same component type, so the pointer itself is compared to prove that index
    // 1 picks the second element.
    EXPECT_EQ(FieldPath::Resolve(engine.GetScene(), "FieldPathRoot.slots[1]").component,
              root->slots[1].Get());
}

TEST_F(FieldPathTest, SaysWhyAPathLeadsNowhere) {
    struct Case {
        const char* path;
        const char* error;
    };
    // Two kinds of bad index are kept apart. With two slots, [2] is well formed but out of range,
    // while a sign, a letter, an empty or unclosed bracket, or 99999999999, which is too large for
    // a 32-bit integer, makes the whole segment bad.
    const Case cases[] = {
        {"", "empty ref"},
        {"Game/Nothing", "no object at Game/Nothing"},
        {"Nobody.panel", "no instance of Nobody"},
        {"FieldPathRoot.nothing", "no field nothing on Game"},
        {"FieldPathRoot.panel.title", "no field title on Game/Panel"},  // not looked up on the instance
        {"FieldPathRoot.speed", "speed is not a reference"},
        {"FieldPathRoot.slots", "slots is a list: give an index"},
        {"FieldPathRoot.slots[2]", "slots[2] is out of range"},
        {"FieldPathRoot.missing", "missing is none"},
        {"FieldPathRoot.slots[1].button", "button is none"},
        {"FieldPathRoot.slots[x]", "bad segment slots[x]"},
        {"FieldPathRoot.slots[1", "bad segment slots[1"},
        {"FieldPathRoot.slots[-1]", "bad segment slots[-1]"},
        {"FieldPathRoot.slots[]", "bad segment slots[]"},
        {"FieldPathRoot.slots[1x]", "bad segment slots[1x]"},
        {"FieldPathRoot.slots[99999999999]", "bad segment slots[99999999999]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const FieldPathTarget t = FieldPath::Resolve(engine.GetScene(), c.path);
        // A failure must not return a half-walked target: even when the walk got as far as
        // Game/Panel, both pointers are null.
        EXPECT_EQ(t.object, nullptr);
        EXPECT_EQ(t.component, nullptr);
        EXPECT_EQ(t.error, c.error);
    }
}

TEST_F(FieldPathTest, AnInstanceGoneLeavesItsPathsEmpty) {
    Destroy(game);
    // Runs a frame so the destruction is carried out and the slot released before the paths are
    // resolved.
    engine.RunFrames(1);
    // With no instance, a bare name is tried as an object path, while a name followed by a dot can
    // only mean an instance. Hence the two different errors.
    EXPECT_EQ(FieldPath::Resolve(engine.GetScene(), "FieldPathRoot").error, "no object at FieldPathRoot");
    EXPECT_EQ(FieldPath::Resolve(engine.GetScene(), "FieldPathRoot.panel").error,
              "no instance of FieldPathRoot");
}

TEST_F(FieldPathTest, ReadsAFieldFromThePreferredComponentFirst) {
    EXPECT_EQ(FieldPath::Read(*game, extra, "speed"), nlohmann::json(4.0f));
    EXPECT_EQ(FieldPath::Read(*game, nullptr, "speed"), nlohmann::json(1.5f));  // the first that has it
    // The preferred component lacks this field, so the read falls through to the one beside it. A
    // reference reads as the path of its object.
    EXPECT_EQ(FieldPath::Read(*game, root, "title"), nlohmann::json("Game/Title.Text"));
    // A field found nowhere gives an empty optional, which is distinct from a JSON null.
    EXPECT_EQ(FieldPath::Read(*game, root, "nothing"), std::nullopt);
    EXPECT_EQ(FieldPath::Read(*panel->sceneObject(), nullptr, "count"), nlohmann::json(3));
}

}  // namespace

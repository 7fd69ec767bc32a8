/*
 * Checks how JSON templates become live objects: parsing gives a template, and instantiating it
 * creates the objects, fills the described fields, resolves "@" references and then wakes the
 * components. Probe has a field of each kind used here and records what Awake saw, so the order
 * can be observed. Content errors are counted through an out parameter and logged with the file
 * and the JSON path, while the rest of the template is still built. Malformed JSON is different:
 * it fails at the parse and gives no template.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

#include "platform/content/ContentEvent.h"
#include "platform/content/Template.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"

namespace {

// The numeric values matter to the range test: 4294967298 is 2^32 + 2, so cutting it to 32 bits
// would give 2, a valid Grumpy.
enum class Mood : int { Calm = 0, Happy = 1, Grumpy = 2 };

// A plain record, not a component. It holds a reference so that resolving is also tested inside
// the elements of a list.
struct Pose {
    std::string label;
    Ref<SceneObject> picture;
    static void Describe(RecordBuilder<Pose>& b) {
        b.Field("label", &Pose::label).Field("picture", &Pose::picture);
    }
};

class Probe : public Component {
  public:
    // The defaults here are expected values in the error tests: a rejected field must still read
    // 3, 1.5 or Calm afterwards.
    int count = 3;
    float speed = 1.5f;
    bool flag = false;
    std::string title = "none";
    glm::vec3 offset{0.0f};
    glm::vec4 tint{1.0f};
    Mood mood = Mood::Calm;
    Ref<SceneObject> other;
    Ref<Probe> peer;
    std::vector<Ref<Probe>> peers;
    std::vector<Pose> poses;
    ContentEvent onPoke;
    int pokes = 0;
    // Stays -1 until Awake runs, which tells a component that never woke from one that woke with
    // the default count. It is not described, so a template cannot set it.
    int awakeSawCount = -1;
    // Copies the count at wake time. Seeing 7 proves that the fields were filled first; a later
    // fill would leave 3 here.
    void Awake() override { awakeSawCount = count; }
    void Poke() { ++pokes; }
    void AddPokes(int n) { pokes += n; }
    // The strings are the keys that a template's "fields" object uses, so renaming one breaks the
    // JSON in the tests below.
    static void Describe(TypeBuilder<Probe>& t) {
        t.Field("count", &Probe::count)
            .Field("speed", &Probe::speed)
            .Field("flag", &Probe::flag)
            .Field("title", &Probe::title)
            .Field("offset", &Probe::offset)
            .Field("tint", &Probe::tint)
            .Field("mood", &Probe::mood)
            .Field("other", &Probe::other)
            .Field("peer", &Probe::peer)
            .Field("peers", &Probe::peers)
            .Field("poses", &Probe::poses)
            .Field("onPoke", &Probe::onPoke);
        // Methods must be registered by name before an event in a template can call them. AddPokes
        // takes its integer from the call's "arg".
        t.Method("Poke", &Probe::Poke).Method("AddPokes", &Probe::AddPokes);
    }
};

}  // namespace

SLOTFIT_ENUM(Mood, Calm, Happy, Grumpy);
SLOTFIT_COMPONENT(Probe);

namespace {

// Reference paths start below the root, so "@A/B" is the root's grandchild. "#Probe" picks a
// component; the second peer omits it, and the field's own type then decides which component is
// taken.
const char* kGood = R"({
  "name": "Root",
  "components": [ { "type": "Probe", "fields": {
      "count": 7, "speed": 2.5, "flag": true, "title": "hello", "offset": [1, 2, 3], "tint": "#FF000080",
      "mood": "Grumpy", "other": "@A/B", "peer": "@A#Probe", "peers": ["@A#Probe", "@A/B"],
      "poses": [ { "label": "hat", "picture": "@A/B" } ],
      "onPoke": [ { "target": "@A#Probe", "method": "Poke" }, { "target": "@A#Probe", "method": "AddPokes", "arg": 10 } ] } } ],
  "children": [
    { "name": "A", "transform": { "position": [1, 0, 0], "rotation": 90, "scale": 2 },
      "components": [ { "type": "Probe" } ],
      "children": [ { "name": "B", "active": false, "components": [ { "type": "Probe" } ] } ] } ]
})";

class TemplateTest : public ::testing::Test {
  protected:
    // Instantiate is given no scene: the objects land in the scene of this engine, which is made
    // anew for each test.
    Engine engine;
};

TEST_F(TemplateTest, FillsEveryKindOfFieldBeforeAwake) {
    auto t = Template::Parse("Test/Good", kGood);
    ASSERT_TRUE(t);
    LogCapture log;
    // Starts at -1 so that a 0 afterwards proves that Instantiate wrote the count.
    int errors = -1;
    SceneObject* root = t->Instantiate(nullptr, &errors);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
    auto* p = root->GetComponent<Probe>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->awakeSawCount, 7);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->title, "hello");
    EXPECT_EQ(p->offset, glm::vec3(1, 2, 3));
    // The last two digits of "#FF000080" are alpha: hex 80 is 128, so about 0.502.
    EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(p->mood, Mood::Grumpy);
    SceneObject* a = root->FindChild("A");
    SceneObject* b = root->FindChild("A/B");
    EXPECT_EQ(p->other.Get(), b);
    EXPECT_EQ(p->peer.Get(), a->GetComponent<Probe>());
    ASSERT_EQ(p->peers.size(), 2u);
    // B is inactive and has not woken, yet references to it resolve.
    EXPECT_EQ(p->peers[1].Get(), b->GetComponent<Probe>());
    ASSERT_EQ(p->poses.size(), 1u);
    EXPECT_EQ(p->poses[0].picture.Get(), b);
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(b->GetComponent<Probe>()->awakeSawCount, -1);  // inactive: wakes at its first activation
    EXPECT_NEAR(a->transform.localScale.x, 2.0f, 1e-6);
    // A single number for "rotation" turns about z, just as a single "scale" applies to the axes
    // together.
    EXPECT_NEAR(a->transform.LocalEulerAngles().z, 90.0f, 1e-3);
    p->onPoke.Invoke();
    // Both calls ran on A's Probe: Poke adds 1 and AddPokes adds 10, giving 11.
    EXPECT_EQ(a->GetComponent<Probe>()->pokes, 11);
    EXPECT_TRUE(p->onPoke.Calls("Probe", "AddPokes"));
    // Reading back gives the full scene path, root name included, and not the "@A/B" that the
    // template wrote.
    EXPECT_EQ(ReadComponentField(p, "other"), Json("Root/A/B"));
    EXPECT_EQ(ReadComponentField(p, "mood"), Json("Grumpy"));
}

TEST_F(TemplateTest, InstantiateRemapsReferencesIntoEachCopy) {
    auto t = Template::Parse("Test/Good", kGood);
    SceneObject* first = t->Instantiate();
    SceneObject* second = t->Instantiate();
    auto* p1 = first->GetComponent<Probe>();
    auto* p2 = second->GetComponent<Probe>();
    // Each copy must point into itself. If references were resolved once per template, both copies
    // would share one target.
    EXPECT_EQ(p1->peer.Get(), first->FindChild("A")->GetComponent<Probe>());
    EXPECT_EQ(p2->peer.Get(), second->FindChild("A")->GetComponent<Probe>());
    // A reference into a destroyed object reads none.
    Destroy(first->FindChild("A"));
    // Steps one frame so the destroy takes effect before the references are read.
    engine.Step(1 / 60.0);
    EXPECT_FALSE(p1->peer);
    // This one pointed at B, which goes along with its parent A.
    EXPECT_FALSE(p1->other);
    EXPECT_TRUE(p2->peer);
}

TEST_F(TemplateTest, EachContentErrorIsOneLineNamingFileAndPath) {
    const char* bad = R"({
      "name": "Root",
      "components": [
        { "type": "NoSuchType" },
        { "type": "Probe", "fields": { "count": "seven", "nope": 1, "peer": "@Missing#Probe", "speed": 4,
                                        "mood": "Sleepy", "onPoke": [ { "target": "@#Probe", "method": "Dance" } ] } } ]
    })";
    auto t = Template::Parse("Test/Bad", bad);
    ASSERT_TRUE(t);
    // Captured after the parse, so the lines checked below come from instantiating.
    LogCapture log;
    int errors = 0;
    SceneObject* root = t->Instantiate(nullptr, &errors);
    ASSERT_TRUE(root);
    // One error each for the unknown type, the count, the unknown field, the peer, the mood and
    // the event method. The speed of 4 is valid, since a whole number is accepted for a float.
    EXPECT_EQ(errors, 6);
    EXPECT_TRUE(
        log.Contains("Test/Bad: /components/0/type: unknown component type \"NoSuchType\"", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Test/Bad: /components/1/fields/count: expected an integer", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Test/Bad: /components/1/fields/nope: unknown field \"nope\" of Probe",
                             LogLevel::Error));
    EXPECT_TRUE(
        log.Contains("Test/Bad: /components/1/fields/peer: reference \"@Missing#Probe\" resolves to nothing",
                     LogLevel::Error));
    EXPECT_TRUE(log.Contains("/components/1/fields/mood: unknown value \"Sleepy\"", LogLevel::Error));
    // The target "@#Probe" has an empty path, which means the root itself. It resolves, so the
    // error is about the method and not the reference.
    EXPECT_TRUE(log.Contains("has no content method \"Dance\"", LogLevel::Error));
    auto* p = root->GetComponent<Probe>();
    ASSERT_TRUE(p);  // made without the bad fields
    EXPECT_EQ(p->count, 3);
    EXPECT_FLOAT_EQ(p->speed, 4.0f);
    EXPECT_FALSE(p->peer);

    // A document cut off midway gives no template at all and logs a single error.
    LogCapture malformed;
    EXPECT_FALSE(Template::Parse("Test/Broken", "{ \"name\": "));
    EXPECT_EQ(malformed.CountLevel(LogLevel::Error), 1);
    EXPECT_TRUE(malformed.Contains("Test/Broken: malformed JSON"));
}

// A number the field's type cannot hold is an error naming the file and path, and the field keeps its
// default: nothing overflows or truncates.
TEST_F(TemplateTest, NumbersOutOfTheirFieldsRangeAreErrors) {
    // The cases sit at or just past the limits. For count, 4294967298 would wrap to 2 and
    // 18446744073709551615 to -1, while -2147483648 and 2147483647.0 still fit and are taken. A
    // float ends near 3.4e38, so -1e39 is refused. One bad element rejects the whole vector:
    // offset keeps all zeros although its first number was fine, and the error path names the
    // element, "/1".
    const struct {
        const char* json;  // the Probe's fields, or the root's transform
        const char* path;  // where the error is; none: taken
        // Must hold in both outcomes: it tests for the default after an error and for the new
        // value when the number was taken.
        std::function<bool(const SceneObject*)> kept;
    } cases[] = {
        {R"("fields": { "count": 1e25 })", "/components/0/fields/count",
         [](const SceneObject* o) { return o->GetComponent<Probe>()->count == 3; }},
        {R"("fields": { "count": 4294967298 })", "/components/0/fields/count",
         [](const SceneObject* o) { return o->GetComponent<Probe>()->count == 3; }},
        {R"("fields": { "count": -2147483649 })", "/components/0/fields/count",
         [](const SceneObject* o) { return o->GetComponent<Probe>()->count == 3; }},
        {R"("fields": { "count": 18446744073709551615 })", "/components/0/fields/count",
         [](const SceneObject* o) { return o->GetComponent<Probe>()->count == 3; }},
        {R"("fields": { "count": -2147483648 })", nullptr,
         [](const SceneObject* o) { return o->GetComponent<Probe>()->count == -2147483648; }},
        {R"("fields": { "count": 2147483647.0 })", nullptr,
         [](const SceneObject* o) { return o->GetComponent<Probe>()->count == 2147483647; }},
        {R"("fields": { "speed": 1e300 })", "/components/0/fields/speed",
         [](const SceneObject* o) { return o->GetComponent<Probe>()->speed == 1.5f; }},
        {R"("fields": { "speed": -1e39 })", "/components/0/fields/speed",
         [](const SceneObject* o) { return o->GetComponent<Probe>()->speed == 1.5f; }},
        {R"("fields": { "offset": [1, 1e300, 0] })", "/components/0/fields/offset/1",
         [](const SceneObject* o) { return o->GetComponent<Probe>()->offset == glm::vec3(0.0f); }},
        {R"("fields": { "mood": 4294967298 })", "/components/0/fields/mood",
         [](const SceneObject* o) { return o->GetComponent<Probe>()->mood == Mood::Calm; }},
        {R"("transform": { "rotation": 1e300 })", "/transform/rotation",
         [](const SceneObject* o) { return o->transform.LocalEulerAngles().z == 0.0f; }},
        {R"("transform": { "scale": 1e300 })", "/transform/scale",
         [](const SceneObject* o) { return o->transform.localScale == glm::vec3(1.0f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // rfind with position 0 is a "starts with" test. A transform fragment goes straight on the
        // root object, anything else inside a Probe component, and this is why the error paths
        // begin differently.
        const std::string json =
            std::string(c.json).rfind(R"("transform")", 0) == 0
                ? std::string(R"({ "name": "N", )") + c.json + " }"
                : std::string(R"({ "name": "N", "components": [ { "type": "Probe", )") + c.json + " } ] }";
        auto t = Template::Parse("Test/Numbers", json);
        ASSERT_TRUE(t);
        LogCapture log;
        int errors = -1;
        SceneObject* root = t->Instantiate(nullptr, &errors);
        ASSERT_TRUE(root);
        // Exactly one error per bad number, so a failed field is not reported twice.
        EXPECT_EQ(errors, c.path ? 1 : 0);
        if (c.path) {
            EXPECT_TRUE(
                log.Contains(std::string("Test/Numbers: ") + c.path + ": out of range", LogLevel::Error));
        }
        EXPECT_TRUE(c.kept(root));
    }
}

// With several roots, a reference path begins with the root's name, as in "@Canvas/Panel#Probe".
// It crosses from one root to another, so it can resolve only against the whole set of roots.
TEST_F(TemplateTest, SceneFileReferencesAcrossRoots) {
    const char* scene = R"({ "roots": [
        { "name": "Canvas", "children": [ { "name": "Panel", "components": [ { "type": "Probe" } ] } ] },
        { "name": "Controller", "components": [ { "type": "Probe", "fields": { "peer": "@Canvas/Panel#Probe" } } ] } ] })";
    auto t = Template::Parse("Test/Scene", scene);
    int errors = -1;
    auto roots = t->InstantiateScene(&errors);
    EXPECT_EQ(errors, 0);
    ASSERT_EQ(roots.size(), 2u);
    // Looks the objects up through the engine's scene instead of the returned roots, which also
    // shows that they were placed there.
    EXPECT_EQ(engine.GetScene().Find("Controller")->GetComponent<Probe>()->peer.Get(),
              engine.GetScene().Find("Canvas/Panel")->GetComponent<Probe>());
}

}  // namespace

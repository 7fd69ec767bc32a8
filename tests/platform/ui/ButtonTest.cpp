/*
 * Drives buttons and toggles as a player would: a test sets the pointer's state, and the next
 * engine frame dispatches it to the controls. Positions are in a 1080 x 1920 frame with y going
 * down, so {540, 960} is the middle. The tests cover clicks, the canvas groups that can forbid
 * them, overlapping controls, events bound from content, and drags that take the place of a click.
 */
#include <gtest/gtest.h>

#include "platform/content/Template.h"
#include "platform/content/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Toggle.h"
#include "tests/support/UIFixture.h"

namespace {

// A content target for button and toggle events.
class ClickCounter : public Component {
  public:
    int clicks = 0;
    // Keeps the values in order, so a test sees both how often the toggle changed and to what.
    std::vector<bool> values;
    void Count() { ++clicks; }
    void Changed(bool on) { values.push_back(on); }
    // Content binds by these strings, so they must match the "method" entries in the popup's JSON.
    static void Describe(TypeBuilder<ClickCounter>& t) {
        t.Method("Count", &ClickCounter::Count).Method("Changed", &ClickCounter::Changed);
    }
};

// Records what the dispatcher sends to an object.
class PointerRecorder : public Component,
                        public PointerDownHandler,
                        public PointerUpHandler,
                        public BeginDragHandler,
                        public DragHandler,
                        public EndDragHandler {
  public:
    // One list for all handlers, so a test can compare the order across kinds of event.
    std::vector<std::string> events;
    void OnPointerDown(PointerEvent&) override { events.push_back("down"); }
    void OnPointerUp(PointerEvent&) override { events.push_back("up"); }
    void OnBeginDrag(PointerEvent&) override { events.push_back("begin"); }
    void OnDrag(PointerEvent&) override { events.push_back("drag"); }
    void OnEndDrag(PointerEvent&) override { events.push_back("end"); }
};

}  // namespace

// Lets content name the type: the popup below asks for "ClickCounter" as a component and as an
// event target.
SLOTFIT_COMPONENT(ClickCounter);

namespace {

class ButtonTest : public UIFixture {
  protected:
    // The button is 300 x 120 around the centre; at {540, 960} it covers x 390 to 690 and y 900 to
    // 1020. The listener keeps the pointer, so the counter must live as long as the button can be
    // clicked.
    Button* MakeButton(glm::vec2 centre, int* clicks) {
        Image* image = ImageAt(canvas, centre, {300, 120}, "button");
        auto* b = image->sceneObject()->AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
};

TEST_F(ButtonTest, PressAndReleaseInsideClicksOnce) {
    int clicks = 0;
    Button* b = MakeButton({540, 960}, &clicks);
    Pointer::Press(540, 960);
    engine.RunFrames(1);
    EXPECT_EQ(clicks, 0);  // a press alone is no click
    EXPECT_TRUE(b->IsPressed());
    EXPECT_EQ(b->targetGraphic->Tint(), b->pressedColor);
    engine.RunFrames(3);  // held
    // Not the point of the press, but still inside the button.
    Pointer::Release(560, 970);
    engine.RunFrames(1);
    EXPECT_EQ(clicks, 1);
    // Further frames without input must not repeat the click.
    engine.RunFrames(5);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b->targetGraphic->Tint(), b->normalColor);
}

TEST_F(ButtonTest, NoClickWhenNotInteractableOrReleasedElsewhere) {
    int clicks = 0;
    Button* b = MakeButton({540, 960}, &clicks);
    b->interactable = false;
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    // The tint follows the state when a frame runs.
    engine.RunFrames(1);
    EXPECT_EQ(b->targetGraphic->Tint(), b->disabledColor);

    b->interactable = true;
    Pointer::Press(540, 960);
    engine.RunFrames(1);
    // Far below the button's lower edge at 1020.
    Pointer::Release(540, 1400);  // slid off
    engine.RunFrames(1);
    EXPECT_EQ(clicks, 0);

    // A group above that forbids interaction.
    RectTransform* group = Rect(canvas, {0, 0}, {0, 0}, {0, 0}, "group");
    auto* cg = group->sceneObject()->AddComponent<CanvasGroup>();
    cg->interactable = false;
    engine.RunFrames(1);  // laid out before anything moves into it with its world position kept
    b->sceneObject()->SetParent(group->sceneObject());
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    // The group's flag is changed in place, with no change to the hierarchy, and the next tap must
    // already see it.
    cg->interactable = true;
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

// A control keeps the canvas groups above it between frames; every change to the hierarchy that
// brings, takes or moves one shows at once.
TEST_F(ButtonTest, InteractionFollowsTheGroupsAboveAsTheHierarchyChanges) {
    // change gets the holder above the button and the button itself, and interactable is what the
    // button must report right afterwards.
    struct Case {
        const char* what;
        std::function<void(SceneObject& holder, Button& b)> change;
        bool interactable;
    };
    const std::vector<Case> cases = {
        {"a forbidding group added above",
         [](SceneObject& holder, Button&) { holder.AddComponent<CanvasGroup>()->interactable = false; },
         false},
        {"a forbidding group on the button itself",
         [](SceneObject&, Button& b) { b.sceneObject()->AddComponent<CanvasGroup>()->interactable = false; },
         false},
        {"moved out from under a forbidding group",
         [this](SceneObject& holder, Button& b) {
             holder.AddComponent<CanvasGroup>()->interactable = false;
             // Asking here makes the button see the forbidding group before it is taken away, so a
             // stale answer would show. The next two cases do the same.
             EXPECT_FALSE(b.IsInteractable());
             b.sceneObject()->SetParent(canvas);
         },
         true},
        {"the forbidding group disabled",
         [](SceneObject& holder, Button& b) {
             auto* g = holder.AddComponent<CanvasGroup>();
             g->interactable = false;
             EXPECT_FALSE(b.IsInteractable());
             g->SetEnabled(false);
         },
         true},
        {"the forbidding group destroyed",
         [this](SceneObject& holder, Button& b) {
             auto* g = holder.AddComponent<CanvasGroup>();
             g->interactable = false;
             EXPECT_FALSE(b.IsInteractable());
             Destroy(g);
             // The destroyed group is gone after a frame, so this case needs one before the answer
             // is checked.
             engine.RunFrames(1);
         },
         true},
        {"a group that ignores its parents under a forbidding one",
         [](SceneObject& holder, Button& b) {
             holder.AddComponent<CanvasGroup>()->interactable = false;
             // The button's own group allows interaction and stops the search there, so the
             // forbidding one above has no say.
             b.sceneObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
         },
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        RectTransform* holder = Rect(canvas, {0, 0}, {0, 0}, {0, 0}, "holder");
        int clicks = 0;
        Button* b = MakeButton({540, 960}, &clicks);
        // Lays out the button before it moves into the holder, as its world position is kept.
        engine.RunFrames(1);
        b->sceneObject()->SetParent(holder->sceneObject());
        engine.RunFrames(2);  // the groups above are found and kept
        ASSERT_TRUE(b->IsInteractable());
        k.change(*holder->sceneObject(), *b);
        // No frame runs between the change and this check, apart from the one the destroying case
        // runs itself.
        EXPECT_EQ(b->IsInteractable(), k.interactable);
        Destroy(holder->sceneObject());
        // Destroyed on its own as well, because one case has moved the button out of the holder. A
        // leftover button would lie over the next case's.
        Destroy(b->sceneObject());
        engine.RunFrames(1);
    }
}

TEST_F(ButtonTest, ClickGoesToTheFrontMostButtonOnly) {
    int under = 0, over = 0;
    MakeButton({540, 960}, &under);
    // Covers x 450 to 750, so 560 lies in both buttons and 400 only in the first. The later
    // sibling is in front.
    MakeButton({600, 960}, &over);
    Tap({560, 960});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    Tap({400, 960});
    EXPECT_EQ(under, 1);
}

TEST_F(ButtonTest, ContentBindsClicksAndToggleValues) {
    // References start at the popup's root: "@#ClickCounter" is a component on the root itself,
    // and "@Sound/Check#Image" is one on a descendant found by its path.
    const char* json = R"({
      "name": "Popup", "components": [ { "type": "ClickCounter" } ],
      "children": [
        { "name": "Ok", "components": [
            { "type": "RectTransform", "fields": { "sizeDelta": [300, 120], "anchoredPosition": [0, 0] } },
            { "type": "Image", "fields": { "color": "#FFFFFF" } },
            { "type": "Button", "fields": { "onClick": [ { "target": "@#ClickCounter", "method": "Count" } ] } } ] },
        { "name": "Sound", "components": [
            { "type": "RectTransform", "fields": { "sizeDelta": [100, 100], "anchoredPosition": [0, -400] } },
            { "type": "Image" },
            { "type": "Toggle", "fields": { "isOn": false, "graphic": "@Sound/Check#Image",
                "onValueChanged": [ { "target": "@#ClickCounter", "method": "Changed" } ] } } ],
          "children": [ { "name": "Check", "components": [ { "type": "Image" } ] } ] } ]
    })";
    auto t = Template::Parse("Test/Popup", json);
    ASSERT_TRUE(t);
    LogCapture log;
    // Starts at -1 so that the 0 below must have been written by Instantiate.
    int errors = -1;
    SceneObject* popup = t->Instantiate(canvas, &errors);
    EXPECT_EQ(errors, 0);
    auto* counter = popup->GetComponent<ClickCounter>();
    // The toggle starts off, and after this frame its check mark must be hidden to match.
    engine.RunFrames(1);
    EXPECT_FALSE(popup->FindChild("Sound/Check")->GetComponent<Image>()->Enabled());

    Tap({540, 960});
    EXPECT_EQ(counter->clicks, 1);
    // anchoredPosition goes up while the pointer's y goes down, so -400 from the middle is 1360.
    // Two taps switch the toggle on and off again.
    Tap({540, 1360});
    Tap({540, 1360});
    EXPECT_EQ(counter->values, (std::vector<bool>{true, false}));
    auto* toggle = popup->FindChild("Sound")->GetComponent<Toggle>();
    bool heard = false;
    toggle->onValueChanged.AddListener([&heard](bool on) { heard = on; });
    // The taps left the toggle off, so this is a real change. It reaches the listener added in
    // code and the one bound by content, whose third value is counted below.
    toggle->SetIsOn(true);
    EXPECT_TRUE(heard);
    EXPECT_TRUE(popup->FindChild("Sound/Check")->GetComponent<Image>()->Enabled());
    toggle->SetIsOn(true);  // no change, no event
    EXPECT_EQ(counter->values.size(), 3u);
}

TEST_F(ButtonTest, DragPastThresholdCancelsTheClickAndSendsDragEvents) {
    int clicks = 0;
    Button* b = MakeButton({540, 960}, &clicks);
    // The button takes the press, so no "down" reaches this recorder. The drag passes the button
    // by and goes to the nearest parent that handles it.
    auto* rec = canvas->AddComponent<PointerRecorder>();  // the parent takes drags
    (void)b;
    Pointer::Press(500, 960);
    engine.RunFrames(1);
    Pointer::Move(510, 960);  // under the threshold
    engine.RunFrames(1);
    // Crossing the threshold sends "begin" and the first "drag" in one frame; the move to 510 sent
    // nothing.
    Pointer::Move(600, 960);
    engine.RunFrames(1);
    Pointer::Move(620, 960);
    engine.RunFrames(1);
    // Still inside the button, so it is the drag alone that cancels the click.
    Pointer::Release(620, 960);
    engine.RunFrames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(rec->events, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
}

}  // namespace

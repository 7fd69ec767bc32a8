/*
 * Builds a fixed scene in code: a camera, world sprites, a line and particles, then a canvas with
 * a panel, a progress ring and a button. Two helpers create an object and its component with the
 * placement filled in, and Build sets the rest. At the end the sun and the ring are handed to
 * TestSceneAnimator, whose Update moves them from the game clock.
 */
#include "platform/frontend/TestScene.h"

#include <cmath>

#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// Each Field call returns the builder, so the calls chain; the names given here are the ones
// ReadComponentField looks up.
void TestSceneAnimator::Describe(TypeBuilder<TestSceneAnimator>& t) {
    t.Field("spinner", &TestSceneAnimator::spinner)
        .Field("fill", &TestSceneAnimator::fill)
        .Field("degreesPerSecond", &TestSceneAnimator::degreesPerSecond)
        .Field("fillPeriod", &TestSceneAnimator::fillPeriod);
}
SLOTFIT_COMPONENT(TestSceneAnimator);

void TestSceneAnimator::Update() {
    // The angle comes from the clock rather than from adding up steps: at 20 degrees per second,
    // 4.5 s gives 90 degrees and a full turn takes 18 s.
    if (SceneObject* s = spinner.Get())
        s->transform.SetLocalEulerAngles({0, 0, float(Time::time) * degreesPerSecond});
    // The period test keeps a zero out of fmod and the division. With a period of 3, time 4 leaves
    // 1 and fills a third.
    if (Image* f = fill.Get(); f && fillPeriod > 0.0f)
        f->fillAmount = float(std::fmod(Time::time, double(fillPeriod)) / fillPeriod);
}

namespace {

// Scales x and y alike and leaves z at 1. The renderer is returned so the caller can get back to
// its object, as Build does for the sun.
SpriteRenderer* AddSprite(Scene& scene, const char* name, const char* sprite, glm::vec2 at, float scale,
                          int order) {
    SceneObject* o = scene.CreateObject(name);
    o->transform.localPosition = glm::vec3(at, 0.0f);
    o->transform.localScale = glm::vec3(scale, scale, 1.0f);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Load(sprite);
    r->sortingOrder = order;
    return r;
}

RectTransform* AddRect(Scene& scene, const char* name, SceneObject* parent, glm::vec2 anchor, glm::vec2 size,
                       glm::vec2 position) {
    SceneObject* o = scene.CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    // Both anchors share one point, so the rectangle is given by its size and its offset from
    // there, not by a stretch between two anchors.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->sizeDelta = size;
    rt->anchoredPosition = position;
    return rt;
}

}  // namespace

void TestScene::Build(Scene& scene) {
    SceneObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    // Sits 10 units away from the sprites, which AddSprite puts at z 0.
    cameraObject->transform.localPosition = {0, 0, -10};
    cameraObject->AddComponent<Camera>()->backgroundColor = glm::vec4(0.62f, 0.85f, 0.94f, 1.0f);

    // Everything drawn in the world lies at z 0, so the sorting orders give the layering: 0 hill,
    // 1 sun, 2 the small sprites, 3 line, 4 sparks.
    AddSprite(scene, "Hill", "Sprites/Test/hill.svg", {0, -7}, 2.8f, 0);
    SpriteRenderer* sun = AddSprite(scene, "Sun", "Sprites/Test/sun.svg", {2.6f, 5.2f}, 1.2f, 1);
    AddSprite(scene, "Tile", "Sprites/Test/tile_blue.svg", {-3, 1}, 1.4f, 2);
    AddSprite(scene, "Disc", "Sprites/Test/disc_red.svg", {-1, 1}, 1.4f, 2);
    AddSprite(scene, "Hat", "emoji:1F3A9", {1.6f, 1}, 1.2f, 2);

    SceneObject* lineObject = scene.CreateObject("Line");
    auto* line = lineObject->AddComponent<LineRenderer>();
    line->points = {{-4, -1, 0}, {-2, -0.2f, 0}, {0, -1, 0}, {2, -0.2f, 0}, {4, -1, 0}};
    line->startColor = glm::vec4(1.0f, 0.55f, 0.2f, 1.0f);
    line->endColor = glm::vec4(0.6f, 0.3f, 0.9f, 1.0f);
    line->width = 0.25f;
    line->sortingOrder = 3;

    SceneObject* sparkObject = scene.CreateObject("Sparks");
    sparkObject->transform.localPosition = {0, 3, 0};
    auto* sparks = sparkObject->AddComponent<ParticleSystem>();
    sparks->color = glm::vec4(1.0f, 0.9f, 0.4f, 1.0f);
    sparks->endColor = glm::vec4(1.0f, 0.5f, 0.3f, 0.0f);
    sparks->loop = true;
    sparks->interval = 1.5f;
    sparks->sortingOrder = 4;
    // Started last, so that its colours, loop and interval are in place when it begins.
    sparks->Play();

    SceneObject* canvasObject = scene.CreateObject("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;

    // Offsets are signed to point inwards: the panel goes -200 from an anchor at y 1, the ring and
    // button go 420 and 240 from anchors at y 0.
    RectTransform* panel = AddRect(scene, "Panel", canvasObject, {0.5f, 1.0f}, {900, 260}, {0, -200});
    panel->sceneObject()->AddComponent<Image>()->sprite = Sprite::Load("Sprites/Test/panel.svg");
    RectTransform* title = AddRect(scene, "Title", panel->sceneObject(), {0.5f, 0.5f}, {860, 200}, {0, 0});
    auto* titleText = title->sceneObject()->AddComponent<Text>();
    titleText->text = "Slot Fit";
    titleText->fontSize = 110;
    titleText->fontStyle = FontStyle::Bold;
    titleText->color = glm::vec4(0.48f, 0.29f, 0.12f, 1.0f);

    RectTransform* ring = AddRect(scene, "Progress", canvasObject, {0.0f, 0.0f}, {180, 180}, {150, 420});
    // Kept in a variable because the animator at the end drives this image's fillAmount.
    auto* fill = ring->sceneObject()->AddComponent<Image>();
    fill->sprite = Sprite::Load("Sprites/Test/ring.svg");
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Radial360;
    fill->fillOrigin = 2;

    RectTransform* button = AddRect(scene, "Button", canvasObject, {0.5f, 0.0f}, {520, 180}, {0, 240});
    button->sceneObject()->AddComponent<Image>()->sprite = Sprite::Load("Sprites/Test/button.svg");
    auto* b = button->sceneObject()->AddComponent<Button>();
    // The listener holds a Ref instead of the raw pointer and asks it at each click, so a null
    // answer skips the burst and the click is only logged.
    Ref<ParticleSystem> sparkRef(sparks);
    b->onClick.AddListener([sparkRef] {
        Log::Info("Test button clicked");
        if (ParticleSystem* p = sparkRef.Get()) p->Emit(40);
    });
    RectTransform* label = AddRect(scene, "Label", button->sceneObject(), {0.5f, 0.5f}, {500, 160}, {0, 6});
    auto* labelText = label->sceneObject()->AddComponent<Text>();
    labelText->text = "Tap me";
    labelText->fontSize = 72;
    labelText->fontStyle = FontStyle::Bold;

    auto* animator = scene.CreateObject("Animator")->AddComponent<TestSceneAnimator>();
    animator->spinner = Ref<SceneObject>(sun->sceneObject());
    animator->fill = Ref<Image>(fill);
}

// A scene test with one canvas at the design frame, and helpers to make rectangles in it.
#pragma once

#include <gtest/gtest.h>

#include "platform/input/Pointer.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIPointerDispatcher.h"
#include "tests/support/SceneTest.h"

// Gives UI tests a canvas, rectangles and images placed under it, and a simulated tap. SetUp
// installs the pointer dispatcher before it makes the canvas; the tests then build their tree
// downwards from there. Tap works through Pointer and whole engine frames and calls no handler
// itself.
class UIFixture : public SceneTest {
  protected:
    void SetUp() override {
        UIPointerDispatcher::Install(engine);
        canvas = MakeCanvas("Canvas", 0);
    }

    SceneObject* MakeCanvas(const char* name, int sortingOrder) {
        SceneObject* o = engine.GetScene().CreateObject(name);
        o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        o->AddComponent<CanvasScaler>();
        return o;
    }
    RectTransform* Rect(SceneObject* parent, glm::vec2 anchor, glm::vec2 size, glm::vec2 position,
                        const char* name = "ui") {
        SceneObject* o = engine.GetScene().CreateObject(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = anchor;
        rt->sizeDelta = size;
        rt->anchoredPosition = position;
        return rt;
    }
    // A plain colour image of `size` centred on the screen point `centre` (design pixels, y down),
    // anchored at its parent's bottom-left corner.
    Image* ImageAt(SceneObject* parent, glm::vec2 centre, glm::vec2 size, const char* name = "image") {
        const UIRect p = parent->GetComponent<RectTransform>()->ScreenRect();
        // Screen pixels per unit of the parent's own size, taken from the width. A parent without
        // width gets 1, so nothing is divided by zero.
        const float k = parent->GetComponent<RectTransform>()->Size().x > 0
                            ? p.width / parent->GetComponent<RectTransform>()->Size().x
                            : 1.0f;
        // The position counts upwards from the parent's bottom edge, so y is flipped: in a parent
        // 200 by 100 pixels at the origin with k = 2, centre (60, 40) becomes position (30, 30).
        RectTransform* rt =
            Rect(parent, {0, 0}, size, {(centre.x - p.x) / k, (p.y + p.height - centre.y) / k}, name);
        return rt->sceneObject()->AddComponent<Image>();
    }
    void Tap(glm::vec2 p) {
        Pointer::Press(p.x, p.y);
        // Press and release each get a frame of their own, so the engine runs once with the
        // pointer down.
        engine.RunFrames(1);
        Pointer::Release(p.x, p.y);
        engine.RunFrames(1);
    }

    SceneObject* canvas = nullptr;
};

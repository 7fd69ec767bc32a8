#include "platform/ui/UIRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/DrawContext.h"
#include "platform/render/DrawPass.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace {

void CollectCanvases(SceneObject* o, std::vector<Canvas*>& out) {
    if (!o->ActiveInHierarchy() || o->DestroyRequested()) return;
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->Enabled()) {
        out.push_back(c);  // nested canvases draw as part of this one
        return;
    }
    for (const auto& child : o->Children()) CollectCanvases(child.get(), out);
}

struct WalkState {
    float alpha = 1.0f;
    bool blocks = true;
    bool clipped = false;
    UIRect clip;
};

UIRect Intersect(const UIRect& a, const UIRect& b) {
    const glm::vec2 mn = glm::max(a.Min(), b.Min()), mx = glm::min(a.Max(), b.Max());
    return UIRect{mn.x, mn.y, std::max(0.0f, mx.x - mn.x), std::max(0.0f, mx.y - mn.y)};
}

// The screen box of a local rectangle of `rt`.
UIRect ScreenBox(const RectTransform& rt, const UIRect& local) {
    const glm::mat4 m = rt.transform().LocalToWorldMatrix();
    const glm::vec2 corners[4] = {
        local.Min(), {local.x, local.y + local.height}, local.Max(), {local.x + local.width, local.y}};
    glm::vec2 mn(1e30f), mx(-1e30f);
    for (const auto& c : corners) {
        const glm::vec2 s = RectTransform::CanvasToScreen(glm::vec2(m * glm::vec4(c, 0.0f, 1.0f)));
        mn = glm::min(mn, s);
        mx = glm::max(mx, s);
    }
    return UIRect{mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

void WalkNode(SceneObject* o, WalkState state, const std::function<void(const UIRenderer::Visit&)>& fn) {
    if (!o->ActiveInHierarchy() || o->DestroyRequested()) return;
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
        if (!g->Enabled()) continue;
        state.alpha = g->ignoreParentGroups ? g->alpha : state.alpha * g->alpha;
        state.blocks = g->ignoreParentGroups ? g->blocksRaycasts : state.blocks && g->blocksRaycasts;
    }
    bool drawOwn = true;
    if (RectTransform* rt = o->GetComponent<RectTransform>()) {
        UIRect local = rt->Rect();
        bool clips = false;
        if (Mask* m = o->GetComponent<Mask>(); m && m->Enabled()) {
            clips = true;
            drawOwn = m->showMaskGraphic;
        }
        if (RectMask2D* m = o->GetComponent<RectMask2D>(); m && m->Enabled()) {
            clips = true;
            local.x += m->padding.x;
            local.y += m->padding.y;
            local.width = std::max(0.0f, local.width - m->padding.x - m->padding.z);
            local.height = std::max(0.0f, local.height - m->padding.y - m->padding.w);
        }
        if (clips) {
            const UIRect box = ScreenBox(*rt, local);
            state.clip = state.clipped ? Intersect(state.clip, box) : box;
            state.clipped = true;
        }
    }
    for (const auto& c : o->Components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->Enabled()) continue;
        fn(UIRenderer::Visit{g, state.alpha, state.clipped, state.clip, state.blocks, drawOwn});
    }
    for (size_t i = 0; i < o->Children().size(); ++i) WalkNode(o->Children()[i].get(), state, fn);
}

}  // namespace

std::vector<Canvas*> UIRenderer::RootCanvases(const Scene& scene) {
    std::vector<Canvas*> out;
    for (const auto& root : scene.Roots()) CollectCanvases(root.get(), out);
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void UIRenderer::SyncAll(const Scene& scene) {
    for (Canvas* c : RootCanvases(scene)) RectTransform::SyncTree(c->sceneObject());
}

void UIRenderer::Walk(const Scene& scene, const std::function<void(const Visit&)>& fn) {
    for (Canvas* c : RootCanvases(scene)) {
        RectTransform::SyncTree(c->sceneObject());
        WalkNode(c->sceneObject(), WalkState{}, fn);
    }
}

// The UI is drawn over the world, and canvases are left out of the world pass.
[[maybe_unused]] const bool uiPassRegistered = DrawPasses::Register(
    {100, &UIRenderer::Draw, [](const SceneObject& o) { return o.GetComponent<Canvas>() != nullptr; }});

void UIRenderer::Draw(const Scene& scene, DrawContext& ctx) {
    Walk(scene, [&ctx](const Visit& v) {
        if (!v.drawn || v.groupAlpha <= 0.0f) return;
        if (!v.clipped) {
            v.graphic->DrawUI(ctx, v.groupAlpha);
            return;
        }
        const glm::vec2 mn = glm::floor(ctx.ScreenToPixel(v.clip.Min()));
        const glm::vec2 mx = glm::ceil(ctx.ScreenToPixel(v.clip.Max()));
        ctx.PushClip(SDL_Rect{int(mn.x), int(mn.y), int(mx.x - mn.x), int(mx.y - mn.y)});
        if (!ctx.ClippedAway()) v.graphic->DrawUI(ctx, v.groupAlpha);
        ctx.PopClip();
    });
}

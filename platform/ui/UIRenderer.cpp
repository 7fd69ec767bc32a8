/*
 * Finds the root canvases of a scene, lays out each tree and visits its graphics in draw order
 * with the alpha, clip and ray blocking gathered from their ancestors. Drawing and hit testing
 * share this walk, so both see the same order and clips. For drawing, visits that would show
 * nothing are dropped, and what lies beneath the last full-frame cover can be skipped.
 */
#include "platform/ui/UIRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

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
    // A disabled canvas does not stop the search, so an enabled canvas below it becomes a root of
    // its own.
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->Enabled()) {
        out.push_back(c);  // nested canvases draw as part of this one
        return;
    }
    for (const auto& child : o->Children()) CollectCanvases(child.get(), out);
}

// What a node hands down to its children. It is passed by value, so a change made in one branch
// does not reach its siblings.
struct WalkState {
    float alpha = 1.0f;
    bool blocks = true;
    bool clipped = false;
    UIRect clip;
};

// Disjoint boxes give size zero instead of a negative one: spans 0 to 10 and 20 to 30 yield x 20
// and width 0.
UIRect Intersect(const UIRect& a, const UIRect& b) {
    const glm::vec2 mn = glm::max(a.Min(), b.Min()), mx = glm::min(a.Max(), b.Max());
    return UIRect{mn.x, mn.y, std::max(0.0f, mx.x - mn.x), std::max(0.0f, mx.y - mn.y)};
}

// The screen box of a local rectangle of `rt`.
UIRect ScreenBox(const RectTransform& rt, const UIRect& local) {
    const glm::mat4 m = rt.transform().LocalToWorldMatrix();
    // All four corners are mapped because a rotated rectangle's box can take its extremes from any
    // of them.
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

// What a component is to the walk, found once per concrete type: dynamic casts on every node of every
// walk were most of the cost of drawing and hit-testing the UI.
enum Role : uint8_t { kNone = 0, kGroup = 1, kRect = 2, kMask = 4, kRectMask = 8, kGraphic = 16 };

uint8_t RoleOf(Component* c) {
    static std::unordered_map<std::type_index, uint8_t> roles;
    // typeid on the dereferenced pointer gives the concrete class, so the casts below run once per
    // class and the result serves all its instances.
    const std::type_index type(typeid(*c));
    auto it = roles.find(type);
    if (it != roles.end()) return it->second;
    uint8_t r = kNone;
    if (dynamic_cast<CanvasGroup*>(c)) r |= kGroup;
    if (dynamic_cast<RectTransform*>(c)) r |= kRect;
    if (dynamic_cast<Mask*>(c)) r |= kMask;
    if (dynamic_cast<RectMask2D*>(c)) r |= kRectMask;
    if (dynamic_cast<Graphic*>(c)) r |= kGraphic;
    roles.emplace(type, r);
    return r;
}

void WalkNode(SceneObject* o, WalkState state, const std::function<void(const UIRenderer::Visit&)>& fn) {
    if (!o->ActiveInHierarchy() || o->DestroyRequested()) return;
    RectTransform* rt = nullptr;
    Mask* mask = nullptr;
    RectMask2D* rectMask = nullptr;
    bool graphics = false;
    for (const auto& c : o->Components()) {
        if (c->DestroyRequested()) continue;
        const uint8_t role = RoleOf(c.get());
        if (role & kGroup) {
            auto* g = static_cast<CanvasGroup*>(c.get());
            if (!g->Enabled()) continue;
            // Parent alpha 0.5 and group alpha 0.5 give 0.25; with ignoreParentGroups the result
            // is 0.5 whatever the parents hold.
            state.alpha = g->ignoreParentGroups ? g->alpha : state.alpha * g->alpha;
            state.blocks = g->ignoreParentGroups ? g->blocksRaycasts : state.blocks && g->blocksRaycasts;
        }
        if ((role & kRect) && !rt) rt = static_cast<RectTransform*>(c.get());
        if ((role & kMask) && !mask) mask = dynamic_cast<Mask*>(c.get());
        if ((role & kRectMask) && !rectMask) rectMask = dynamic_cast<RectMask2D*>(c.get());
        graphics = graphics || (role & kGraphic);
    }
    bool drawOwn = true;
    if (rt) {
        UIRect local = rt->Rect();
        bool clips = false;
        if (mask && mask->Enabled()) {
            clips = true;
            drawOwn = mask->showMaskGraphic;
        }
        if (rectMask && rectMask->Enabled()) {
            clips = true;
            local.x += rectMask->padding.x;
            local.y += rectMask->padding.y;
            // Padding is taken off both sides: width 100 with padding x 10 and z 20 moves the left
            // edge by 10 and leaves 70; oversized padding ends at 0.
            local.width = std::max(0.0f, local.width - rectMask->padding.x - rectMask->padding.z);
            local.height = std::max(0.0f, local.height - rectMask->padding.y - rectMask->padding.w);
        }
        if (clips) {
            const UIRect box = ScreenBox(*rt, local);
            // Nested clips intersect, so a child can narrow the area but not widen it; the first
            // clip is taken whole, since state.clip means nothing before it.
            state.clip = state.clipped ? Intersect(state.clip, box) : box;
            state.clipped = true;
        }
    }
    // Graphics are visited in a second pass because a group or mask may sit after the graphic in
    // the component list and must still apply to it.
    if (graphics)
        for (const auto& c : o->Components()) {
            if (c->DestroyRequested() || !(RoleOf(c.get()) & kGraphic)) continue;
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->Enabled()) continue;
            fn(UIRenderer::Visit{g, state.alpha, state.clipped, state.clip, state.blocks, drawOwn});
        }
    // Children come after the node's own graphics and so are drawn over them.
    for (size_t i = 0; i < o->Children().size(); ++i) WalkNode(o->Children()[i].get(), state, fn);
}

}  // namespace

std::vector<Canvas*> UIRenderer::RootCanvases(const Scene& scene) {
    // Finding them walks the whole scene, and the pointer, the layout and the drawing each ask every
    // frame: the list is kept until the hierarchy changes. The order is sorted on every call, since a
    // canvas's sortingOrder may change without one.
    struct Found {
        const Scene* scene = nullptr;
        uint64_t revision = 0;
        std::vector<Canvas*> canvases;
    };
    thread_local Found found;
    // The scene's address is compared as well, because two scenes can have the same revision
    // number.
    if (found.scene != &scene || found.revision != scene.Revision()) {
        found.canvases.clear();
        for (const auto& root : scene.Roots()) CollectCanvases(root.get(), found.canvases);
        found.scene = &scene;
        found.revision = scene.Revision();
    }
    std::vector<Canvas*> out = found.canvases;
    // Stable and allocation-free for the few canvases there are.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t k = i; k > 0 && out[k - 1]->sortingOrder > out[k]->sortingOrder; --k)
            std::swap(out[k - 1], out[k]);
    return out;
}

void UIRenderer::SyncAll(const Scene& scene) {
    for (Canvas* c : RootCanvases(scene)) RectTransform::SyncTree(c->sceneObject());
}

void UIRenderer::Walk(const Scene& scene, const std::function<void(const Visit&)>& fn) {
    for (Canvas* c : RootCanvases(scene)) {
        // Layout comes first because WalkNode reads rectangles and matrices for its clips.
        RectTransform::SyncTree(c->sceneObject());
        WalkNode(c->sceneObject(), WalkState{}, fn);
    }
}

// The UI is drawn over the world, and canvases are left out of the world pass.
[[maybe_unused]] const bool uiPassRegistered = DrawPasses::Register(
    {100, &UIRenderer::Draw, [](const SceneObject& o) { return o.GetComponent<Canvas>() != nullptr; },
     &UIRenderer::CoversFrame});

namespace {

// Whether a visit paints the whole frame opaquely: drawn, at full alpha, with no clip inside the frame.
bool Covers(const UIRenderer::Visit& v, DrawContext& ctx) {
    if (!v.drawn || v.groupAlpha < 1.0f) return false;
    // A clipped graphic can still cover the frame when its clip reaches or passes all four screen
    // edges.
    if (v.clipped) {
        const UIRect screen{0.0f, 0.0f, float(Screen::Width()), float(Screen::Height())};
        if (v.clip.x > screen.x || v.clip.y > screen.y || v.clip.Max().x < screen.Max().x ||
            v.clip.Max().y < screen.Max().y)
            return false;
    }
    return v.graphic->CoversFrame(ctx, v.groupAlpha);
}

// The index of the last visit that covers the frame.
std::optional<size_t> LastCover(const std::vector<UIRenderer::Visit>& visits, DrawContext& ctx) {
    // Searched from the back, since the last cover hides whatever was drawn before it.
    for (size_t i = visits.size(); i-- > 0;)
        if (Covers(visits[i], ctx)) return i;
    return std::nullopt;
}

std::vector<UIRenderer::Visit> Visits(const Scene& scene) {
    std::vector<UIRenderer::Visit> visits;
    visits.reserve(256);
    UIRenderer::Walk(scene, [&visits](const UIRenderer::Visit& v) {
        // Hidden mask graphics and fully faded ones are dropped here and not in Walk, because the
        // ray cast still has to see them.
        if (v.drawn && v.groupAlpha > 0.0f) visits.push_back(v);
    });
    return visits;
}

}  // namespace

bool UIRenderer::CoversFrame(const Scene& scene, DrawContext& ctx) {
    const std::vector<Visit> visits = Visits(scene);
    return LastCover(visits, ctx).has_value();
}

void UIRenderer::Draw(const Scene& scene, DrawContext& ctx) {
    const std::vector<Visit> visits = Visits(scene);
    // With visits 0 to 9 and a cover at 6, drawing starts at 6; without a cover, or when the
    // context does not occlude, it starts at 0.
    const size_t first = ctx.Occludes() ? LastCover(visits, ctx).value_or(0) : 0;
    for (size_t i = first; i < visits.size(); ++i) {
        const Visit& v = visits[i];
        if (!v.clipped) {
            v.graphic->DrawUI(ctx, v.groupAlpha);
            continue;
        }
        // Rounding goes outward so that partly covered pixels are kept: edges at 10.4 and 20.2
        // become 10 and 21, 11 pixels wide.
        const glm::vec2 mn = glm::floor(ctx.ScreenToPixel(v.clip.Min()));
        const glm::vec2 mx = glm::ceil(ctx.ScreenToPixel(v.clip.Max()));
        ctx.PushClip(SDL_Rect{int(mn.x), int(mn.y), int(mx.x - mn.x), int(mx.y - mn.y)});
        // The clip is popped even when nothing is drawn, keeping push and pop paired.
        if (!ctx.ClippedAway()) v.graphic->DrawUI(ctx, v.groupAlpha);
        ctx.PopClip();
    }
}

/*
 * Keeps a rectangle's anchored layout and its Transform position in agreement. Sizes are worked
 * out on demand from the chain of parent rectangles, while positions are stored and reconciled by
 * SyncWith against what the last sync recorded. SyncUp brings one chain up to date and SyncTree a
 * branch, handing each parent's size down. Reads in world or screen space call SyncUp first,
 * except ScreenPointToLocalPointSynced, which relies on an earlier sync. Cached parent lookups go
 * stale together through the shared rectEpoch.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <typeinfo>
#include <vector>

#include "platform/content/TypeRegistry.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("anchoredPosition", &RectTransform::anchoredPosition);
}
SLOTFIT_COMPONENT(RectTransform);

namespace {

// Changes whenever a rectangle is made or destroyed, so kept parent lookups never dangle.
uint64_t rectEpoch = 1;

// Anchors at 0 and 1 in a parent 200 wide with a sizeDelta of -20 give 200 - 20 = 180; equal
// anchors leave sizeDelta as the size.
glm::vec2 SizeIn(const RectTransform& r, const glm::vec2& parentSize) {
    return (r.anchorMax - r.anchorMin) * parentSize + r.sizeDelta;
}

// A template because ParentInfo is private to RectTransform and can't be named here. With a parent
// 200 wide and pivot 0.5, the left edge is at -100; anchors 0 and 1 then mix to -100 for pivot 0
// and to 0 for pivot 0.5.
template <typename P>
glm::vec2 Reference(const RectTransform& r, const P& p) {
    const glm::vec2 min = -p.pivot * p.size;
    const glm::vec2 a0 = min + r.anchorMin * p.size;
    const glm::vec2 a1 = min + r.anchorMax * p.size;
    return glm::mix(a0, a1, r.pivot);
}

// The object's own rectangle, found by exact type (nothing derives from RectTransform), which is far
// cheaper than a dynamic cast on every component of every laid-out object each frame.
RectTransform* RectOf(const SceneObject* o) {
    for (const auto& c : o->Components())
        if (typeid(*c) == typeid(RectTransform) && !c->DestroyRequested())
            return static_cast<RectTransform*>(c.get());
    return nullptr;
}

}  // namespace

RectTransform::RectTransform() {
    ++rectEpoch;
}

RectTransform::~RectTransform() {
    ++rectEpoch;
}

// Looks at the direct parent alone, so a plain object in between ends the chain. A null result is
// cached too, which spares plain parents a new search.
RectTransform* RectTransform::ParentRect() const {
    const SceneObject* p = sceneObject() ? sceneObject()->Parent() : nullptr;
    if (!p) return nullptr;
    if (p != cachedParentObject_ || cachedEpoch_ != rectEpoch) {
        cachedParent_ = RectOf(p);
        cachedParentObject_ = p;
        cachedEpoch_ = rectEpoch;
    }
    return cachedParent_;
}

// Climbs the chain through the parent's Size() and reads no Transform position. A size of 100 by
// 40 with pivot (0.5, 0) gives x -50 and y 0.
UIRect RectTransform::Rect() const {
    const RectTransform* parent = ParentRect();
    const glm::vec2 size = SizeIn(*this, parent ? parent->Size() : glm::vec2(0.0f));
    return UIRect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (!parent) return Reference(*this, ParentInfo{});
    return Reference(*this, ParentInfo{parent->Size(), parent->pivot});
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    // A const read still has to sync, which may write the positions of this rectangle and its
    // ancestors.
    const_cast<RectTransform*>(this)->SyncUp();
    const UIRect r = Rect();
    const glm::mat4 m = transform().LocalToWorldMatrix();
    const glm::vec2 local[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    std::array<glm::vec3, 4> out;
    for (int i = 0; i < 4; ++i) out[size_t(i)] = glm::vec3(m * glm::vec4(local[i], 0.0f, 1.0f));
    return out;
}

void RectTransform::GetWorldCorners(glm::vec3 out[4]) const {
    const auto c = WorldCorners();
    for (int i = 0; i < 4; ++i) out[i] = c[size_t(i)];
}

UIRect RectTransform::ScreenRect() const {
    const auto c = WorldCorners();
    glm::vec2 mn(1e30f), mx(-1e30f);
    for (const auto& p : c) {
        const glm::vec2 s = CanvasToScreen(glm::vec2(p));
        mn = glm::min(mn, s);
        mx = glm::max(mx, s);
    }
    return UIRect{mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

glm::vec2 RectTransform::ScreenCentre() const {
    const_cast<RectTransform*>(this)->SyncUp();
    const UIRect r = Rect();
    const glm::vec4 c = transform().LocalToWorldMatrix() * glm::vec4(r.Centre(), 0.0f, 1.0f);
    return CanvasToScreen(glm::vec2(c));
}

Canvas* RectTransform::GetCanvas() const {
    return sceneObject() ? sceneObject()->GetComponentInParent<Canvas>() : nullptr;
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* top = nullptr;
    for (SceneObject* o = sceneObject(); o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>()) top = c;
    return top;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const RectTransform* parent = ParentRect();
    const glm::vec2 p = parent ? parent->Size() : glm::vec2(0.0f);
    const int i = int(axis);
    // SizeIn solved for sizeDelta: anchors 0 and 1 in a parent 300 wide and a wanted size of 120
    // give 120 - 300 = -180.
    sizeDelta[i] = size - (anchorMax[i] - anchorMin[i]) * p[i];
}

void RectTransform::Sync() {
    const RectTransform* parent = ParentRect();
    SyncWith(parent ? ParentInfo{parent->Size(), parent->pivot} : ParentInfo{}, sceneObject()->Parent());
}

// The order of the cases decides what wins when several things changed: an edited anchoredPosition
// beats a moved Transform, which beats a moved reference. With a reference of 50 and
// anchoredPosition 10 the local position becomes 60; a tween to 75 reads back 25; the reference
// then moving to 80 writes 105.
void RectTransform::SyncWith(const ParentInfo& p, const SceneObject* parent) {
    const glm::vec2 ref = Reference(*this, p);
    glm::vec3& lp = transform().localPosition;
    const glm::vec2 local(lp);
    if (!synced_ || anchoredPosition != lastAnchored_) {
        lp.x = ref.x + anchoredPosition.x;
        lp.y = ref.y + anchoredPosition.y;
    } else if (local != lastLocal_ || parent != lastParent_) {
        anchoredPosition = local - ref;
    } else if (ref != lastReference_) {
        lp.x = ref.x + anchoredPosition.x;
        lp.y = ref.y + anchoredPosition.y;
    }
    // Recorded after the writes, so the next sync doesn't take this one's own result for a tween.
    synced_ = true;
    lastAnchored_ = anchoredPosition;
    lastLocal_ = glm::vec2(lp);
    lastReference_ = ref;
    lastParent_ = parent;
}

void RectTransform::SyncUp() {
    // The rectangles from this one up (a chain of rectangles ends below a plain object or at a root).
    constexpr int kInline = 32;
    // A fixed array spares the usual short chain a heap allocation; rectangles past the 32nd go to
    // longChain.
    RectTransform* inlineChain[kInline];
    std::vector<RectTransform*> longChain;
    int n = 0;
    for (RectTransform* r = this; r; r = r->ParentRect()) {
        if (n < kInline)
            inlineChain[n] = r;
        else
            longChain.push_back(r);
        ++n;
    }
    auto at = [&](int i) { return i < kInline ? inlineChain[i] : longChain[size_t(i - kInline)]; };
    // The root canvas sets the frame: usually the top of the chain, else further up.
    for (const SceneObject* o = at(n - 1)->sceneObject(); o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>()) c->Sync();
    for (int i = n - 1; i >= 0; --i) at(i)->Sync();
}

// Passes size and pivot down as it goes, so no rectangle has to climb its ancestors again. A plain
// object passes on zeros, matching what Sync uses when there is no parent rectangle.
void RectTransform::SyncBelow(SceneObject* o, const ParentInfo& parent) {
    if (!o->ActiveInHierarchy()) return;  // synced when shown
    ParentInfo mine{};
    if (RectTransform* rt = RectOf(o)) {
        rt->SyncWith(parent, o->Parent());
        mine = ParentInfo{SizeIn(*rt, parent.size), rt->pivot};
    }
    for (const auto& child : o->Children()) SyncBelow(child.get(), mine);
}

void RectTransform::SyncTree(SceneObject* root) {
    if (!root) return;
    RectTransform* rt = RectOf(root);
    if (rt)
        rt->SyncUp();
    else if (Canvas* c = root->GetComponent<Canvas>())
        c->Sync();
    const ParentInfo mine = rt ? ParentInfo{rt->Size(), rt->pivot} : ParentInfo{};
    for (const auto& child : root->Children()) SyncBelow(child.get(), mine);
}

// A flip about the screen's height, and so its own inverse: at height 1080, y 100 becomes 980 and
// back.
glm::vec2 RectTransform::CanvasToScreen(const glm::vec2& c) {
    return {c.x, float(Screen::Height()) - c.y};
}

glm::vec2 RectTransform::ScreenToCanvas(const glm::vec2& s) {
    return {s.x, float(Screen::Height()) - s.y};
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                       const glm::vec2& screenPoint, const Camera* /*camera*/,
                                                       glm::vec2& localPoint) {
    const_cast<RectTransform&>(rect).SyncUp();
    return ScreenPointToLocalPointSynced(rect, screenPoint, localPoint);
}

bool RectTransform::ScreenPointToLocalPointSynced(const RectTransform& rect, const glm::vec2& screenPoint,
                                                  glm::vec2& localPoint) {
    const glm::mat4 m = rect.transform().LocalToWorldMatrix();
    // Only the rectangle's own plane matters: solve in x and y, so a flattened z (a press animation
    // scales z to 0) changes nothing. The plane must not collapse to a line on screen.
    const glm::mat2 axes{glm::vec2(m[0]), glm::vec2(m[1])};
    // localPoint is left untouched here, so callers must check the result before using it.
    if (std::fabs(glm::determinant(axes)) < 1e-12f) return false;
    // Solves axes * local + origin = point. With a scale of 2 and origin (100, 50), canvas point
    // (140, 50) gives (20, 0).
    localPoint = glm::inverse(axes) * (ScreenToCanvas(screenPoint) - glm::vec2(m[3]));
    return std::isfinite(localPoint.x) && std::isfinite(localPoint.y);
}

bool RectTransform::RectangleContainsScreenPoint(const RectTransform& rect, const glm::vec2& screenPoint,
                                                 const Camera* camera) {
    glm::vec2 local;
    // local has no usable value unless the conversion succeeds, so the two tests must keep this
    // order. Points on the edge count as inside.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
           rect.Rect().Contains(local);
}

RectTransform* EnsureRectTransform(SceneObject* object) {
    if (!object) return nullptr;
    if (auto* rt = object->GetComponent<RectTransform>()) return rt;
    return object->AddComponent<RectTransform>();
}

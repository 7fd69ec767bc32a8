/*
 * Lays pages side by side in a content rectangle and slides that rectangle left to show one.
 * Drags, animation steps and relayouts all move it through SetPosition, which keeps it within the
 * page range. A drag measures its speed as it goes, and its release picks a page and hands over to
 * GoToPage, which either jumps or starts an animation that Update advances. LateUpdate lays out
 * again when the page count or the width changes.
 */
#include "platform/ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "platform/content/TypeRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace {
// A release this long after the last movement is no swipe.
constexpr double kPageStillBeforeRelease = 0.1;
}  // namespace

void PageView::Describe(TypeBuilder<PageView>& t) {
    t.Field("content", &PageView::content)
        .Field("snapDuration", &PageView::snapDuration)
        .Field("swipeSpeed", &PageView::swipeSpeed)
        .Field("onBeginDrag", &PageView::onBeginDrag)
        .Field("onPageChanged", &PageView::onPageChanged);
}
SLOTFIT_COMPONENT(PageView);

void PageView::Awake() {
    EnsureRectTransform(sceneObject());
    // An existing mask of either kind is kept, so the view does not get a second clip.
    if (!sceneObject()->GetComponent<Mask>() && !sceneObject()->GetComponent<RectMask2D>())
        sceneObject()->AddComponent<RectMask2D>();
    Relayout();
}

void PageView::Start() {
    // Content may have added pages after creation.
    Relayout();
}

// An assigned content wins; otherwise a child named "Content" is found or created, then kept in
// the public field for later calls.
RectTransform* PageView::Content() {
    if (!content) {
        SceneObject* o = sceneObject()->FindChild("Content");
        if (!o) o = sceneObject()->GetScene()->CreateObject("Content", sceneObject());
        content = EnsureRectTransform(o);
    }
    return content.Get();
}

// Reads the field directly, because a const method cannot create the content; without one there
// are 0 pages. The filter must match the one in Relayout, or LateUpdate would see a different
// count and lay out every frame.
int PageView::PageCount() const {
    const RectTransform* c = content.Get();
    if (!c) return 0;
    int n = 0;
    for (const auto& child : c->sceneObject()->Children())
        if (child->ActiveSelf() && !child->DestroyRequested()) ++n;
    return n;
}

float PageView::PageWidth() const {
    const auto* rt = sceneObject()->GetComponent<RectTransform>();
    return rt ? rt->Size().x : 0.0f;
}

float PageView::MaxPosition() const {
    return std::max(0, PageCount() - 1) * PageWidth();
}

void PageView::Relayout() {
    RectTransform* c = Content();
    if (!c) return;
    const float w = PageWidth();
    int i = 0;
    for (const auto& child : c->sceneObject()->Children()) {
        if (!child->ActiveSelf() || child->DestroyRequested()) continue;
        RectTransform* rt = EnsureRectTransform(child.get());
        // Anchored to the left edge and stretched vertically: sizeDelta.y of 0 means the full
        // height of the content.
        rt->anchorMin = {0.0f, 0.0f};
        rt->anchorMax = {0.0f, 1.0f};
        rt->pivot = {0.0f, 0.5f};
        rt->sizeDelta = {w, 0.0f};
        rt->anchoredPosition = {float(i) * w, 0.0f};
        ++i;
    }
    c->anchorMin = {0.0f, 0.0f};
    c->anchorMax = {0.0f, 1.0f};
    c->pivot = {0.0f, 0.5f};
    c->sizeDelta = {float(i) * w, 0.0f};
    laidOutPages_ = i;
    laidOutWidth_ = w;
    // With 2 pages left, a current page of 4 becomes 1. The field is written directly, so
    // page-changed listeners are not called here.
    currentPage_ = std::clamp(currentPage_, 0, std::max(0, i - 1));
    // At rest the view stays on its page when the width changes: page 2 moves from 800 to 1000
    // when pages grow from 400 to 500. A drag or animation in progress keeps its own position.
    if (!dragging_ && !animating_) position_ = float(currentPage_) * w;
    SetPosition(position_);
    RectTransform::SyncTree(c->sceneObject());
}

void PageView::SetPosition(float position) {
    position_ = std::clamp(position, 0.0f, MaxPosition());
    if (RectTransform* c = Content()) {
        c->anchoredPosition.x = -position_;
        c->Sync();
    }
}

void PageView::SetCurrent(int page) {
    if (page == currentPage_) return;
    currentPage_ = page;
    onPageChanged.Invoke();
    if (pageChanged) pageChanged(*this, page);
}

// Ends a drag in progress, so later drag events are ignored until a new drag begins. A view
// already resting on the target takes the immediate branch, as there is nothing to animate.
void PageView::GoToPage(int page, bool animated) {
    const int count = PageCount();
    if (count == 0) return;
    page = std::clamp(page, 0, count - 1);
    const float target = float(page) * PageWidth();
    dragging_ = false;
    SetCurrent(page);
    if (animated && snapDuration > 0.0f && target != position_) {
        animating_ = true;
        animFrom_ = position_;
        animTo_ = target;
        animTime_ = 0.0f;
    } else {
        animating_ = false;
        SetPosition(target);
    }
}

void PageView::Update() {
    if (!animating_) return;
    animTime_ += Time::unscaledDeltaTime;
    const float t = std::min(1.0f, animTime_ / snapDuration);
    // Halfway through the time, t = 0.5 gives 1 - 0.125 = 0.875, so a move from 0 to 400 is
    // already at 350.
    const float eased = 1.0f - std::pow(1.0f - t, 3.0f);  // out-cubic: quick, then settling
    SetPosition(animFrom_ + (animTo_ - animFrom_) * eased);
    if (t >= 1.0f) animating_ = false;
}

void PageView::LateUpdate() {
    // Compares only count and width: swapping one page for another between two checks goes
    // unnoticed and needs an explicit Relayout.
    if (PageCount() != laidOutPages_ || PageWidth() != laidOutWidth_) Relayout();
}

bool PageView::LocalPointer(const glm::vec2& screen, glm::vec2& local) const {
    const auto* rt = sceneObject()->GetComponent<RectTransform>();
    return rt && RectTransform::ScreenPointToLocalPointInRectangle(*rt, screen, nullptr, local);
}

void PageView::OnBeginDrag(PointerEvent& e) {
    glm::vec2 local;
    if (!IsActiveAndEnabled() || !LocalPointer(e.position, local)) return;
    // A mostly vertical drag goes to a scrolling ancestor. If there is none, Begin returns false
    // and this view takes the drag itself.
    if (routing_.Begin(*this, e, false)) return;
    animating_ = false;
    dragging_ = true;
    dragStartPointer_ = local.x;
    // Starts from the present position, so a drag can catch the pages in the middle of an
    // animation without a jump.
    dragStartPosition_ = lastDragPosition_ = position_;
    velocity_ = 0.0f;
    lastDragTime_ = Time::unscaledTime;
    onBeginDrag.Invoke();
}

void PageView::OnDrag(PointerEvent& e) {
    if (routing_.Drag(e)) return;
    glm::vec2 local;
    if (!dragging_ || !LocalPointer(e.position, local)) return;
    // Dragging left (local x falls) moves on to later pages.
    SetPosition(dragStartPosition_ - (local.x - dragStartPointer_));
    const double dt = Time::unscaledTime - lastDragTime_;
    // With no time elapsed the last position and time stay as they are, so this movement counts in
    // the next measurement.
    if (dt > 0.0) {
        const float speed = float((position_ - lastDragPosition_) / dt);
        // Smooths the speed: a step of 1/60 s has weight 0.5, so a steady 1000 units a second
        // reads 500, then 750. Steps of 1/30 s or longer replace the old value entirely.
        velocity_ = velocity_ + (speed - velocity_) * std::min(1.0f, float(dt) * 30.0f);
        lastDragPosition_ = position_;
        lastDragTime_ = Time::unscaledTime;
    }
}

void PageView::OnEndDrag(PointerEvent& e) {
    if (routing_.End(e)) return;
    if (!dragging_) return;
    dragging_ = false;
    const float w = PageWidth();
    const int count = PageCount();
    if (w <= 0.0f || count == 0) return;
    // The page nearest to where the drag began, which may differ from currentPage_ if the drag
    // interrupted an animation.
    const int startPage = int(std::lround(dragStartPosition_ / w));
    const float at = position_ / w;
    const float speed = Time::unscaledTime - lastDragTime_ > kPageStillBeforeRelease ? 0.0f : velocity_;
    // With width 400, a drag from 400 to 520 gives at = 1.3. A slow release rounds back to page 1,
    // while a forward swipe above swipeSpeed takes floor + 1 = page 2.
    int target = int(std::lround(at));
    if (speed > swipeSpeed)
        target = int(std::floor(at)) + 1;
    else if (speed < -swipeSpeed)
        target = int(std::ceil(at)) - 1;
    // One swipe turns one page at most.
    target = std::clamp(target, startPage - 1, startPage + 1);
    // The target may still be -1 or one past the last page; GoToPage clamps it.
    GoToPage(target, true);
}

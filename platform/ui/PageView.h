// Horizontal pages that snap: the active children of `content` (a child "Content" when none is
// given), each laid out as wide and as high as the view, side by side from the left. Dragging moves
// them with the pointer; on release the view settles on the nearest page, or on the next or previous
// one when the release was a swipe (faster than swipeSpeed, in view units a second). Like the list,
// it runs on unscaled time and is clipped to its rectangle.
#pragma once

#include <functional>

#include "platform/content/ContentEvent.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/ListViewDragRouting.h"
#include "platform/ui/PointerEvents.h"

class RectTransform;
template <typename T>
class TypeBuilder;

class PageView : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
  public:
    Ref<RectTransform> content;
    float snapDuration = 0.25f;  // seconds of an animated move to a page
    float swipeSpeed = 800.0f;
    ContentEvent onBeginDrag;
    ContentEvent onPageChanged;

    std::function<void(PageView&, int)> pageChanged;  // code listeners: the new page

    static void Describe(TypeBuilder<PageView>& t);

    int PageCount() const;
    // The page the view shows, or is moving to.
    int CurrentPage() const { return currentPage_; }
    // Clamped to the pages; page-changed listeners hear of a new page at once, before the move ends.
    void GoToPage(int page, bool animated = true);
    void NextPage(bool animated = true) { GoToPage(currentPage_ + 1, animated); }
    void PreviousPage(bool animated = true) { GoToPage(currentPage_ - 1, animated); }

    // How far the content has moved left, in view units (page i rests at i times the page width).
    float Position() const { return position_; }
    float PageWidth() const;
    bool IsMoving() const { return animating_; }
    bool IsDragging() const { return dragging_; }
    // Lays the pages out again (after pages were added or removed).
    void Relayout();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnBeginDrag(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    void OnEndDrag(PointerEvent& e) override;

  private:
    RectTransform* Content();
    bool LocalPointer(const glm::vec2& screen, glm::vec2& local) const;
    void SetPosition(float position);
    void SetCurrent(int page);
    float MaxPosition() const;

    float position_ = 0.0f;
    int currentPage_ = 0;
    int laidOutPages_ = -1;
    float laidOutWidth_ = -1.0f;

    bool animating_ = false;
    float animFrom_ = 0.0f;
    float animTo_ = 0.0f;
    float animTime_ = 0.0f;

    ListViewDragRouting routing_;
    bool dragging_ = false;
    float dragStartPointer_ = 0.0f;
    float dragStartPosition_ = 0.0f;
    float velocity_ = 0.0f;
    float lastDragPosition_ = 0.0f;
    double lastDragTime_ = 0.0;
};

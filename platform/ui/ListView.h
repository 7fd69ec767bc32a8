// A vertical list that keeps views only for the cells in sight and recycles the rest per template.
//
// The list's own rectangle is the viewport (clipped: a RectMask2D is added when it has no mask);
// `content` (a child "Content" made when none is given) moves inside it and holds the cell views.
// Layout, top to bottom: paddingTop, cell 0, spacing, cell 1, ..., the last cell, paddingBottom.
// The scroll position is the distance from the top of the content to the top of the viewport,
// from 0 to ScrollSize(). A data source (ListViewDataSource) gives the number of cells, their
// heights and their views; views come from GetCellView(template), which reuses a view of that
// template waiting in the pool or makes one with Instantiate. Cell templates are resource-path
// templates (std::shared_ptr<Template>, "Templates/RowCellView"), whose root carries a ListViewCell.
//
// The pointer scrolls it by dragging (drag events reach it from any graphic inside it, so the
// viewport needs a ray-cast target, e.g. a clear Image, for drags that start between cells), with
// inertia after release. Scrolling runs on unscaled time, so menus scroll while the game is paused.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/content/ContentEvent.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/ListViewCell.h"
#include "platform/ui/ListViewDataSource.h"
#include "platform/ui/ListViewDragRouting.h"
#include "platform/ui/PointerEvents.h"

class RectTransform;
class Template;
template <typename T>
class TypeBuilder;

class ListView : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
  public:
    Ref<RectTransform> content;
    float spacing = 0.0f;
    float paddingTop = 0.0f;
    float paddingBottom = 0.0f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed kept after one second
    ContentEvent onBeginDrag;
    ContentEvent onEndDrag;

    std::function<void(ListView&, float)> scrolled;  // code listeners: the new scroll position

    static void Describe(TypeBuilder<ListView>& t);

    void SetDataSource(ListViewDataSource* source);
    ListViewDataSource* DataSource() const;

    // Asks the data source again for everything: every view goes back to the pool, and the list
    // scrolls to `scrollPositionFactor` of its range (0: the top).
    void ReloadData(float scrollPositionFactor = 0.0f);
    // Asks every view in sight to redraw itself (ListViewCell::RefreshCellView).
    void RefreshActiveCellViews();

    // A view of `tmpl`: one from its pool, else a new instance under the content. None (and an error)
    // when the template is missing or its root has no ListViewCell.
    ListViewCell* GetCellView(const std::shared_ptr<Template>& tmpl);
    template <typename T>
    T* GetCellView(const std::shared_ptr<Template>& tmpl) {
        ListViewCell* cell = GetCellView(tmpl);
        return cell ? dynamic_cast<T*>(cell) : nullptr;
    }

    float ScrollPosition() const { return scrollPosition_; }
    // Clamped to the range; the views in sight follow at once.
    void SetScrollPosition(float position);
    float NormalizedScrollPosition() const;
    // The scrolling range: content height minus viewport height, never negative.
    float ScrollSize() const;
    float ViewportHeight() const;
    float ContentHeight() const;
    int NumberOfCells() const { return int(sizes_.size()); }
    // Top of a cell from the top of the content.
    float CellPosition(int cellIndex) const;
    float CellSize(int cellIndex) const;
    // The scroll position that puts the point at `cellOffset` of the cell (0 top, 1 bottom) at
    // `scrollerOffset` of the viewport (0 top, 1 bottom), clamped to the range. With useSpacing the cell
    // counts with its share of the gaps around it (half the spacing above and below).
    float ScrollPositionFor(int dataIndex, float scrollerOffset, float cellOffset,
                            bool useSpacing = true) const;
    // Moves there at once. The list does not wrap, so there is one way to get there.
    void JumpToDataIndex(int dataIndex, float scrollerOffset = 0.0f, float cellOffset = 0.0f,
                         bool useSpacing = true);

    // The view showing a cell; none when it is out of sight.
    ListViewCell* GetCellViewAtDataIndex(int dataIndex) const;
    std::vector<ListViewCell*> ActiveCellViews() const;
    int ActiveCellCount() const { return int(active_.size()); }
    int PooledViewCount() const;
    // Views instantiated so far (recycling keeps this small).
    int CreatedViewCount() const { return created_; }
    bool IsDragging() const { return dragging_; }
    float Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = 0.0f; }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnBeginDrag(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    void OnEndDrag(PointerEvent& e) override;

  private:
    struct Pool {
        std::shared_ptr<Template> tmpl;
        std::vector<Ref<ListViewCell>> views;
    };
    struct ActiveCell {
        int index;
        Ref<ListViewCell> view;
    };

    RectTransform* Content();
    // Pointer position in the viewport's local units (y up).
    bool LocalPointer(const glm::vec2& screen, glm::vec2& local) const;
    void Relayout();
    void RefreshVisible();
    void Recycle(ListViewCell* view);
    void PlaceView(ListViewCell& view, int index);
    void SetScrollInternal(float position);

    ListViewDataSource* dataSource_ = nullptr;
    std::shared_ptr<LifeToken> dataSourceToken_;  // when the data source is a scene object's part
    std::vector<float> sizes_;
    std::vector<float> positions_;  // tops, from the top of the content
    float scrollPosition_ = 0.0f;
    float lastViewportHeight_ = -1.0f;
    std::vector<ActiveCell> active_;  // sorted by index
    std::unordered_map<const Template*, Pool> pools_;
    int created_ = 0;
    bool refreshing_ = false;

    ListViewDragRouting routing_;
    bool dragging_ = false;
    float dragStartPointer_ = 0.0f;
    float dragStartScroll_ = 0.0f;
    float velocity_ = 0.0f;
    float lastDragScroll_ = 0.0f;
    double lastDragTime_ = 0.0;
};

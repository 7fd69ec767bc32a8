/*
 * Scrolls a vertical list and keeps views only for the cells in sight. ReloadData has Relayout
 * turn the data source's count and sizes into positions; RefreshVisible compares these with the
 * scroll position, recycles views that left and asks the source for those that came in. Dragging,
 * throwing and jumps all go through SetScrollInternal, which clamps, moves the content and
 * refreshes. Call ReloadData after the source or its data changes, as SetDataSource alone lays out
 * nothing.
 */
#include "platform/ui/ListView.h"

#include <algorithm>
#include <cmath>

#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace {

// Cell templates are editor fields of type std::shared_ptr<Template>: they load by resource path.
// The asset cache keeps its own parse, so that both caches can let go of an unused template.
[[maybe_unused]] const bool templateLoader = [] {
    if (!Assets::HasLoader<Template>())
        Assets::RegisterLoader<Template>([](const std::string& path) -> std::shared_ptr<Template> {
            const std::string file = Resources::FindFile(path);
            auto text = file.empty() ? std::nullopt : Resources::ReadText(file);
            if (!text) {
                Log::Errorf("Resource not found: {}", path);
                return nullptr;
            }
            return Template::Parse(path, *text);
        });
    return true;
}();

// Below this speed (units a second) inertia stops.
constexpr float kMinSpeed = 1.0f;
// A release this long after the last movement throws nothing.
constexpr double kStillBeforeRelease = 0.1;

}  // namespace

void ListView::Describe(TypeBuilder<ListView>& t) {
    t.Field("content", &ListView::content)
        .Field("spacing", &ListView::spacing)
        .Field("paddingTop", &ListView::paddingTop)
        .Field("paddingBottom", &ListView::paddingBottom)
        .Field("inertia", &ListView::inertia)
        .Field("decelerationRate", &ListView::decelerationRate)
        .Field("onBeginDrag", &ListView::onBeginDrag)
        .Field("onEndDrag", &ListView::onEndDrag);
}
SLOTFIT_COMPONENT(ListView);

void ListView::Awake() {
    EnsureRectTransform(sceneObject());
    if (!sceneObject()->GetComponent<Mask>() && !sceneObject()->GetComponent<RectMask2D>())
        sceneObject()->AddComponent<RectMask2D>();
    Content();
}

RectTransform* ListView::Content() {
    if (!content) {
        SceneObject* o = sceneObject()->FindChild("Content");
        if (!o) o = sceneObject()->GetScene()->CreateObject("Content", sceneObject());
        content = EnsureRectTransform(o);
    }
    return content.Get();
}

void ListView::SetDataSource(ListViewDataSource* source) {
    dataSource_ = source;
    // A source that is also an Object brings its token, which lets DataSource notice its
    // destruction. For any other source there is no such check, so it must outlive its use here or
    // be replaced by null first.
    auto* object = dynamic_cast<Object*>(source);
    dataSourceToken_ = object ? object->Token() : nullptr;
}

ListViewDataSource* ListView::DataSource() const {
    if (dataSourceToken_ && !dataSourceToken_->alive) return nullptr;
    return dataSource_;
}

float ListView::ViewportHeight() const {
    const auto* rt = sceneObject()->GetComponent<RectTransform>();
    return rt ? rt->Size().y : 0.0f;
}

float ListView::ContentHeight() const {
    if (sizes_.empty()) return paddingTop + paddingBottom;
    // No spacing follows the last cell: with paddings 10 and 20, spacing 5 and three cells of 100,
    // positions are 10, 115 and 220 and the height is 220 + 100 + 20 = 340.
    return positions_.back() + sizes_.back() + paddingBottom;
}

float ListView::ScrollSize() const {
    return std::max(0.0f, ContentHeight() - ViewportHeight());
}

float ListView::NormalizedScrollPosition() const {
    const float size = ScrollSize();
    return size > 0.0f ? scrollPosition_ / size : 0.0f;
}

float ListView::CellPosition(int cellIndex) const {
    return cellIndex >= 0 && cellIndex < NumberOfCells() ? positions_[size_t(cellIndex)] : 0.0f;
}

float ListView::CellSize(int cellIndex) const {
    return cellIndex >= 0 && cellIndex < NumberOfCells() ? sizes_[size_t(cellIndex)] : 0.0f;
}

void ListView::Relayout() {
    sizes_.clear();
    positions_.clear();
    ListViewDataSource* ds = DataSource();
    const int n = ds ? std::max(0, ds->GetNumberOfCells(*this)) : 0;
    float y = paddingTop;
    for (int i = 0; i < n; ++i) {
        // Negative sizes become 0 so that they cannot turn positions back; the binary searches in
        // RefreshVisible need ascending order.
        const float size = std::max(0.0f, ds->GetCellViewSize(*this, i));
        sizes_.push_back(size);
        positions_.push_back(y);
        y += size + spacing;
    }
    if (RectTransform* c = Content()) {
        // Anchored to the viewport's top, as wide as it; moved up by the scroll position.
        c->anchorMin = {0.0f, 1.0f};
        c->anchorMax = {1.0f, 1.0f};
        c->pivot = {0.5f, 1.0f};
        c->sizeDelta = {0.0f, ContentHeight()};
    }
}

// Views go back to the pools first, so they can be taken again for the new data. Recording the
// viewport height here keeps LateUpdate from refreshing a second time. Unlike SetScrollInternal,
// this calls scrolled even when the position stays the same.
void ListView::ReloadData(float scrollPositionFactor) {
    for (const ActiveCell& a : active_)
        if (ListViewCell* v = a.view.Get()) Recycle(v);
    active_.clear();
    Relayout();
    lastViewportHeight_ = ViewportHeight();
    scrollPosition_ = std::clamp(scrollPositionFactor, 0.0f, 1.0f) * ScrollSize();
    if (RectTransform* c = Content()) {
        c->anchoredPosition.y = scrollPosition_;
        c->Sync();
    }
    RefreshVisible();
    if (scrolled) scrolled(*this, scrollPosition_);
}

void ListView::RefreshActiveCellViews() {
    for (ListViewCell* v : ActiveCellViews()) v->RefreshCellView();
}

void ListView::SetScrollPosition(float position) {
    // Dropping the speed ends a running throw, which would otherwise carry the list on from the
    // new position.
    velocity_ = 0.0f;
    SetScrollInternal(position);
}

void ListView::SetScrollInternal(float position) {
    position = std::clamp(position, 0.0f, ScrollSize());
    // Comparing after the clamp means that pushing against an end neither refreshes nor calls
    // scrolled; Update reads the unchanged position as the end of a throw.
    if (position == scrollPosition_) return;
    scrollPosition_ = position;
    if (RectTransform* c = Content()) {
        c->anchoredPosition.y = scrollPosition_;
        c->Sync();
    }
    RefreshVisible();
    if (scrolled) scrolled(*this, scrollPosition_);
}

// Puts the point at cellOffset of the cell on the point at scrollerOffset of the viewport. With
// cells of 100 at 10, 115 and 220 and a viewport of 200, index 1 with both offsets 0.5 gives 115 +
// 50 - 100 = 65. useSpacing widens the cell by half the spacing on each side.
float ListView::ScrollPositionFor(int dataIndex, float scrollerOffset, float cellOffset,
                                  bool useSpacing) const {
    // Must come before the index clamp, whose upper bound would be -1 for an empty list.
    if (sizes_.empty()) return 0.0f;
    if (dataIndex < 0 || dataIndex >= NumberOfCells()) {
        Log::Warningf("ListView {}: no cell {} (of {})", sceneObject()->Path(), dataIndex, NumberOfCells());
        dataIndex = std::clamp(dataIndex, 0, NumberOfCells() - 1);
    }
    const float share = useSpacing ? spacing * 0.5f : 0.0f;
    const float top = positions_[size_t(dataIndex)] - share;
    const float size = sizes_[size_t(dataIndex)] + 2.0f * share;
    const float position = top + cellOffset * size - scrollerOffset * ViewportHeight();
    return std::clamp(position, 0.0f, ScrollSize());
}

void ListView::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing) {
    SetScrollPosition(ScrollPositionFor(dataIndex, scrollerOffset, cellOffset, useSpacing));
}

// Takes the most recently pooled live view of this template, or makes a new one. The view is not
// yet in active_: RefreshVisible adds it once the data source returns it.
ListViewCell* ListView::GetCellView(const std::shared_ptr<Template>& tmpl) {
    if (!tmpl) {
        Log::Errorf("ListView {}: no cell template", sceneObject()->Path());
        return nullptr;
    }
    Pool& pool = pools_[tmpl.get()];
    pool.tmpl = tmpl;
    while (!pool.views.empty()) {
        Ref<ListViewCell> view = pool.views.back();
        pool.views.pop_back();
        if (!view || view->sceneObject()->DestroyRequested()) continue;
        view->sceneObject()->SetActive(true);
        return view.Get();
    }
    SceneObject* o = tmpl->Instantiate(Content() ? Content()->sceneObject() : sceneObject());
    ListViewCell* cell = o ? o->GetComponent<ListViewCell>() : nullptr;
    if (!cell) {
        Log::Errorf("ListView {}: the cell template {} has no ListViewCell at its root",
                    sceneObject()->Path(), tmpl->Path());
        if (o) Destroy(o);
        return nullptr;
    }
    EnsureRectTransform(o);
    cell->template_ = tmpl;
    cell->owner_ = this;
    ++created_;
    return cell;
}

// Leaves active_ alone, so callers clear or rebuild it. A view without a template is only hidden,
// since there is no pool to find it in again.
void ListView::Recycle(ListViewCell* view) {
    view->dataIndex_ = view->cellIndex_ = -1;
    view->sceneObject()->SetActive(false);
    if (view->template_) pools_[view->template_.get()].views.emplace_back(view);
}

void ListView::PlaceView(ListViewCell& view, int index) {
    view.dataIndex_ = view.cellIndex_ = index;
    view.owner_ = this;
    if (view.sceneObject()->Parent() != Content()->sceneObject())
        view.sceneObject()->SetParent(Content()->sceneObject(), false);
    // The template keeps its horizontal layout; vertically the list places it.
    RectTransform* rt = EnsureRectTransform(view.sceneObject());
    rt->anchorMin.y = rt->anchorMax.y = 1.0f;
    rt->pivot.y = 1.0f;
    rt->sizeDelta.y = sizes_[size_t(index)];
    // Local y runs up from the content's top edge, so a position of 115 becomes -115.
    rt->anchoredPosition.y = -positions_[size_t(index)];
    rt->Sync();
}

void ListView::RefreshVisible() {
    // A data source that scrolls from inside GetCellView gets the new view set on the next call.
    if (refreshing_) return;
    // Clears the flag however the function is left, an exception from the data source included; a
    // flag left set would stop all later refreshes.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{refreshing_};
    refreshing_ = true;
    const float top = scrollPosition_;
    const float bottom = scrollPosition_ + ViewportHeight();
    const int n = NumberOfCells();
    // The first cell whose bottom is below the viewport's top, and the end of those whose top is above
    // its bottom: exactly the cells in sight, none extra.
    int first = 0, lo = 0, hi = n;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        // With cells of 100 at 10, 115 and 220 and a viewport from 120 to 320, cell 0 ends at 110
        // and is out, so first is 1; cells 1 and 2 start above 320, so end is 3. The strict
        // comparisons leave out cells that only touch an edge.
        if (positions_[size_t(mid)] + sizes_[size_t(mid)] > top)
            hi = mid;
        else
            lo = mid + 1;
    }
    first = lo;
    lo = first;
    hi = n;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (positions_[size_t(mid)] < bottom)
            lo = mid + 1;
        else
            hi = mid;
    }
    const int end = lo;

    std::vector<ActiveCell> kept;
    kept.reserve(size_t(std::max(0, end - first)));
    // Views leaving sight are pooled before new ones are requested, so the same scroll step can
    // reuse them.
    for (const ActiveCell& a : active_) {
        ListViewCell* v = a.view.Get();
        if (!v) continue;
        if (a.index >= first && a.index < end)
            kept.push_back(a);
        else
            Recycle(v);
    }
    std::vector<ActiveCell> next;
    next.reserve(kept.size() + 4);
    ListViewDataSource* ds = DataSource();
    size_t k = 0;
    for (int i = first; i < end; ++i) {
        // kept and i both ascend, because active_ is built in index order, so one cursor is
        // enough.
        if (k < kept.size() && kept[k].index == i) {
            next.push_back(kept[k++]);
            continue;
        }
        ListViewCell* view = ds ? ds->GetCellView(*this, i, i) : nullptr;
        // A cell without a view is left out of active_ and so is asked for again on the next
        // refresh.
        if (!view) {
            if (ds)
                Log::Errorf("ListView {}: the data source gave no view for cell {}", sceneObject()->Path(),
                            i);
            continue;
        }
        PlaceView(*view, i);
        next.push_back(ActiveCell{i, view});
    }
    active_ = std::move(next);
}

ListViewCell* ListView::GetCellViewAtDataIndex(int dataIndex) const {
    for (const ActiveCell& a : active_)
        if (a.index == dataIndex) return a.view.Get();
    return nullptr;
}

std::vector<ListViewCell*> ListView::ActiveCellViews() const {
    std::vector<ListViewCell*> out;
    for (const ActiveCell& a : active_)
        if (ListViewCell* v = a.view.Get()) out.push_back(v);
    return out;
}

int ListView::PooledViewCount() const {
    int n = 0;
    for (const auto& [key, pool] : pools_)
        for (const Ref<ListViewCell>& v : pool.views) n += v ? 1 : 0;
    return n;
}

void ListView::Update() {
    if (dragging_ || velocity_ == 0.0f) return;
    const float dt = Time::unscaledDeltaTime;
    const float before = scrollPosition_;
    SetScrollInternal(scrollPosition_ + velocity_ * dt);
    // The rate is the share of speed left after one second: at 0.25, a dt of 0.5 turns 1000 into
    // 500, and two steps of 0.25 do the same.
    velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
    // At either end, or nearly still, the throw is over.
    if (std::fabs(velocity_) < kMinSpeed || scrollPosition_ == before) velocity_ = 0.0f;
}

void ListView::LateUpdate() {
    // A resized viewport (another phone shape) shows other cells.
    const float h = ViewportHeight();
    if (h == lastViewportHeight_) return;
    lastViewportHeight_ = h;
    // A taller viewport shortens the scroll range: with a content height of 340, growing from 200
    // to 300 cuts it from 140 to 40, so a position of 100 becomes 40.
    scrollPosition_ = std::clamp(scrollPosition_, 0.0f, ScrollSize());
    if (RectTransform* c = Content()) c->anchoredPosition.y = scrollPosition_;
    RefreshVisible();
}

void ListView::OnDestroy() {
    pools_.clear();
    active_.clear();
}

bool ListView::LocalPointer(const glm::vec2& screen, glm::vec2& local) const {
    const auto* rt = sceneObject()->GetComponent<RectTransform>();
    return rt && RectTransform::ScreenPointToLocalPointInRectangle(*rt, screen, nullptr, local);
}

void ListView::OnBeginDrag(PointerEvent& e) {
    glm::vec2 local;
    if (!IsActiveAndEnabled() || !LocalPointer(e.position, local)) return;
    // When routing_ takes the drag, the list's own drag state stays untouched; OnDrag and
    // OnEndDrag ask it first for the same reason.
    if (routing_.Begin(*this, e, true)) return;
    dragging_ = true;
    velocity_ = 0.0f;
    dragStartPointer_ = local.y;
    dragStartScroll_ = lastDragScroll_ = scrollPosition_;
    lastDragTime_ = Time::unscaledTime;
    onBeginDrag.Invoke();
}

void ListView::OnDrag(PointerEvent& e) {
    if (routing_.Drag(e)) return;
    glm::vec2 local;
    if (!dragging_ || !LocalPointer(e.position, local)) return;
    // Pulling the content up (local y grows) scrolls down the list.
    SetScrollInternal(dragStartScroll_ + (local.y - dragStartPointer_));
    const double dt = Time::unscaledTime - lastDragTime_;
    if (dt > 0.0) {
        // The blend weight below is dt * 30, at most 1: at 1/60 s it is 0.5, so from rest a steady
        // 600 gives 300, then 450. Taken from the clamped position, the speed falls towards zero
        // at an end of the list.
        const float speed = float((scrollPosition_ - lastDragScroll_) / dt);
        // Smoothed over a few frames, so one uneven frame does not decide the throw.
        velocity_ = glm::mix(velocity_, speed, std::min(1.0f, float(dt) * 30.0f));
        lastDragScroll_ = scrollPosition_;
        lastDragTime_ = Time::unscaledTime;
    }
}

void ListView::OnEndDrag(PointerEvent& e) {
    if (routing_.End(e)) return;
    if (!dragging_) return;
    dragging_ = false;
    // lastDragTime_ is the last speed sample from OnDrag, so a pointer held still for 0.15 s
    // before release loses the speed gathered earlier.
    if (!inertia || Time::unscaledTime - lastDragTime_ > kStillBeforeRelease) velocity_ = 0.0f;
    onEndDrag.Invoke();
}

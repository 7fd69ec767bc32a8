// The level list: rows of three level cells on a recycling list, and the promotion cell at its end.
// It is the list's data source. The list is laid out once at start while invisible; each opening
// reloads it (the cells show the current states) and jumps to the current level's row, or, once every
// level there is has been passed, to the last one's, where the levels on the way begin.
//
// Opening it does not make it the controller's current screen.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/ListViewDataSource.h"
#include "ui/BaseUI.h"
#include "ui/CellView.h"

template <typename T>
class TypeBuilder;
class ListView;
class Template;

class SelectLevel : public BaseUI, public ListViewDataSource {
  public:
    Ref<ListView> scroller;
    std::shared_ptr<Template> rowCellViewPrefab;     // root: a RowCellView
    std::shared_ptr<Template> footerCellViewPrefab;  // root: a CellView (the promotion cell)
    CellView::DataList data;                         // one RowData per row, then one FooterData
    int numberOfCellsPerRow = 3;
    bool showing = false;

    static void Describe(TypeBuilder<SelectLevel>& t);

    void Start() override;

    void OnOpen() override;
    // The form the game controller opens it with at start-up; both flags are unused.
    void OnOpen(bool, bool) { OnOpen(); }
    void OnClose() override;
    void LoadData();
    void OnClickBack();
    void OnBeginDrag();

    int GetNumberOfCells(ListView& listView) override;
    float GetCellViewSize(ListView& listView, int dataIndex) override;
    ListViewCell* GetCellView(ListView& listView, int dataIndex, int cellIndex) override;

    // The row the list opens at for the current level, and where in the view it goes (0.5 centred,
    // 1.0 at the bottom: the last rows cannot be centred).
    struct JumpTarget {
        int row;
        float offset;
    };
    JumpTarget JumpTargetFor(int currentLevelID) const;

    static constexpr float kCellViewSize = 275.0f;

  private:
    int CellsPerRow() const;
    // Makes this the list's data source (and builds the entries) when it is not yet.
    void EnsureDataSource();
};

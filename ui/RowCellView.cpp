/*
 * Turns a row's index into the level numbers of its cells.
 */
#include "ui/RowCellView.h"

#include "platform/content/TypeRegistry.h"
#include "ui/CellUI.h"

void RowCellView::Describe(TypeBuilder<RowCellView>& t) {
    t.Field("listCell", &RowCellView::listCell);
}
SLOTFIT_COMPONENT(RowCellView);

void RowCellView::SetData(const DataList& data, int startingIndex) {
    CellView::SetData(data, startingIndex);
    const int n = int(listCell.size());
    // Levels count from 1 and rows from 0: with three cells, row 2 shows 3 * 2 + 0 + 1 = 7 up to
    // 9. Empty references are skipped but keep their number.
    for (int i = 0; i < n; ++i)
        if (CellUI* cell = listCell[size_t(i)].Get()) cell->SetData(n * startingIndex + i + 1);
}

// One row of the level list: its level cells, left to right. Row 0 shows levels 1 to 3.
#pragma once

#include <vector>

#include "platform/scene/Ref.h"
#include "ui/CellView.h"

class CellUI;

class RowCellView : public CellView {
  public:
    std::vector<Ref<CellUI>> listCell;

    static void Describe(TypeBuilder<RowCellView>& t);

    void SetData(const DataList& data, int startingIndex) override;
};

#include "ui/CellView.h"

#include "platform/content/TypeRegistry.h"

void CellView::Describe(TypeBuilder<CellView>&) {}
SLOTFIT_COMPONENT(CellView);

void CellView::SetData(const DataList& data, int startingIndex) {
    // Assigning over the same-sized list reuses its storage: recycling a row allocates nothing.
    _data = data;
    _startingIndex = startingIndex;
}

// What a recycling list asks of the component that fills it. Cell indices and data indices are the
// same (the list does not wrap around).
#pragma once

class ListView;
class ListViewCell;

class ListViewDataSource {
  public:
    virtual ~ListViewDataSource() = default;
    virtual int GetNumberOfCells(ListView& listView) = 0;
    // The height of a cell in the list's units.
    virtual float GetCellViewSize(ListView& listView, int dataIndex) = 0;
    // A view for a cell coming into sight: take it with listView.GetCellView(template), fill it and
    // return it. None leaves a gap (and an error line).
    virtual ListViewCell* GetCellView(ListView& listView, int dataIndex, int cellIndex) = 0;
};

// The base of the level list's cell views: it keeps the list's entries and the row index it was
// last given, so a view can tell what it shows. The promotion cell at the end of the list is one.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/ListViewCell.h"
#include "ui/Data.h"

template <typename T>
class TypeBuilder;

class CellView : public ListViewCell {
  public:
    using DataList = std::vector<std::shared_ptr<Data>>;

    static void Describe(TypeBuilder<CellView>& t);

    virtual void SetData(const DataList& data, int startingIndex);

    const DataList& GetData() const { return _data; }
    int StartingIndex() const { return _startingIndex; }

  protected:
    DataList _data;
    int _startingIndex = -1;
};

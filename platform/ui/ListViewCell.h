// The component at the root of every list cell template. The list hands views out through
// ListView::GetCellView and takes them back when they leave the viewport; a view is reused for any
// cell of the same template, so whatever fills it must reset every visual it touches.
#pragma once

#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class ListView;
class Template;

class ListViewCell : public Component {
  public:
    // The cell the view shows now; -1 while it waits in the pool.
    int DataIndex() const { return dataIndex_; }
    int CellIndex() const { return cellIndex_; }
    ListView* Owner() const { return owner_.Get(); }
    const std::shared_ptr<Template>& SourceTemplate() const { return template_; }

    // Called by ListView::RefreshActiveCellViews on every view in sight.
    virtual void RefreshCellView() {}

  private:
    friend class ListView;
    int dataIndex_ = -1;
    int cellIndex_ = -1;
    Ref<ListView> owner_;
    std::shared_ptr<Template> template_;
};

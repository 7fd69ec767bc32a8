// The promotion cell at the end of the level list: shows the promotion in its slot before its first
// frame; its data binding is the base cell's.
#pragma once

#include "platform/scene/Ref.h"
#include "ui/CellView.h"

template <typename T>
class TypeBuilder;
class CrossAdsEvent;

class CrossAdsCellView : public CellView {
  public:
    Ref<CrossAdsEvent> crossAds;

    static void Describe(TypeBuilder<CrossAdsCellView>& t);
    void Start() override;
};

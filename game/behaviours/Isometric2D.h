// Sorts this object's renderer by height: the lower the object, the later it draws (in front). Order
// = the whole part of 5000 - world y + offset, set on activation and, with runOnUpdate, every frame.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class WorldRenderer;

class Isometric2D : public Component {
  public:
    Ref<WorldRenderer> thisRenderer;  // taken from this object on activation
    float offset = 0.0f;
    bool runOnUpdate = false;

    static constexpr float kBaseOrder = 5000.0f;

    static void Describe(TypeBuilder<Isometric2D>& t);
    static int SortingOrderAt(float worldY, float offset);

    void OnEnable() override;
    void Update() override;

  private:
    void Apply();
};

// Dresses one view of the character (a world or a UI skeleton on the same object) in the hat or the
// skin in use: on the change events and each time its object is activated.
#pragma once

#include <string>

#include "core/EventHandler.h"
#include "core/EventTable.h"
#include "meta/ShopDataType.h"
#include "platform/scene/Component.h"

template <typename T>
class TypeBuilder;
class SkeletonHost;

class ShopEventListener : public Component {
  public:
    ShopDataType _dataType = ShopDataType::Hat;
    // What it put on last: the hat's attachment (empty: none) or the skin's name; for the driver.
    std::string applied;

    static void Describe(TypeBuilder<ShopEventListener>& t);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void UpdateHat();
    void UpdateSkin();
    void UpdateData(ShopDataType type);

    // The skin goes on before the hat on a character with both.
    static constexpr float kSkinDelay = 0.01f;
    static constexpr float kHatDelay = 0.015f;

  private:
    SkeletonHost* _skeltonAnimation = nullptr;  // on the same object, taken at creation
    ListenerId hatListener_ = 0;
    ListenerId skinListener_ = 0;
};

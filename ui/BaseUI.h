// A full screen: opening it makes it the controller's current screen and shows its container.
// Derived screens call these from their own OnOpen / OnClose and add their work.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"  // DescribeBase reads a Ref<SceneObject>, which needs the type

template <typename T>
class TypeBuilder;

class BaseUI : public Component {
  public:
    Ref<SceneObject> container;  // the screen's root object

    // Derived screens call this from their Describe so content sets the shared field.
    template <typename B>
    static void DescribeBase(B& t) {
        t.Field("container", &BaseUI::container);
    }
    static void Describe(TypeBuilder<BaseUI>& t);

    virtual void OnOpen();
    virtual void OnClose();
};

// The test-mode screen: a button per network's own debugging tool. Made by AdsManager in test mode.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class Button;
class SceneObject;

namespace TALVORN {

class TestMode : public Component {
  public:
    Ref<SceneObject> container;
    Ref<Button> btnShowMAXMediationDebugger;
    Ref<Button> btnShowIronSourceTestSuite;
    Ref<Button> btnShowAdmobAdInspector;

    static void Describe(TypeBuilder<TestMode>& t);
    void OnOpen();
    void OnClose();
};

}  // namespace TALVORN

/*
 * Shows the test screen's container on opening and, on closing, hides it and destroys the object
 * that carries this component. A closed screen is therefore not reopened; a new one has to be
 * made.
 */
#include "services/TestMode.h"

#include "platform/content/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"

namespace TALVORN {

void TestMode::Describe(TypeBuilder<TestMode>& t) {
    t.Field("container", &TestMode::container)
        .Field("btnShowMAXMediationDebugger", &TestMode::btnShowMAXMediationDebugger)
        .Field("btnShowIronSourceTestSuite", &TestMode::btnShowIronSourceTestSuite)
        .Field("btnShowAdmobAdInspector", &TestMode::btnShowAdmobAdInspector);
    // Registered under these strings, which do not follow a renaming of the C++ methods.
    t.Method("OnOpen", &TestMode::OnOpen).Method("OnClose", &TestMode::OnClose);
}
SLOTFIT_COMPONENT(TestMode);

void TestMode::OnOpen() {
    if (container) container->SetActive(true);
}

void TestMode::OnClose() {
    if (container) container->SetActive(false);
    Destroy(sceneObject());
}

}  // namespace TALVORN

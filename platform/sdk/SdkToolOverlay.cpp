/*
 * Builds the tool's overlay from a template and reports its end through one callback. Open hands
 * the callback an error at once when no component can be had, and otherwise stores it for Close.
 */
#include "platform/sdk/SdkToolOverlay.h"

#include "platform/content/Resources.h"
#include "platform/content/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"

void SdkToolOverlay::Describe(TypeBuilder<SdkToolOverlay>& t) {
    t.Field("titleText", &SdkToolOverlay::titleText);
    t.Method("Close", &SdkToolOverlay::Close);
}
SLOTFIT_COMPONENT(SdkToolOverlay);

SdkToolOverlay* SdkToolOverlay::Open(const std::string& title,
                                     std::function<void(const std::string& error)> closed) {
    auto tmpl = Resources::LoadTemplate("Templates/SdkTool");
    SceneObject* root = tmpl ? tmpl->Instantiate() : nullptr;
    SdkToolOverlay* tool = root ? root->GetComponent<SdkToolOverlay>() : nullptr;
    if (!tool) {
        if (closed) closed("the tool's screen is missing");
        if (root) Destroy(root);
        return nullptr;
    }
    tool->closed_ = std::move(closed);
    if (Text* t = tool->titleText.Get()) t->SetText(title);
    return tool;
}

void SdkToolOverlay::Close() {
    if (done_) return;
    // Set before the callback runs, so a callback that calls Close again returns at the check
    // above and is not reported twice.
    done_ = true;
    if (closed_) closed_("");
    Destroy(sceneObject());
}

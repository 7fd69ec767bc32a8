/*
 * Builds tweens that change a component's alpha, colour or fill through a pair of get and set
 * closures. The closures hold a Ref instead of a raw pointer, so a step after the component is
 * gone reads zero and writes nothing. Static initialisation also registers the alpha lookups that
 * content fades use.
 */
#include "platform/ui/UIFades.h"

#include <algorithm>

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/AlphaAccess.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace {

template <typename T>
AlphaAccessor AlphaOf(T* target) {
    Ref<T> r(target);
    return AlphaAccessor{[r]() { return r ? r->Alpha() : 0.0f; },
                         [r](float a) {
                             if (r) r->SetAlpha(a);
                         }};
}

template <typename T>
Tween AlphaTween(T& target, float to, float duration) {
    AlphaAccessor a = AlphaOf(&target);
    return Tweens::To(&target, a.get, a.set, to, duration);
}

// One place decides the order: a group fades its whole tree, so it goes before the graphic beside it.
[[maybe_unused]] const bool registered = [] {
    // Each lookup returns nullopt when the object lacks its component, which lets the search go on
    // to the next kind; an object with both a canvas group and an image fades by the group.
    AlphaAccess::Register("CanvasGroup", [](SceneObject& o) -> std::optional<AlphaAccessor> {
        if (auto* g = o.GetComponent<CanvasGroup>()) return AlphaOf(g);
        return std::nullopt;
    });
    AlphaAccess::Register("Graphic", [](SceneObject& o) -> std::optional<AlphaAccessor> {
        if (auto* g = o.GetComponent<Graphic>()) return AlphaOf(g);
        return std::nullopt;
    });
    AlphaAccess::Register("SpriteRenderer", [](SceneObject& o) -> std::optional<AlphaAccessor> {
        if (auto* s = o.GetComponent<SpriteRenderer>()) return AlphaOf(s);
        return std::nullopt;
    });
    return true;
}();

}  // namespace

Tween UIFades::Fade(Graphic& graphic, float to, float duration) {
    return AlphaTween(graphic, to, duration);
}

Tween UIFades::Fade(CanvasGroup& group, float to, float duration) {
    return AlphaTween(group, to, duration);
}

Tween UIFades::Color(Graphic& graphic, const glm::vec4& to, float duration) {
    Ref<Graphic> r(&graphic);
    return Tweens::To(
        &graphic, [r]() { return r ? r->color : glm::vec4(0.0f); },
        [r](const glm::vec4& c) {
            if (r) r->color = c;
        },
        to, duration);
}

Tween UIFades::FillAmount(Image& image, float to, float duration) {
    Ref<Image> r(&image);
    return Tweens::To(
        &image, [r]() { return r ? r->fillAmount : 0.0f; },
        [r](float f) {
            // The setter clamps, so an overshooting step of 1.1 is stored as 1.0; the alpha and
            // colour tweens pass their values on unclamped.
            if (r) r->fillAmount = std::clamp(f, 0.0f, 1.0f);
        },
        to, duration);
}

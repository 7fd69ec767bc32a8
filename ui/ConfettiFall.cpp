/*
 * Fills the object's rectangle with small image children and moves them by hand each frame. Awake
 * seeds the random stream, creates the pieces and has Launch scatter them; Update advances each
 * piece and calls Launch again for one that has dropped below the area. Positions are measured
 * from the middle of the area, so its top and bottom are at plus and minus half its height.
 */
#include "ui/ConfettiFall.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/content/TypeRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void ConfettiFall::Describe(TypeBuilder<ConfettiFall>& t) {
    t.Field("count", &ConfettiFall::count)
        .Field("sprite", &ConfettiFall::sprite)
        .Field("colors", &ConfettiFall::colors)
        .Field("size", &ConfettiFall::size)
        .Field("fallSpeed", &ConfettiFall::fallSpeed)
        .Field("sway", &ConfettiFall::sway)
        .Field("spin", &ConfettiFall::spin)
        .Field("seed", &ConfettiFall::seed);
}
SLOTFIT_COMPONENT(ConfettiFall);

namespace {
float Between(std::mt19937& r, float a, float b) {
    // The distribution needs its lower bound first, so the ends are sorted; a range given
    // backwards or a negative spin still works.
    return std::uniform_real_distribution<float>(std::min(a, b), std::max(a, b))(r);
}
}  // namespace

glm::vec2 ConfettiFall::Area() const {
    const RectTransform* rect = sceneObject()->GetComponent<RectTransform>();
    const glm::vec2 s = rect ? rect->Size() : glm::vec2(0.0f);
    // Without a rectangle of positive size the pieces use a 1080 by 1920 area, so they don't all
    // gather at one point.
    return s.x > 0.0f && s.y > 0.0f ? s : glm::vec2(1080.0f, 1920.0f);
}

void ConfettiFall::Awake() {
    // Must come before the loop, because the sizes and every Launch draw from this stream.
    random_.seed(uint32_t(seed));
    Scene* scene = sceneObject()->GetScene();
    if (!scene) return;
    for (int i = 0; i < count; ++i) {
        SceneObject* o = scene->CreateObject("Piece", sceneObject());
        auto* rect = EnsureRectTransform(o);
        rect->sizeDelta = size * Between(random_, 0.7f, 1.15f);
        auto* image = o->AddComponent<Image>();
        image->sprite = sprite;
        image->raycastTarget = false;
        if (!colors.empty()) image->color = colors[size_t(i) % colors.size()];
        Piece p;
        p.rect = Ref<RectTransform>(rect);
        Launch(p, true);
        pieces_.push_back(p);
    }
}

void ConfettiFall::Launch(Piece& p, bool anywhere) {
    const glm::vec2 area = Area();
    p.base.x = Between(random_, -0.5f, 0.5f) * area.x;
    // A first piece may start anywhere; later ones come in just above the top edge.
    p.base.y = anywhere ? Between(random_, -0.5f, 0.5f) * area.y : 0.5f * area.y + size.y * 2.0f;
    p.speed = Between(random_, fallSpeed.x, fallSpeed.y);
    // A start anywhere in a full turn (in radians) keeps the pieces from swaying in step.
    p.phase = Between(random_, 0.0f, 6.2832f);
    p.swayRate = Between(random_, 0.8f, 1.8f);
    p.angle = Between(random_, 0.0f, 360.0f);
    p.spinRate = Between(random_, -spin, spin);
}

void ConfettiFall::Update() {
    const float dt = Time::deltaTime;
    // Two piece heights below the edge, matching the start above it: for a height of 1920 and
    // size.y of 16, pieces run from 992 down to -992.
    const float bottom = -0.5f * Area().y - size.y * 2.0f;
    for (Piece& p : pieces_) {
        RectTransform* rect = p.rect.Get();
        if (!rect) continue;
        p.base.y -= p.speed * dt;
        p.phase += p.swayRate * dt;
        p.angle += p.spinRate * dt;
        if (p.base.y < bottom) Launch(p, false);
        // The sway is added only to the drawn position; stored in base.x it would build up from
        // frame to frame.
        rect->anchoredPosition = {p.base.x + sway * std::sin(p.phase), p.base.y};
        rect->transform().localRotation = glm::angleAxis(glm::radians(p.angle), glm::vec3(0.0f, 0.0f, 1.0f));
    }
}

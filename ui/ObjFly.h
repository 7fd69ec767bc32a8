// One flying reward icon: a curved flight to a (possibly moving) target or a straight eased one to a
// point. Only x and y move; z stays. Starting a flight stops the one the icon was on.
#pragma once

#include <glm/glm.hpp>

#include "core/Callback.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

template <typename T>
class TypeBuilder;
class SceneObject;

class ObjFly : public Component {
  public:
    RoutineHandle coFly;  // the flight now running on this icon

    static void Describe(TypeBuilder<ObjFly>& t);

    // World x and y; setting it keeps z.
    glm::vec2 Position() const;
    void SetPosition(const glm::vec2& position);

    // Along a quadratic curve whose bend alternates with `index`, eased out, onto the target's
    // position read again every frame.
    void FlyTo(SceneObject* target, float duration, Callback<> callBack, int index);
    // Straight and eased out to a world position; duration 0 places the icon at once.
    void FlyTo(const glm::vec3& position, float duration, Callback<> callBack);
    void FlySlowDownTo(const glm::vec3& position, float duration);

    static glm::vec2 QuadraticCurveLerp(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, float t);
    // Not clamped.
    static glm::vec2 Lefp(const glm::vec2& a, const glm::vec2& b, float t);
    // Ease-out cubic: (t - 1)^3 + 1.
    static float GetX(float t);

  private:
    Routine CurvedFlight(Ref<SceneObject> target, float duration, Callback<> callBack, int index);
    Routine StraightFlight(glm::vec2 destination, float duration, Callback<> callBack);
    void Restart(Routine flight);
};

// A tween made in content: an object animates its own transform (or fades) by the fields below,
// playing at Start when `autoPlay`, or when content or code asks (Play, Restart, by id).
#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/tween/Curve.h"
#include "platform/tween/Tween.h"

template <typename C>
class TypeBuilder;

enum class TweenAnimationType : uint8_t { Move, LocalMove, Scale, RotateZ, Fade };
SLOTFIT_ENUM(TweenAnimationType, Move, LocalMove, Scale, RotateZ, Fade);

class TweenAnimation : public Component {
  public:
    std::string id;
    TweenAnimationType animationType = TweenAnimationType::Move;
    glm::vec3 endValueV3{0.0f};  // Move, LocalMove, Scale
    float endValueFloat = 0.0f;  // RotateZ (degrees), Fade (alpha)
    float duration = 1.0f;
    float delay = 0.0f;
    Ease easeType = Ease::OutQuad;
    Curve easeCurve;  // the ease when easeType is Custom
    int loops = 1;    // -1: forever
    LoopType loopType = LoopType::Restart;
    bool isRelative = false;  // the end value is an offset from the value at play
    bool autoPlay = true;
    // A finished tween is dropped; without auto-kill it stays, so Rewind and Restart replay it exactly.
    // Restart or Play after it was dropped builds it anew from the object's current state.
    bool autoKill = true;
    bool isFrom = false;  // plays from the end value to the value at play
    bool unscaledTime = false;

    void Start() override;
    void OnDestroy() override;

    // Resumes a paused tween, or builds and plays one when there is none.
    void Play();
    // Plays again from the start values (the delay too).
    void Restart();
    // Back to the start values, paused (needs the tween still alive).
    void Rewind();
    void Pause();
    const Tween& GetTween() const { return tween_; }

    // Every TweenAnimation with this id in the scene (inactive objects too), or under `root` (root
    // included); each returns how many it reached.
    static int PlayById(std::string_view id);
    static int RestartById(std::string_view id);
    static int PlayById(SceneObject& root, std::string_view id);
    static int RestartById(SceneObject& root, std::string_view id);

    static void Describe(TypeBuilder<TweenAnimation>& t);

  private:
    bool Build();

    Tween tween_;
};

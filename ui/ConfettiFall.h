// Confetti drifting down over a screen: pieces of one picture in a few colours fall, sway and spin
// through the object's rectangle and come back in at the top, for as long as the object is shown.
// The pieces are made when it first wakes; their motion has a random stream of its own, so the
// game's random numbers stay as they were.
#pragma once

#include <memory>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class RectTransform;
class Sprite;

class ConfettiFall : public Component {
  public:
    int count = 24;
    std::shared_ptr<Sprite> sprite;
    std::vector<glm::vec4> colors;
    glm::vec2 size{30.0f, 16.0f};        // design pixels
    glm::vec2 fallSpeed{90.0f, 180.0f};  // design pixels a second, least and most
    float sway = 30.0f;                  // design pixels either side
    float spin = 120.0f;                 // degrees a second at most
    int seed = 7;

    static void Describe(TypeBuilder<ConfettiFall>& t);

    void Awake() override;
    void Update() override;

  private:
    struct Piece {
        Ref<RectTransform> rect;
        glm::vec2 base{0.0f};  // x before the sway, y
        float speed = 0.0f;
        float phase = 0.0f;
        float swayRate = 1.0f;
        float angle = 0.0f;
        float spinRate = 0.0f;
    };
    glm::vec2 Area() const;
    void Launch(Piece& p, bool anywhere);

    std::vector<Piece> pieces_;
    std::mt19937 random_;
};

// Bursts of particles that fly out from the object's position and fade: Play() emits `count` at
// once (and again every `interval` seconds while `loop`), Stop() ends emission and clears them.
// Particles live in world space, move on the game clock and draw as tinted sprites (a disc when no
// sprite is set). Each system has its own seeded generator so that it never disturbs the game's.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Sprite.h"
#include "platform/render/WorldRenderer.h"

template <typename T>
class TypeBuilder;

class ParticleSystem : public WorldRenderer {
  public:
    int count = 20;            // particles a burst
    float lifetime = 1.0f;     // seconds
    float speed = 3.0f;        // world units a second
    float speedSpread = 0.5f;  // fraction of speed, random either way
    float size = 0.3f;         // world units
    float endSize = 0.1f;
    float spreadAngle = 360.0f;  // degrees around `direction`
    float direction = 90.0f;     // degrees, 90 = up
    float gravity = 0.0f;        // world units per second squared, downwards
    glm::vec4 color{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    std::shared_ptr<Sprite> sprite;
    bool playOnAwake = false;
    bool loop = false;
    float interval = 1.0f;  // seconds between bursts while looping
    bool unscaledTime = false;
    uint32_t seed = 1;

    static void Describe(TypeBuilder<ParticleSystem>& t);

    void Play();
    void Stop();
    void Emit(int n);
    bool IsPlaying() const { return playing_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return int(particles_.size()); }

    void Awake() override;
    void Update() override;
    void Draw(DrawContext& ctx) override;
    Bounds2D Bounds() const override;

  private:
    struct Particle {
        glm::vec2 position;
        glm::vec2 velocity;
        float age = 0.0f;
        float rotation = 0.0f;
    };
    std::vector<Particle> particles_;
    std::mt19937 rng_{1};
    bool seeded_ = false;
    bool playing_ = false;
    float sinceBurst_ = 0.0f;
};

/*
 * Moves and draws a set of particles held in one vector. Emit() appends them at the object's
 * current position, Update() ages, moves and drops them and then decides on the next burst, and
 * Draw() derives size and colour from age, so a particle stores neither. Particles from a direct
 * Emit() call move and expire without Play() as well.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/content/TypeRegistry.h"
#include "platform/render/DrawContext.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
    t.Field("count", &ParticleSystem::count)
        .Field("lifetime", &ParticleSystem::lifetime)
        .Field("speed", &ParticleSystem::speed)
        .Field("speedSpread", &ParticleSystem::speedSpread)
        .Field("size", &ParticleSystem::size)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("spreadAngle", &ParticleSystem::spreadAngle)
        .Field("direction", &ParticleSystem::direction)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("color", &ParticleSystem::color)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("sprite", &ParticleSystem::sprite)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("loop", &ParticleSystem::loop)
        .Field("interval", &ParticleSystem::interval)
        .Field("unscaledTime", &ParticleSystem::unscaledTime)
        .Field("seed", &ParticleSystem::seed);
    DescribeBase(t);
    t.Method("Play", &ParticleSystem::Play).Method("Stop", &ParticleSystem::Stop);
}
SLOTFIT_COMPONENT(ParticleSystem);

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

// Live particles stay, so a call during a burst adds a second one on top and restarts the
// interval.
void ParticleSystem::Play() {
    playing_ = true;
    sinceBurst_ = 0.0f;
    Emit(count);
}

void ParticleSystem::Stop() {
    playing_ = false;
    particles_.clear();
}

void ParticleSystem::Emit(int n) {
    // Seeding waits for the first burst so that a `seed` set after construction counts. Later
    // bursts continue the sequence, even after Stop(), and a changed `seed` has no effect by then.
    if (!seeded_) {
        rng_.seed(seed);
        seeded_ = true;
    }
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const glm::vec2 origin(transform().Position());
    for (int i = 0; i < n; ++i) {
        // Half the spread goes to each side: direction 90 and spreadAngle 60 give angles from 60
        // to 120 degrees.
        const float angle = glm::radians(direction + unit(rng_) * spreadAngle * 0.5f);
        // Speed 3 with a spread of 0.5 gives 1.5 to 4.5.
        const float v = speed * (1.0f + unit(rng_) * speedSpread);
        particles_.push_back(
            Particle{origin, glm::vec2(std::cos(angle), std::sin(angle)) * v, 0.0f, unit(rng_) * 180.0f});
    }
}

void ParticleSystem::Update() {
    const float dt = unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so this frame's gravity already counts in this frame's
        // move.
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
    if (!playing_) return;
    if (loop) {
        sinceBurst_ += dt;
        if (interval > 0.0f && sinceBurst_ >= interval) {
            // Keeping the remainder holds the rhythm: with interval 1, a total of 1.02 leaves 0.02
            // towards the next burst. One update emits at most one burst.
            sinceBurst_ -= interval;
            Emit(count);
        }
    } else if (particles_.empty()) {
        playing_ = false;
    }
}

void ParticleSystem::Draw(DrawContext& ctx) {
    if (particles_.empty()) return;
    std::vector<SDL_Vertex> discs;
    for (const Particle& p : particles_) {
        // A zero lifetime would divide by zero, so it counts as fully aged.
        const float t = lifetime > 0.0f ? std::clamp(p.age / lifetime, 0.0f, 1.0f) : 1.0f;
        const glm::vec4 c = glm::mix(color, endColor, t);
        if (c.a <= 0.0f) continue;
        const float half = glm::mix(size, endSize, t) * 0.5f * ctx.WorldPixelsPerUnit();
        const glm::vec2 centre = ctx.WorldToPixel(p.position);
        if (half <= 0.0f || !ctx.Visible(centre - half, centre + half)) continue;
        if (sprite && sprite->Valid()) {
            const float a = glm::radians(p.rotation);
            // ay is ax turned a quarter, so the two span a rotated square: half 10 at rotation 0
            // gives (10, 0) and (0, 10).
            const glm::vec2 ax = glm::vec2(std::cos(a), std::sin(a)) * half, ay(-ax.y, ax.x);
            QuadCorner q[4] = {{centre - ax - ay, {0, 0}},
                               {centre + ax - ay, {1, 0}},
                               {centre + ax + ay, {1, 1}},
                               {centre - ax + ay, {0, 1}}};
            ctx.DrawQuad(sprite->Pixels(half * 2.0f), q, c);
            continue;
        }
        const SDL_Color sc = DrawContext::ToColor(c);
        constexpr int kSides = 10;
        for (int i = 0; i < kSides; ++i) {
            const float a0 = float(i) / kSides * 6.2831853f, a1 = float(i + 1) / kSides * 6.2831853f;
            discs.push_back({{centre.x, centre.y}, sc, {0, 0}});
            discs.push_back({{centre.x + half * std::cos(a0), centre.y + half * std::sin(a0)}, sc, {0, 0}});
            discs.push_back({{centre.x + half * std::cos(a1), centre.y + half * std::sin(a1)}, sc, {0, 0}});
        }
    }
    ctx.DrawTriangles(nullptr, discs);
}

// Spans the particles' centres, starting from the first one so that the world origin is not drawn
// in.
Bounds2D ParticleSystem::Bounds() const {
    if (particles_.empty()) return {};
    Bounds2D b{particles_[0].position, particles_[0].position};
    for (const Particle& p : particles_) {
        b.min = glm::min(b.min, p.position);
        b.max = glm::max(b.max, p.position);
    }
    return b;
}

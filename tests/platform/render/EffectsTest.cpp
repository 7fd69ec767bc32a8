/*
 * Checks effects that run on engine time: particle bursts, fades made of tweens, and a headless
 * run that ends in a screenshot. The tests share no state but the fixture's engine, which is new
 * for each test. They set up an effect, move the clock with Advance by a chosen number of seconds,
 * and compare the components with the values expected at that moment. The headless test hands the
 * engine to Headless::Run instead and judges it by its return code, the file and the clock.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/frontend/Headless.h"
#include "platform/log/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteFades.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "platform/tween/AlphaAccess.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIFades.h"
#include "tests/support/TempFolder.h"

namespace {

class EffectsTest : public ::testing::Test {
  protected:
    Engine engine;
};

TEST_F(EffectsTest, ParticleBurstsFlyOutFadeAndEnd) {
    auto make = [&](const char* name) {
        SceneObject* o = engine.GetScene().CreateObject(name);
        o->transform.localPosition = {1, 2, 0};
        auto* p = o->AddComponent<ParticleSystem>();
        p->count = 12;
        p->lifetime = 0.5f;
        p->seed = 7;
        return p;
    };
    ParticleSystem* a = make("A");
    ParticleSystem* b = make("B");
    a->Play();
    b->Play();
    EXPECT_EQ(a->ParticleCount(), 12);
    // Half of the 0.5 second lifetime, so the particles are in full flight. The later step of 0.3
    // brings the total to 0.55, past the end.
    engine.Advance(0.25);
    const Bounds2D ba = a->Bounds(), bb = b->Bounds();
    EXPECT_EQ(ba.min, bb.min);  // the same seed, the same flight
    EXPECT_GT(ba.Size().x, 0.5f);
    EXPECT_TRUE(ba.Contains({1, 2}));
    engine.Advance(0.3);
    EXPECT_EQ(a->ParticleCount(), 0);
    EXPECT_FALSE(a->IsPlaying());

    a->loop = true;
    a->interval = 0.2f;
    a->Play();
    // Bursts start at 0, 0.2 and 0.4 seconds, and the oldest is 0.45 old, still under its lifetime
    // of 0.5: 3 times 12 gives 36.
    engine.Advance(0.45);  // two more bursts; the first is still alive
    EXPECT_EQ(a->ParticleCount(), 36);
    a->Stop();
    EXPECT_EQ(a->ParticleCount(), 0);
}

TEST_F(EffectsTest, FadesOfSpritesGraphicsGroupsAndFills) {
    SceneObject* o = engine.GetScene().CreateObject("Thing");
    auto* sprite = o->AddComponent<SpriteRenderer>();
    SpriteFades::Fade(*sprite, 0.0f, 1.0f).SetEase(Ease::Linear);
    SceneObject* ui = engine.GetScene().CreateObject("Panel");
    auto* group = ui->AddComponent<CanvasGroup>();
    auto* image = ui->AddComponent<Image>();
    image->type = Image::Type::Filled;
    image->fillAmount = 0.0f;
    UIFades::Fade(*group, 0.2f, 1.0f).SetEase(Ease::Linear);
    UIFades::FillAmount(*image, 1.0f, 0.5f).SetEase(Ease::Linear);
    UIFades::Color(*image, glm::vec4(1, 0, 0, 0.5f), 0.5f);
    // Linear easing makes the halfway values plain: the sprite goes from 1 to 0 and stands at 0.5,
    // the group goes from 1 to 0.2 and stands at 0.6. The two half-second tweens of the image have
    // just ended.
    engine.Advance(0.5);
    EXPECT_NEAR(sprite->color.a, 0.5f, 0.03f);
    EXPECT_NEAR(group->alpha, 0.6f, 0.03f);
    EXPECT_FLOAT_EQ(image->fillAmount, 1.0f);
    EXPECT_EQ(image->color, glm::vec4(1, 0, 0, 0.5f));
    engine.Advance(0.6);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.0f);
    EXPECT_FLOAT_EQ(group->alpha, 0.2f);

    // A content fade of the panel finds its group before its image.
    auto access = AlphaAccess::Find(*ui);
    ASSERT_TRUE(access);
    access->set(0.9f);
    EXPECT_FLOAT_EQ(group->alpha, 0.9f);
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);

    // A fade dies with its renderer.
    Tween t = SpriteFades::Fade(*sprite, 1.0f, 1.0f);
    Destroy(sprite);
    engine.Advance(0.1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(EffectsTest, HeadlessRunTakesTheScreenshotAtTheAskedTime) {
    TempFolder folder;
    const std::string file = (folder.Path() / "shot.png").string();
    HeadlessOptions options;
    options.screenshot = file;
    options.screenshotAt = 0.5;
    EXPECT_EQ(Headless::Run(engine, options), 0);
    EXPECT_TRUE(std::filesystem::exists(file));
    // The run stops at the screenshot's time and does not go on beyond it.
    EXPECT_NEAR(Time::unscaledTime, 0.5, 1e-6);
    options.screenshot = (folder.Path() / "no/such/folder/shot.png").string();
    EXPECT_EQ(Headless::Run(engine, options), 1);
}

}  // namespace

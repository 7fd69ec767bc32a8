// When a level's pictures are made and freed: before the first frame that shows the level (under the
// fade that covers the switch), and the last level's only once the new one has been drawn.
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/Renderer2D.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "tests/support/BoardScene.h"

namespace {

class LevelPicturesTest : public BoardScene {
  protected:
    void SetUp() override {
        BoardScene::SetUp();
        engine.AddSystem<Renderer2D>(270, 480);
        engine.SetDrawingEnabled(true);
    }
};

TEST_F(LevelPicturesTest, PicturesAreMadeAtLoadAndTheLastLevelsFreedAfterTheNextIsShown) {
    gc->LoadLevel(1);
    std::shared_ptr<Sprite> before = Sprite::Load("Sprites/Level_1/before.svg");
    // Asked for by the load (on the picture worker when new), taken by the first frame at the latest.
    engine.RunFrames(1);
    EXPECT_GT(before->CachedBuckets(), 0u) << "rasterised by the load and its first frame";
    engine.RunFrames(3);
    const std::weak_ptr<Sprite> lastLevels = before;
    before.reset();

    gc->LoadLevel(2);
    EXPECT_FALSE(lastLevels.expired()) << "not freed before the next level is shown";
    engine.RunFrames(1);
    EXPECT_FALSE(lastLevels.expired()) << "the frame that first shows the next level";
    engine.RunFrames(2);
    EXPECT_TRUE(lastLevels.expired()) << "freed once the next level has been drawn";
}

TEST_F(LevelPicturesTest, ReloadingALevelKeepsItsPictures) {
    gc->LoadLevel(1);
    engine.RunFrames(3);
    const std::weak_ptr<Sprite> picture = Sprite::Load("Sprites/Level_1/before.svg");
    gc->LoadLevel(1);
    engine.RunFrames(3);
    EXPECT_FALSE(picture.expired());
}

// The next level through the game's own switch (a skip, under the covering fade): its pictures and its
// item bar's are all made while the fade covers the switch (the new ones on the picture worker, the
// cover held until they are in), so no frame from then on rasterises.
TEST_F(LevelPicturesTest, NoFrameOfTheSwitchRasterises) {
    engine.GetSystem<Renderer2D>()->spreadPictures = true;  // as a window does
    LoadLevel(1);
    engine.Advance(1.0);
    const SceneObject* first = gc->currentLevelPrefab.Get();
    gc->SkipLevel();
    for (int i = 0; i < 180 && gc->currentLevelPrefab.Get() == first; ++i) engine.RunFrames(1);
    ASSERT_NE(gc->currentLevelPrefab.Get(), first) << "the next level opened";
    // A first play's pictures are made on the worker, a frame at a time, while the cover stays up.
    Image* cover = ui->fadeScreenImage.Get();
    for (int i = 0; i < 300 && Renderer2D::PicturesPending(); ++i) {
        EXPECT_TRUE(cover->sceneObject()->ActiveInHierarchy());
        EXPECT_FLOAT_EQ(cover->color.a, 1.0f) << "the cover lifted while pictures were being made";
        engine.RunFrames(1);
    }
    ASSERT_FALSE(Renderer2D::PicturesPending());
    const uint64_t made = Sprite::RastersMade();
    SceneObject* fade = cover->sceneObject();
    EXPECT_TRUE(fade->ActiveInHierarchy());
    for (int i = 0; i < 180 && fade->ActiveInHierarchy(); ++i) engine.RunFrames(1);
    engine.Advance(1.0);
    EXPECT_FALSE(fade->ActiveInHierarchy());
    EXPECT_EQ(Sprite::RastersMade(), made) << "a frame of the switch, or just after it, made a picture";
}

}  // namespace

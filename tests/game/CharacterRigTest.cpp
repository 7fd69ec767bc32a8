// The character and pet rigs that the rooms and the shop drive by name: every name they use exists,
// every animation poses under every skin with every picture there, animations loop without a jump,
// and what one animation switches on never stays on in the next.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Engine.h"
#include "platform/skeleton/Animation.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"

namespace {

constexpr const char* kCharacter = "Skeletons/Character/Character";
constexpr const char* kPet = "Skeletons/Pet/Pet";
constexpr int kVehicles = 4;

std::vector<std::string> Numbered(const std::string& prefix, int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

std::vector<std::string> CharacterAnimations() {
    std::vector<std::string> names = {"idle",       "move",       "sleep",   "focus_sit",
                                      "focus_play", "focus_wash", "love_pet"};
    for (int v = 1; v <= kVehicles; ++v) {
        names.push_back("vehicle_" + std::to_string(v) + "_idle");
        names.push_back("vehicle_" + std::to_string(v) + "_move");
    }
    return names;
}

// The slots that draw the body; each shows a picture in every pose.
const char* const kBodySlots[] = {"torso",           "head",           "eyes",           "mouth",
                                  "hair_front",      "arm_back_upper", "arm_back_lower", "arm_front_upper",
                                  "arm_front_lower", "thigh_back",     "shin_back",      "shoe_back",
                                  "thigh_front",     "shin_front",     "shoe_front"};

// Pose from rest: the attachment of every slot.
std::vector<int> Pose(Skeleton& s, const Animation& a, float time) {
    a.Apply(s, time);
    std::vector<int> out;
    for (const Slot& slot : s.Slots()) out.push_back(slot.attachment);
    return out;
}

class CharacterRigTest : public ::testing::Test {
  protected:
    Engine engine;
};

TEST_F(CharacterRigTest, EveryNameTheRoomsAndTheShopUseExists) {
    LogCapture log;
    auto character = SkeletonData::Load(kCharacter);
    auto pet = SkeletonData::Load(kPet);
    ASSERT_TRUE(character);
    ASSERT_TRUE(pet);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);

    const struct {
        const SkeletonData& rig;
        std::vector<std::string> animations, skins, attachments;
    } cases[] = {
        {*character, CharacterAnimations(), Numbered("skin_", 12), Numbered("hat_", 12)},
        {*pet, {"idle", "move", "love"}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rig.AssetPath());
        for (const std::string& a : c.animations) EXPECT_TRUE(c.rig.FindAnimation(a)) << a;
        for (const std::string& s : c.skins) EXPECT_TRUE(c.rig.FindSkin(s)) << s;
        for (const std::string& a : c.attachments) EXPECT_TRUE(c.rig.FindAttachment(a)) << a;
        const SkinData* none = c.rig.FindSkin("skin-none");
        ASSERT_TRUE(none);
        EXPECT_TRUE(none->entries.empty());  // the setup attachments are the bare look
    }
    const SlotData* hat = character->FindSlot("hat");
    ASSERT_TRUE(hat);
    EXPECT_EQ(hat->attachment, -1);
    EXPECT_EQ(character->Bones()[size_t(hat->bone)].name, "head");
}

TEST_F(CharacterRigTest, EveryAnimationPosesUnderEverySkinWithEveryPictureThere) {
    auto data = SkeletonData::Load(kCharacter);
    ASSERT_TRUE(data);
    std::vector<std::string> skins = {"skin-none"};
    for (const std::string& s : Numbered("skin_", 12)) skins.push_back(s);
    for (const std::string& skin : skins) {
        for (const std::string& name : CharacterAnimations()) {
            const Animation* a = data->FindAnimation(name);
            ASSERT_TRUE(a) << name;
            Skeleton s(data);
            ASSERT_TRUE(s.SetSkin(skin));
            ASSERT_TRUE(s.SetAttachment("hat", "hat_1"));
            for (float f : {0.0f, 0.37f, 0.81f}) {
                SCOPED_TRACE(skin + " " + name + " at " + std::to_string(f));
                Pose(s, *a, a->duration * f);
                for (const Slot& slot : s.Slots()) {
                    if (slot.attachment < 0) continue;
                    EXPECT_TRUE(s.AttachmentOf(slot)->sprite) << slot.Name();
                }
                for (const char* body : kBodySlots) {
                    const Slot* slot = s.FindSlot(body);
                    ASSERT_TRUE(slot) << body;
                    EXPECT_GE(slot->attachment, 0) << body;
                }
                // The hat is the shop's: no animation takes it off.
                EXPECT_EQ(s.AttachmentOf(*s.FindSlot("hat"))->name, "hat_1");
            }
        }
    }
}

TEST_F(CharacterRigTest, AnimationsLoopAndLeaveNothingBehind) {
    for (const char* rig : {kCharacter, kPet}) {
        auto data = SkeletonData::Load(rig);
        ASSERT_TRUE(data);
        for (const Animation& a : data->Animations()) {
            SCOPED_TRACE(std::string(rig) + " " + a.name);
            // The last moment is the first: bones, slots and colours alike (attachment keys step, so a
            // switch just before the end is no jump).
            Skeleton start(data), end(data);
            a.Apply(start, 0.0f);
            a.Apply(end, a.duration);
            start.UpdateWorldTransform();
            end.UpdateWorldTransform();
            for (size_t i = 0; i < start.Slots().size(); ++i) {
                const Slot &p = start.Slots()[i], &q = end.Slots()[i];
                for (int c = 0; c < 3; ++c)
                    for (int r = 0; r < 2; ++r) EXPECT_NEAR(p.world[c][r], q.world[c][r], 0.05f) << p.Name();
                EXPECT_NEAR(p.color.a, q.color.a, 0.01f) << p.Name();
            }
            // Played after any other animation, it shows what it shows after the rest pose.
            Skeleton fresh(data);
            const std::vector<int> expected = Pose(fresh, a, 0.0f);
            for (const Animation& before : data->Animations()) {
                Skeleton s(data);
                before.Apply(s, before.duration * 0.5f);
                s.ResetTransformsAndColors();
                EXPECT_EQ(Pose(s, a, 0.0f), expected) << "after " << before.name;
            }
        }
    }
}

// A vehicle's slots draw in that vehicle's animations only, and nothing of it shows at rest.
TEST_F(CharacterRigTest, EachVehicleShowsInItsOwnAnimationsOnly) {
    auto data = SkeletonData::Load(kCharacter);
    ASSERT_TRUE(data);
    Skeleton rest(data);
    for (int v = 1; v <= kVehicles; ++v) {
        const std::string prefix = "vehicle_" + std::to_string(v) + "_";
        int slots = 0;
        for (const Slot& slot : rest.Slots()) {
            if (slot.Name().rfind(prefix, 0) != 0) continue;
            ++slots;
            EXPECT_EQ(slot.attachment, -1) << slot.Name();
        }
        EXPECT_GT(slots, 0) << prefix;
        for (const Animation& a : data->Animations()) {
            Skeleton s(data);
            a.Apply(s, a.duration * 0.5f);
            const bool own = a.name.rfind(prefix, 0) == 0;
            bool shown = false;
            for (const Slot& slot : s.Slots())
                if (slot.Name().rfind(prefix, 0) == 0 && slot.attachment >= 0) shown = true;
            EXPECT_EQ(shown, own) << a.name << " and " << prefix;
        }
    }
}

}  // namespace

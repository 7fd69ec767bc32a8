// The coin fly-in and the coin counter: how many icons fly and what each carries, landing on a moving
// target, the centre and zero cases, the compact number format, and the screen controller's coin
// fly-in end to end (stored at once, text and flag after the icons have landed).
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/LocalStorage.h"
#include "platform/content/Template.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "services/Bridge.h"
#include "tests/support/SceneTest.h"
#include "tests/support/TempFolder.h"
#include "ui/CoinContainer.h"
#include "ui/FlyViewManager.h"
#include "ui/ObjFly.h"
#include "ui/UIController.h"

namespace {

// The fly-in as the game has it, noting each icon it starts: (index, coins carried).
class CountingFly : public FlyViewManager {
  public:
    // Entries stand in start order and pile up as long as the component lives, so a test that
    // compares the whole list after several collections clears it before each one.
    std::vector<std::pair<int, double>> started;

  protected:
    void StartFlyObj(int index, double amount, const glm::vec3& position) override {
        // Noted first, then passed on unchanged to the real manager, so the flight still runs and
        // a test can check both how the amount was split and how the icons land.
        started.emplace_back(index, amount);
        FlyViewManager::StartFlyObj(index, amount, position);
    }
};
// Registers the subclass under the type name that the canvas below asks for; without it
// "CountingFly" in the JSON would have no component to stand for.
SLOTFIT_COMPONENT(CountingFly);

// The controller's flyViewManager points at the CountingFly component, so a fly-in started through
// the controller is recorded just like one started directly on the manager. References read
// "@path#Component", or "@path" alone for an object.
constexpr const char* kCanvas = R"({
  "name": "Canvas",
  "components": [
    { "type": "Canvas" },
    { "type": "UIController", "fields": { "coinContainer": "@Coins#CoinContainer", "flyViewManager": "@Fly#CountingFly" } } ],
  "children": [
    { "name": "Coins", "components": [ { "type": "RectTransform", "fields": { "anchoredPosition": [-300, 850] } },
          { "type": "CoinContainer", "fields": { "_coinText": "@Coins/Text#Text", "_coinIcon": "@Coins/Icon" } } ],
      "children": [
        { "name": "Icon", "components": [ { "type": "RectTransform", "fields": { "sizeDelta": [80, 80] } } ] },
        { "name": "Text", "components": [ { "type": "RectTransform" }, { "type": "Text", "fields": { "text": "?" } } ] } ] },
    { "name": "Fly", "components": [ { "type": "RectTransform" }, { "type": "CountingFly" } ] } ]
})";

// ObjFly sits on the template's root object, which is where the landing test looks for it after
// instantiating this icon on its own.
constexpr const char* kIcon = R"({ "name": "CoinFly",
  "components": [ { "type": "RectTransform", "fields": { "sizeDelta": [64, 64] } }, { "type": "ObjFly" } ] })";

class FlyViewTest : public SceneTest {
  protected:
    void SetUp() override {
        auto t = Template::Parse("Test/FlyCanvas", kCanvas);
        ASSERT_TRUE(t);
        // Starts at a value that is not success, so the check for 0 also fails if the count is
        // never written.
        int errors = -1;
        root = t->Instantiate(nullptr, &errors);
        ASSERT_EQ(errors, 0);
        ui = root->GetComponent<UIController>();
        fly = root->FindChild("Fly")->GetComponent<CountingFly>();
        coins = root->FindChild("Coins")->GetComponent<CoinContainer>();
        ASSERT_TRUE(ui && fly && coins);
        // The icon template is content; the test brings its own.
        fly->coinFlyObj = Template::Parse("Test/CoinFly", kIcon);
        engine.RunFrames(1);
    }
    void TearDown() override { engine.GetScene().Clear(); }

    // The manager aimed at the counter's icon, as the screen controller aims it.
    void AimAtCounter() {
        fly->SetTargetTran(coins->CoinIcon());
        fly->SetStoreSth(coins->CoinText());
        // Icons become children of the Fly object, the one place where IconsUnderFly counts them.
        fly->SetFlyObjParent(fly->sceneObject());
    }
    int IconsUnderFly() const {
        int n = 0;
        // An icon that is marked for destruction but still listed as a child adds 0, any other
        // child adds 1.
        for (const auto& c : fly->sceneObject()->Children()) n += !c->DestroyRequested();
        return n;
    }
    std::string CoinText() const { return coins->CoinText()->text; }
    // Borrowed pointers into the scene: SetUp fills them and they must not be used once TearDown
    // has cleared it.
    SceneObject* root = nullptr;
    UIController* ui = nullptr;
    CountingFly* fly = nullptr;
    CoinContainer* coins = nullptr;
};

using Started = std::vector<std::pair<int, double>>;

// Builds the expected record for icons that carry equal amounts: Icons(1, 7, 3.0) is (1, 3), (2,
// 3) and so on up to (7, 3).
Started Icons(int first, int count, double amount) {
    Started s;
    for (int i = 0; i < count; ++i) s.emplace_back(first + i, amount);
    return s;
}

TEST_F(FlyViewTest, CollectFliesOneIconPerCoinUpToEightThenEightSharingTheAmount) {
    // Above eight coins the icons are numbered 1 to 8 and share whole coins, the last one taking
    // the remainder as well. For 25, 25 / 8 gives 3 each, seven icons carry 21 and the eighth
    // carries 4; for 9, seven carry 1 and the eighth carries 2. Up to eight coins the numbering
    // starts at 0 and each icon carries one.
    Started eight = Icons(1, 7, 3.0);
    eight.emplace_back(8, 4.0);
    Started nine = Icons(1, 7, 1.0);
    nine.emplace_back(8, 2.0);
    struct Case {
        double n;
        Started icons;
    } cases[] = {{5, Icons(0, 5, 1.0)}, {8, Icons(0, 8, 1.0)}, {25, eight}, {9, nine}};
    AimAtCounter();
    for (const Case& c : cases) {
        fly->started.clear();
        int done = 0;
        size_t mostInFlight = 0;
        fly->Collect(c.n, glm::vec3(540, 300, 0), [&] { ++done; });
        const double start = Time::time;
        // The loop ends on the callback; the limit of 3 simulated seconds turns a callback that
        // never comes into a failed check instead of a hang.
        while (done == 0 && Time::time - start < 3.0) {
            // Sampled before each step, so icons that Collect starts immediately are counted too.
            mostInFlight = std::max(mostInFlight, fly->listFlyObj.size());
            engine.Step(engine.fixedStep);
        }
        EXPECT_EQ(fly->started, c.icons) << c.n;
        EXPECT_EQ(mostInFlight, c.icons.size()) << c.n << ": every icon is in flight before the first lands";
        EXPECT_EQ(done, 1) << c.n;
        // The last icon leaves about 0.21 s after the first and flies 0.5 s.
        EXPECT_NEAR(Time::time - start, 0.75, 0.1) << c.n;
        EXPECT_TRUE(fly->listFlyObj.empty());
        engine.RunFrames(1);
        EXPECT_EQ(IconsUnderFly(), 0) << c.n << ": landed icons are destroyed";
    }
}

TEST_F(FlyViewTest, AnIconLandsOnItsTargetEvenWhenTheTargetMoves) {
    SceneObject* target = root->FindChild("Coins/Icon");
    SceneObject* icon = Instantiate(Template::Parse("Test/CoinFly", kIcon), root);
    engine.RunFrames(1);
    ObjFly* obj = icon->GetComponent<ObjFly>();
    obj->SetPosition({540, 200});
    const glm::vec3 start = target->transform.Position();
    // The target stops after 0.3 s while the flight takes 0.5 s, so it is at rest when the icon
    // lands. An icon aimed at the old place would miss by about 447 units (200 across, 400 down).
    Tweens::Move(target->transform, start + glm::vec3(-200, -400, 0), 0.3f);
    int landed = 0;
    glm::vec2 at(0.0f);
    obj->FlyTo(
        target, 0.5f,
        [&] {
            ++landed;
            // Read inside the callback, because what matters is where the icon is at the moment it
            // reports landing.
            at = obj->Position();
        },
        1);
    engine.Advance(0.6);
    EXPECT_EQ(landed, 1);
    const glm::vec2 end(target->transform.Position());
    // Proves that the target really moved; otherwise the two checks below would also pass for an
    // icon that ignores movement.
    EXPECT_NE(end, glm::vec2(start));
    EXPECT_NEAR(at.x, end.x, 1e-3f);
    EXPECT_NEAR(at.y, end.y, 1e-3f);

    // A new flight replaces the one running: only the straight one calls back.
    int curved = 0, straight = 0;
    obj->FlyTo(
        target, 0.5f, [&] { ++curved; }, 2);
    obj->FlyTo(glm::vec3(100, 100, 0), 0.2f, [&] { ++straight; });
    // Runs past the 0.5 s that the first flight would have needed, so a count of 0 for it means it
    // was dropped and not merely that it was still on its way.
    engine.Advance(0.6);
    EXPECT_EQ(curved, 0);
    EXPECT_EQ(straight, 1);
    EXPECT_EQ(obj->Position(), glm::vec2(100, 100));
}

TEST_F(FlyViewTest, CollectInCenterStartsAtTheMiddleOfTheViewAndDoesNothingForZero) {
    AimAtCounter();
    int done = 0;
    // A zero amount starts no icon and never calls back, so a caller cannot count on the callback
    // to continue its own work in that case.
    fly->CollectInCenter(0, [&] { ++done; });
    engine.Advance(1.0);
    EXPECT_TRUE(fly->started.empty());
    EXPECT_EQ(IconsUnderFly(), 0);
    EXPECT_EQ(done, 0);

    fly->CollectInCenter(1, [&] { ++done; });
    // No frame has run since the call: the first icon must already be listed, still at its
    // starting point, and the list must not be empty before element 0 is read.
    ASSERT_EQ(fly->listFlyObj.size(), 1u);
    // Icons fly in the canvas here: the middle of the frame in its units.
    const glm::vec3 p = fly->listFlyObj[0]->transform().Position();
    EXPECT_NEAR(p.x, Screen::Width() * 0.5f, 1e-3f);
    EXPECT_NEAR(p.y, Screen::Height() * 0.5f, 1e-3f);
    engine.Advance(1.0);
    EXPECT_EQ(done, 1);
}

TEST_F(FlyViewTest, FormatNumberGroupsSmallNumbersAndTruncatesLargeOnes) {
    // Numbers below 10,000, and negative ones of whatever size here, are grouped with commas.
    // Larger ones get a suffix and two decimals that are cut, not rounded: 12345 is 12.345
    // thousand and shows "12.34K", and 999999 stays "999.99K" instead of becoming 1000K. Decimals
    // vanish only when both are zero, so 1500000 keeps "1.50M" while 1000000 is "1M".
    const std::pair<long, const char*> cases[] = {
        {9999, "9,999"},    {10000, "10K"},      {12345, "12.34K"},  {999999, "999.99K"},
        {1500000, "1.50M"}, {1000000, "1M"},     {2000000000, "2B"}, {-200, "-200"},
        {0, "0"},           {-12345, "-12,345"}, {999, "999"},       {1999999999, "1.99B"},
    };
    for (const auto& [num, text] : cases) EXPECT_EQ(CoinContainer::FormatNumber(num), text) << num;
}

TEST_F(FlyViewTest, StartFlyViewCoinCreditsAtOnceThenShowsTheTextWhenTheCoinsHaveLanded) {
    struct Case {
        int coins;
        size_t icons;
    } cases[] = {{300, 8}, {7, 7}};
    for (const Case& c : cases) {
        LocalStorage::SetCoin(10);
        // Store and text start equal, so a later difference between them can only come from the
        // fly-in.
        coins->UpdateCoinText(10);
        fly->started.clear();
        int done = 0;
        bool pulsed = false;
        ui->StartFlyViewCoin(glm::vec3(540, 300, 0), c.coins, [&] { ++done; });
        EXPECT_TRUE(ui->IsFlyingCoin);
        EXPECT_EQ(LocalStorage::Coin(), 10 + c.coins) << "every coin is stored at once";
        EXPECT_EQ(CoinText(), "10") << "the text waits for the coins";
        double landedAt = -1.0;
        const double start = Time::time;
        while (done == 0 && Time::time - start < 3.0) {
            // Keeps the time of the first frame on which the text has changed; it is compared
            // below with the time of the callback.
            if (landedAt < 0 && CoinText() != "10") landedAt = Time::time - start;
            pulsed |= coins->CoinText()->sceneObject()->transform.localScale.x > 1.1f;
            engine.Step(engine.fixedStep);
        }
        EXPECT_EQ(fly->started.size(), c.icons) << c.coins;
        // The totals, 310 and 17, are below 1,000, so the plain digits equal the counter's
        // formatted text.
        EXPECT_EQ(CoinText(), std::to_string(10 + c.coins));
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(ui->IsFlyingCoin);
        EXPECT_NEAR((Time::time - start) - landedAt, 0.5, 0.05) << "the flag clears 0.5 s after the text";
        EXPECT_TRUE(pulsed) << "the counter pulses as icons land";
        // The icons come from where the reward was given, towards the counter's icon.
        EXPECT_EQ(fly->targetTrans.Get(), coins->CoinIcon());
        // Leaves time for the last pulse to end; the scale must return to exactly 1, or repeated
        // rewards would leave the counter enlarged.
        engine.Advance(0.6);
        EXPECT_FLOAT_EQ(coins->CoinText()->sceneObject()->transform.localScale.x, 1.0f);
    }
}

}  // namespace

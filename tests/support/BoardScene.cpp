/*
 * Sets up a playable board without a window and drives it through the pointer. SetUp turns the
 * scene text into live objects, then takes the controllers and screens from the static instances;
 * the other methods lean on those stored pointers, so nothing works before it has passed.
 * LoadLevel or LoadBoard then puts a level in place, lookups find its items and slots by path, and
 * gestures act at positions worked out in design pixels. Waiting is counted in game time by
 * stepping the engine, and TearDown clears the scene.
 */
#include "tests/support/BoardScene.h"

#include "platform/audio/AudioDevice.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

SLOTFIT_COMPONENT(WinProbe);
SLOTFIT_COMPONENT(SelectLevelProbe);
SLOTFIT_COMPONENT(ShopProbe);
SLOTFIT_COMPONENT(WidgetProbe);

void BoardScene::SetUp() {
    AudioDevice::PreferSilent(true);
    LocalStorage::SetFirstOpen(false);
    auto scene = Template::Parse("Test/BoardScene", kBoardSceneJson);
    ASSERT_TRUE(scene);
    // Starts at -1 so that a count which is never written fails the check for 0 as well.
    int errors = -1;
    scene->InstantiateScene(&errors);
    ASSERT_EQ(errors, 0);
    gc = GameController::Instance;
    ui = UIController::Instance.Get();
    ASSERT_TRUE(gc && ui);
    gamePlay = ui->gamePlay.Get();
    tapToPlay = ui->tapToPlayPopup.Get();
    // A cross-cast from the screen's class to its second base; it gives null when the scene holds
    // a screen that is not a probe, which the assertion below catches.
    winScreen = dynamic_cast<ScreenProbe*>(ui->win.Get());
    selectLevel = dynamic_cast<ScreenProbe*>(ui->selectLevel.Get());
    ASSERT_TRUE(gamePlay && tapToPlay && winScreen && selectLevel);
    engine.RunFrames(1);
}

void BoardScene::TearDown() {
    engine.GetScene().Clear();
}

Level* BoardScene::LoadLevel(int id) {
    gc->LoadLevel(id);
    engine.RunFrames(1);
    return Board();
}

Level* BoardScene::LoadBoard(const std::string& json, int id) {
    boardTemplate = Template::Parse("Test/Board", json);
    EXPECT_TRUE(boardTemplate);
    if (!boardTemplate) return nullptr;
    // Comes after the parse, so unreadable text leaves the present level standing.
    gc->DestroyLevel();
    int errors = -1;
    SceneObject* instance = boardTemplate->Instantiate(gc->levelParent.Get(), &errors);
    EXPECT_EQ(errors, 0);
    instance->name = "Level_" + std::to_string(id);
    // The controller's fields are filled by hand here, and before OnOpen, so the gameplay screen
    // opens with the new level already current.
    gc->currentLevelPrefab = Ref<SceneObject>(instance);
    gc->currentLevel = Ref<Level>(instance->GetComponent<Level>());
    gc->currentLevelID = id;
    gamePlay->OnOpen();
    engine.RunFrames(1);
    return Board();
}

glm::vec2 BoardScene::ScreenOf(const glm::vec3& world) {
    // The camera looks at the world origin, 100 pixels to a unit, with y flipped: on a 1080 by
    // 1920 screen, world (1, 2) lands at (640, 760).
    return {Screen::Width() * 0.5f + world.x * 100.0f, Screen::Height() * 0.5f - world.y * 100.0f};
}

glm::vec2 BoardScene::ButtonOf(const ItemInGame* item) const {
    const ItemInGameUI* button = item ? item->itemInGameUI.Get() : nullptr;
    if (!button) {
        ADD_FAILURE() << "item has no bar button";
        return {0, 0};
    }
    RectTransform::SyncTree(button->sceneObject());
    return button->sceneObject()->GetComponent<RectTransform>()->ScreenCentre();
}

glm::vec2 BoardScene::SlotAt(const ItemInGameSlot* slot) const {
    const Collider2D* c = slot->sceneObject()->GetComponentInChildren<Collider2D>(true);
    if (!c) return ScreenOf(slot->transform().Position());
    return ScreenOf(c->transform().TransformPoint(glm::vec3(c->offset, 0.0f)));
}

void BoardScene::Press(glm::vec2 p) {
    Pointer::Press(p.x, p.y);
    engine.RunFrames(1);
}

void BoardScene::MoveTo(glm::vec2 p) {
    Pointer::Move(p.x, p.y);
    engine.RunFrames(1);
}

void BoardScene::Release(glm::vec2 p) {
    Pointer::Release(p.x, p.y);
    engine.RunFrames(1);
}

void BoardScene::Drag(glm::vec2 from, glm::vec2 to, int frames) {
    Press(from);
    // Starts at 1 because Press has already used `from`, and the last move lands exactly on `to`.
    // Six moves over 60 pixels go 10 at a time, and the whole gesture takes eight frames.
    for (int i = 1; i <= frames; ++i) MoveTo(from + (to - from) * (float(i) / float(frames)));
    Release(to);
}

double BoardScene::SecondsUntil(const std::function<bool()>& done, double limit) {
    const double start = Time::time;
    while (Time::time - start < limit) {
        if (done()) return Time::time - start;
        engine.Step(engine.fixedStep);
    }
    // Catches a condition met by the very last step. One that holds from the outset returns 0
    // without stepping.
    return done() ? Time::time - start : -1.0;
}

SceneObject* BoardScene::LevelObject(const std::string& path) const {
    SceneObject* root = gc->currentLevelPrefab.Get();
    SceneObject* o = root ? root->FindChild(path) : nullptr;
    if (!o) ADD_FAILURE() << "no level object " << path;
    return o;
}

ItemInGame* BoardScene::Item(const std::string& name) const {
    SceneObject* o = LevelObject("Items/" + name);
    return o ? o->GetComponent<ItemInGame>() : nullptr;
}

ItemInGameSlot* BoardScene::Slot(const std::string& name) const {
    SceneObject* o = LevelObject("Slots/" + name);
    return o ? o->GetComponent<ItemInGameSlot>() : nullptr;
}

bool BoardScene::Active(const std::string& path) const {
    SceneObject* o = LevelObject(path);
    return o && o->ActiveInHierarchy();
}

bool BoardScene::IconShown(const ItemInGame* item) const {
    const ItemInGameUI* button = item ? item->itemInGameUI.Get() : nullptr;
    return button && button->itemIcon && button->itemIcon->sceneObject()->ActiveSelf();
}

std::vector<ItemInGameUI*> BoardScene::BarButtons() const {
    std::vector<ItemInGameUI*> out;
    for (const auto& child : gamePlay->itemContainer->Children())
        if (!child->DestroyRequested())
            if (auto* b = child->GetComponent<ItemInGameUI>()) out.push_back(b);
    return out;
}

SceneObject* BoardScene::Find(const std::string& path) {
    return engine.GetScene().Find(path);
}

WidgetProbe* BoardScene::Widget(const std::string& path) {
    SceneObject* o = Find(path);
    return o ? o->GetComponent<WidgetProbe>() : nullptr;
}

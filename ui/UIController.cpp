/*
 * Routes counters, popups and screen changes through one component. Counter operations store the
 * new value before refreshing what displays it, and StartFlyViewCoin puts an animation between the
 * two. StartFadeScreen covers the view, runs the caller's switch and uncovers it again, waiting
 * for pending pictures if there are some. SomethingShows is the shared test for popups the game
 * opens by itself: RequestPopup passes it to the queue with the request, and Update passes it
 * again while requests wait. Update handles the back key first, where OnBack picks one target by
 * priority.
 */
#include "ui/UIController.h"

#include <algorithm>

#include "core/LocalStorage.h"
#include "core/SoundController.h"
#include "game/GameController.h"
#include "meta/DailyPopup.h"
#include "meta/RoomPopup.h"
#include "meta/RoomShopPopup.h"
#include "meta/ShopCoinPopup.h"
#include "meta/ShopPopup.h"
#include "meta/ShopUnlockPopup.h"
#include "meta/SpinPopup.h"
#include "platform/content/StaticInstances.h"
#include "platform/content/TypeRegistry.h"
#include "platform/input/Keys.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdk/ShownVideo.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/CoinContainer.h"
#include "ui/FlyViewManager.h"
#include "ui/GamePlay.h"
#include "ui/LoadingScreen.h"
#include "ui/MainMenu.h"
#include "ui/MoreLevelsPopup.h"
#include "ui/NoInternetPopup.h"
#include "ui/RatePopup.h"
#include "ui/SelectLevel.h"
#include "ui/TapToPlayPopup.h"
#include "ui/TaskUtil.h"
#include "ui/Win.h"

void UIController::Describe(TypeBuilder<UIController>& t) {
    t.Field("canvas", &UIController::canvas)
        .Field("canvasScaler", &UIController::canvasScaler)
        .Field("fadeScreenImage", &UIController::fadeScreenImage)
        .Field("currentUI", &UIController::currentUI)
        .Field("mainMenu", &UIController::mainMenu)
        .Field("selectLevel", &UIController::selectLevel)
        .Field("gamePlay", &UIController::gamePlay)
        .Field("win", &UIController::win)
        .Field("tapToPlayPopup", &UIController::tapToPlayPopup)
        .Field("ratePopup", &UIController::ratePopup)
        .Field("roomPopup", &UIController::roomPopup)
        .Field("roomShopPopup", &UIController::roomShopPopup)
        .Field("shopPopup", &UIController::shopPopup)
        .Field("shopUnlockPopup", &UIController::shopUnlockPopup)
        .Field("shopCoinPopup", &UIController::shopCoinPopup)
        .Field("dailyPopup", &UIController::dailyPopup)
        .Field("spinPopup", &UIController::spinPopup)
        .Field("noInternetPopup", &UIController::noInternetPopup)
        .Field("loadingPopup", &UIController::loadingPopup)
        .Field("coinContainer", &UIController::coinContainer)
        .Field("flyViewManager", &UIController::flyViewManager)
        .Field("_panelPopup", &UIController::_panelPopup)
        .Field("moreLevelsPopup", &UIController::moreLevelsPopup)
        .Field("IsFlyingCoin", &UIController::IsFlyingCoin);
    // CheckRatePopup has two overloads, so the cast names the one without parameters; its bare
    // address would be ambiguous.
    t.Method("CheckRatePopup", static_cast<void (UIController::*)()>(&UIController::CheckRatePopup))
        .Method("FadeInPanel", &UIController::FadeInPanel)
        .Method("FadeInPanelForLoading", &UIController::FadeInPanelForLoading)
        .Method("FadeOutPanel", &UIController::FadeOutPanel)
        .Method("EndFadeScreen", &UIController::EndFadeScreen);
}
SLOTFIT_COMPONENT(UIController);
SLOTFIT_STATIC_INSTANCE(UIController, UIController::Instance.Get());

namespace {

Tween FadeAlpha(Image* image, float to, float duration) {
    Ref<Image> ref(image);
    return Tweens::To(
        image, [ref] { return ref ? ref->color.a : 0.0f; },
        [ref](float a) {
            // Back eases overshoot; what is drawn stays within [0, 1].
            if (ref) ref->color.a = std::clamp(a, 0.0f, 1.0f);
        },
        to, duration);
}

}  // namespace

void UIController::Awake() {
    Instance.Claim(this, "UIController");
    // Rooms and vehicles read their stored data before any screen opens.
    if (RoomPopup* rooms = roomPopup.Get()) rooms->InitializeData();
    if (RoomShopPopup* vehicles = roomShopPopup.Get()) vehicles->RefreshShop();
}

void UIController::OnDestroy() {
    Instance.Release(this);
}

// Two digits let the callers compare against plain thresholds: 1080 by 1920 is 0.5625 and becomes
// 0.56, 1080 by 2160 becomes exactly 0.5, 1080 by 2400 becomes 0.45.
float UIController::RoundedAspect() {
    const Camera* cam = Camera::Main();
    return TaskUtil::Round(cam ? cam->Aspect() : Screen::Aspect(), 2);
}

void UIController::OnStart() {
    canvas = Ref<Canvas>(sceneObject()->GetComponent<Canvas>());
    const float r = RoundedAspect();
    if (CanvasScaler* scaler = canvasScaler.Get()) {
        // At exactly 0.50 the editor's factor stays.
        if (r < 0.5f)
            scaler->matchWidthOrHeight = 0.0f;
        else if (r > 0.5f)
            scaler->matchWidthOrHeight = 1.0f;
    }
    if (DailyPopup* daily = dailyPopup.Get()) daily->CheckReward();
}

// Takes a signed change, not a new balance: -100 spends, 50 earns. With isUpdateCoinText false the
// stored balance moves while the text keeps the old number, which StartFlyViewCoin relies on until
// its coins land. The running total is separate from the balance because Win::CheckOpenRoom
// compares it with an invitation threshold and resets it to 0.
void UIController::OnCoinChanged(int value, bool isUpdateCoinText) {
    SettingsStore::Transaction together;  // the balance and the running total land as one
    LocalStorage::SetCoin(LocalStorage::SaturatingAdd(LocalStorage::Coin(), value));
    // The same signed amount: spending here lowers the total too.
    LocalStorage::SetTotalCoinEarned(LocalStorage::SaturatingAdd(LocalStorage::TotalCoinEarned(), value));
    if (isUpdateCoinText)
        if (CoinContainer* coins = coinContainer.Get()) coins->UpdateCoinText(LocalStorage::Coin());
}

// The button refresh carries no count, so the new value is stored before the call; skips and
// power-ups below keep the same order.
void UIController::OnHintChanged(int value) {
    LocalStorage::SetHint(LocalStorage::SaturatingAdd(LocalStorage::Hint(), value));
    if (GamePlay* g = gamePlay.Get()) g->UpdateUIButtonHint();
}

void UIController::OnSkipChanged(int value) {
    LocalStorage::SetSkip(LocalStorage::SaturatingAdd(LocalStorage::Skip(), value));
    if (GamePlay* g = gamePlay.Get()) g->UpdateUIButtonSkip();
}

void UIController::OnPowerUpChanged(int value) {
    LocalStorage::SetPowerUp(LocalStorage::SaturatingAdd(LocalStorage::PowerUp(), value));
    if (GamePlay* g = gamePlay.Get()) g->UpdateUIButtonPowerUp();
}

// Runs in steps: raise the flag, aim the fly-in at the counter, store the coins, then animate.
// Since the credit does not wait for the animation, an interrupted flight does not cost the player
// the coins. Win::OnClickGetIt refuses a new reward while the flag is up.
void UIController::StartFlyViewCoin(const glm::vec3& startPosition, int coinEarned, Callback<> onCompleteFly,
                                    Camera* targetCamera) {
    IsFlyingCoin = true;
    FlyViewManager* fly = flyViewManager.Get();
    CoinContainer* coins = coinContainer.Get();
    if (fly) {
        fly->SetStoreSth(coins ? coins->CoinText() : nullptr);
        fly->SetTargetTran(coins ? coins->CoinIcon() : nullptr);
        fly->TargetCamera = Ref<Camera>(targetCamera ? targetCamera : Camera::Main());
        fly->SetFlyObjParent(fly->sceneObject());
    }
    OnCoinChanged(coinEarned, false);  // stored at once; the text waits for the coins
    if (SoundController* s = SoundController::Instance.Get()) s->PlayAudioClip(s->coinFlyFx);
    // Without an active fly-in the completion step is called directly, so the caller's callback
    // still comes, 0.5 s later.
    if (!fly || !fly->IsActiveAndEnabled()) {
        Log::Warning("UIController.StartFlyViewCoin: no active fly-in; the coins arrive at once");
        CompleteFlyViewCoin(std::move(onCompleteFly));
        return;
    }
    // The fly-in shows at most 25 coins (and never more than 8 icons).
    Ref<UIController> self(this);
    // Only the display is capped: earning 100 credits 100 and passes 25. The lambda is mutable
    // because it moves the callback out, so it serves a single completion.
    fly->Collect(std::min(coinEarned, kMaxFlyCoins), startPosition,
                 [self, onCompleteFly = std::move(onCompleteFly)]() mutable {
                     if (self) self->CompleteFlyViewCoin(std::move(onCompleteFly));
                 });
}

// Shows the stored balance at once, then holds the flag for another 0.5 s. The flag falls before
// the callback runs, so a callback that checks it finds the flight over. The callback runs even if
// the controller has gone by then.
void UIController::CompleteFlyViewCoin(Callback<> onCompleteFly) {
    if (CoinContainer* coins = coinContainer.Get()) coins->UpdateCoinText(LocalStorage::Coin());
    Ref<UIController> self(this);
    TaskUtil::Delay(0.5f, [self, onCompleteFly = std::move(onCompleteFly)] {
        if (self) self->IsFlyingCoin = false;
        if (onCompleteFly) onCompleteFly();
    });
}

// The callback has to make its switch before it returns: the test for pending pictures follows at
// once and decides whether the cover waits.
void UIController::StartFadeScreen(Callback<> callback) {
    Image* image = fadeScreenImage.Get();
    if (!image) {
        Log::Warning("UIController.StartFadeScreen: no fade image; switching without a fade");
        if (callback) callback();
        return;
    }
    // Cleared before the object is activated, so an alpha left from an earlier fade does not
    // flash.
    image->color.a = 0.0f;
    image->sceneObject()->SetActive(true);
    Ref<UIController> self(this);
    FadeAlpha(image, 1.0f, kFadeHalf)
        .SetEase(Ease::InBack)
        .OnComplete([self, callback = std::move(callback)] {
            // The screen is covered: callers close one screen and open the next here.
            if (callback) callback();
            if (!self) return;
            // What opened may still be making its pictures, a slice a frame: the cover stays until then.
            if (Renderer2D::PicturesPending())
                self->StartRoutine(self->EndFadeScreenWhenReady());
            else
                self->EndFadeScreen();
        });
}

Routine UIController::EndFadeScreenWhenReady() {
    // Wall time: the pictures are made on a thread of their own, whatever the game's clock does.
    const double until = Sprite::SteadySeconds() + kPicturesWait;
    // Ends at whichever comes first, no pending pictures or 1.5 s, so a slow picture cannot keep
    // the screen covered.
    co_await WaitUntil{[until] { return !Renderer2D::PicturesPending() || Sprite::SteadySeconds() > until; }};
    EndFadeScreen();
}

// Fades from the current alpha and deactivates the image at the end. While the image is active
// OnBack ignores the key and SomethingShows holds waiting popups, so the deactivation is what
// releases both.
void UIController::EndFadeScreen() {
    Image* image = fadeScreenImage.Get();
    if (!image) return;
    Ref<Image> ref(image);
    FadeAlpha(image, 0.0f, kFadeHalf).SetEase(Ease::OutBack).OnComplete([ref] {
        if (ref) ref->sceneObject()->SetActive(false);
    });
}

int UIController::CurrentLevelOfGame() {
    if (const GameController* game = GameController::Instance) return game->currentLevelID;
    return LocalStorage::CurrentLevelID();
}

void UIController::CheckRatePopup() {
    CheckRatePopup(CurrentLevelOfGame());
}

// A win of level 15 arrives as 16: a stored rate level of 5 is below 15, so 15 is stored and the
// popup requested. A second check at 16 then stops at 15 >= 15.
void UIController::CheckRatePopup(int currentLevelID) {
    const int L = currentLevelID;
    if (L != 6 && L != 16 && L != 51) return;
    if (LocalStorage::IsRated()) return;
    if (LocalStorage::RateLevel() >= L - 1) return;
    // Stored before the popup is looked up, so the prompt for this level counts as used even when
    // no popup is there.
    LocalStorage::SetRateLevel(L - 1);
    if (!ratePopup) {
        Log::Warning("UIController.CheckRatePopup: no rate popup");
        return;
    }
    Ref<RatePopup> popup = ratePopup;
    RequestPopup("RatePopup", [popup] {
        if (popup) popup->OnOpen();
    });
}

void UIController::RequestPopup(std::string name, Callback<> open) {
    popups_.Request(std::move(name), std::move(open), SomethingShows());
}

// The panel is activated before the routine starts; FadeIn writes alpha 0 in its first step, so
// the panel rises from clear to about 0.745.
void UIController::FadeInPanel() {
    if (!_panelPopup) return;
    _panelPopup->sceneObject()->SetActive(true);
    StartRoutine(FadeIn(kPanelAlpha, _panelPopup, 0.2f, nullptr));
}

void UIController::FadeInPanelForLoading() {
    if (!_panelPopup) return;
    _panelPopup->sceneObject()->SetActive(true);
    StartRoutine(FadeIn(kPanelAlphaLoading, _panelPopup, 0.1f, nullptr));
}

void UIController::FadeOutPanel() {
    if (!_panelPopup) return;
    Ref<Image> panel = _panelPopup;
    StartRoutine(FadeOut(panel, 0.2f, [panel] {
        if (panel) panel->sceneObject()->SetActive(false);
    }));
}

Routine UIController::FadeIn(float target, Ref<Image> image, float time, Callback<> callback) {
    float elapsed = 0.0f;
    while (elapsed < time) {
        if (image) image->color.a = target * std::clamp(elapsed / time, 0.0f, 1.0f);
        co_await NextFrame();
        elapsed += Time::deltaTime;
    }
    if (image) image->color.a = target;
    if (callback) callback();
}

// Starts from the image's present alpha, so a panel caught halfway does not jump, and lasts at
// least one frame even with time 0. Hiding the object is left to onComplete, as in FadeOutPanel.
Routine UIController::FadeOut(Ref<Image> image, float time, Callback<> onComplete) {
    const float a0 = image ? image->color.a : 0.0f;
    float t = 0.0f;
    while (true) {
        if (image) image->color.a = a0 * (1.0f - std::clamp(t, 0.0f, 1.0f));
        co_await NextFrame();
        t += time > 0.0f ? Time::deltaTime / time : 1.0f;
        if (t >= 1.0f) break;
    }
    if (onComplete) onComplete();
}

// Adds to the present position, so repeated calls add up. At an aspect of 0.45 an offset of 100
// raises y by 55; z is set to 0.
void UIController::CalibrationObject(SceneObject* object, float offset) {
    if (!object) return;
    const float r = RoundedAspect();
    if (r >= 0.56f) return;
    glm::vec3& p = object->transform.localPosition;
    p = glm::vec3(p.x, p.y + (1.0f - r) * offset, 0.0f);
}

// Goes from world to screen to the parent's local space with one camera for both steps: the
// canvas's own, else the main one. With no camera at all, world x and y stand in for the screen
// point.
glm::vec3 UIController::GetItemStartPoint(const glm::vec3& worldPos, RectTransform* parent) {
    const Camera* cam = nullptr;
    if (Canvas* c = canvas.Get()) cam = c->worldCamera.Get();
    if (!cam) cam = Camera::Main();
    const glm::vec2 screen = cam ? glm::vec2(cam->WorldToScreen(worldPos)) : glm::vec2(worldPos);
    glm::vec2 local(0.0f);
    if (parent && RectTransform::ScreenPointToLocalPointInRectangle(*parent, screen, cam, local))
        return glm::vec3(local.x, local.y, 0.0f);
    return glm::vec3(screen.x, screen.y, 0.0f);
}

namespace {

bool Shown(const Ref<SceneObject>& o) {
    return o && o->ActiveInHierarchy();
}

bool ScreenShown(const BaseUI* screen) {
    return screen && Shown(screen->container);
}

// Open and not already closing.
bool CardOpen(const BasePopup* popup) {
    return popup && popup->isActive && Shown(popup->container);
}

}  // namespace

bool UIController::MainMenuShown() const {
    return ScreenShown(mainMenu.Get());
}
bool UIController::GamePlayShown() const {
    return ScreenShown(gamePlay.Get());
}
bool UIController::WinShown() const {
    return ScreenShown(win.Get());
}
bool UIController::SelectLevelShown() const {
    return ScreenShown(selectLevel.Get());
}
bool UIController::CoinsHiddenHere() const {
    const ShopPopup* shop = shopPopup.Get();
    return (shop && shop->IsOpen()) || SelectLevelShown() || GamePlayShown();
}

bool UIController::SomethingShows() const {
    if (ShownVideo::Current()) return true;
    if (const Image* fade = fadeScreenImage.Get(); fade && fade->sceneObject()->ActiveInHierarchy())
        return true;
    if (const LoadingScreen* loading = loadingPopup.Get(); loading && Shown(loading->container)) return true;
    if (const NoInternetPopup* offline = noInternetPopup.Get(); offline && offline->IsOpen) return true;
    // The casts give both pointers one type for the braced list. A card counts by isActive alone
    // here, while OnBack also wants its container shown.
    for (const BasePopup* card : {static_cast<const BasePopup*>(spinPopup.Get()),
                                  static_cast<const BasePopup*>(moreLevelsPopup.Get())})
        if (card && card->isActive) return true;
    const auto active = [](const Component* c) { return c && c->sceneObject()->ActiveInHierarchy(); };
    if (active(roomPopup.Get()) || active(ratePopup.Get()) || active(tapToPlayPopup.Get())) return true;
    if (active(shopPopup.Get()) || active(dailyPopup.Get()) || active(shopCoinPopup.Get()) ||
        active(shopUnlockPopup.Get()))
        return true;
    const GamePlay* game = gamePlay.Get();
    return game && Shown(game->addCoinPopup);
}

// The key comes before the queue, so a popup that OnBack closes outright can make room for a
// waiting one in the same frame.
void UIController::Update() {
    if (Keys::WentDown(Key::Back)) OnBack();
    // Looking for a shown video walks the scene: only while a popup waits.
    if (!popups_.Empty()) popups_.Pump(SomethingShows());
}

// One press reaches at most one target, since each match returns. The order is the priority: a
// coin shop open over the shop closes first, and the shop takes the next press.
void UIController::OnBack() {
    // A video owns the back key while it shows: it closes early, earning nothing, and the screen under
    // it stays as it was.
    if (ShownVideo* video = ShownVideo::Current()) {
        video->Skip();
        return;
    }
    // A screen change under way or the loading screen: the next screen decides.
    if (Image* fade = fadeScreenImage.Get(); fade && fade->sceneObject()->ActiveInHierarchy()) return;
    if (LoadingScreen* loading = loadingPopup.Get(); loading && Shown(loading->container)) return;
    // The offline notice has no button: it stays until the device is online.
    if (NoInternetPopup* offline = noInternetPopup.Get(); offline && offline->IsOpen) return;

    // Popups, the one on top first.
    const auto open = [](const Component* c) { return c && c->sceneObject()->ActiveInHierarchy(); };
    if (ShopCoinPopup* coinShop = shopCoinPopup.Get(); open(coinShop)) {
        coinShop->OnClickClose();
        return;
    }
    // A card that is already closing fails CardOpen, so it is not closed twice and the press moves
    // on to what follows.
    if (CardOpen(moreLevelsPopup.Get())) {
        moreLevelsPopup->Close();
        return;
    }
    if (SpinPopup* spin = spinPopup.Get(); CardOpen(spin)) {
        spin->OnClickClose();
        return;
    }
    if (ShopUnlockPopup* offer = shopUnlockPopup.Get(); open(offer)) {
        offer->OnClose();
        return;
    }
    if (DailyPopup* daily = dailyPopup.Get(); open(daily)) {
        daily->OnClose();
        return;
    }
    if (ShopPopup* shop = shopPopup.Get(); open(shop)) {
        shop->OnClose();
        return;
    }
    if (RoomShopPopup* vehicles = roomShopPopup.Get();
        vehicles && vehicles->sceneObject()->ActiveInHierarchy()) {
        vehicles->OnClose();
        return;
    }
    if (RoomPopup* rooms = roomPopup.Get(); rooms && rooms->sceneObject()->ActiveInHierarchy()) {
        rooms->OnClickClose();
        return;
    }
    if (RatePopup* rate = ratePopup.Get(); rate && rate->sceneObject()->ActiveInHierarchy()) {
        rate->OnClose();
        return;
    }
    GamePlay* game = gamePlay.Get();
    // The free coins close by themselves once they have flown.
    if (game && Shown(game->addCoinPopup)) return;
    if (TapToPlayPopup* tap = tapToPlayPopup.Get(); tap && tap->sceneObject()->ActiveInHierarchy()) {
        tap->OnClickClose();
        return;
    }

    // Screens: what their back button does.
    if (Win* won = win.Get(); won && won->sceneObject()->ActiveInHierarchy() && ScreenShown(won)) {
        // Win refuses this until its ready flag is set, so an early press is used up without
        // leaving.
        won->OnClickBackToSelectLevel();
        return;
    }
    if (SelectLevel* select = selectLevel.Get(); ScreenShown(select)) {
        select->OnClickBack();
        return;
    }
    if (ScreenShown(game)) {
        game->OnClickBack();
        return;
    }
    // The main menu has no back.
}

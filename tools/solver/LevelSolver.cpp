#include "tools/solver/LevelSolver.h"

#include <algorithm>
#include <chrono>

#include "game/GameController.h"
#include "game/HandUI.h"
#include "game/ItemInGame.h"
#include "game/ItemInGameSlot.h"
#include "game/Level.h"
#include "platform/frontend/StopRequest.h"
#include "platform/input/Pointer.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/GamePlay.h"
#include "ui/ItemInGameUI.h"
#include "ui/UIController.h"

namespace {

GamePlay* GameplayScreen() {
    UIController* ui = UIController::Instance.Get();
    return ui ? ui->gamePlay.Get() : nullptr;
}

glm::vec2 UiCentre(SceneObject* o) {
    RectTransform::SyncTree(o);
    if (auto* rect = o->GetComponent<RectTransform>()) return rect->ScreenCentre();
    return RectTransform::CanvasToScreen(glm::vec2(o->transform.Position()));
}

glm::vec2 WorldToScreen(const glm::vec3& world) {
    if (const Camera* cam = Camera::Main()) return glm::vec2(cam->WorldToScreen(world));
    return Camera::WorldToScreen(glm::vec2(world), glm::vec2(0.0f), 9.6f);
}

// Where a player puts a finger on a slot: the middle of what can be touched.
glm::vec2 SlotPoint(const ItemInGameSlot* slot) {
    const Collider2D* c = slot->sceneObject()->GetComponent<Collider2D>();
    if (!c) c = slot->sceneObject()->GetComponentInChildren<Collider2D>(true);
    if (!c) return WorldToScreen(slot->transform().Position());
    return WorldToScreen(c->transform().TransformPoint(glm::vec3(c->offset, 0.0f)));
}

bool IconShown(const ItemInGameUI* button) {
    return button->itemIcon && button->itemIcon->sceneObject()->ActiveInHierarchy();
}

}  // namespace

int LevelSolver::FewestMoves(const Level& level) {
    int slots = 0;
    for (const auto& s : level.slots)
        if (s) ++slots;
    if (slots == 0 && level.specialSlot) return 1;
    return slots;
}

Level* LevelSolver::Board() const {
    GameController* gc = GameController::Instance;
    return gc ? gc->currentLevel.Get() : nullptr;
}

bool LevelSolver::Settle(double limit) {
    const double until = Time::time + limit;
    // The fade over a freshly opened level waits, in real time, for pictures made on another thread
    // (at most 1.5 s); played many times faster than real time on a busy machine, that wait can
    // outlast the game-time limit, so giving up also takes a few seconds of real time.
    constexpr std::chrono::seconds kRealLimit{4};
    const auto realStart = std::chrono::steady_clock::now();
    while (true) {
        Level* level = Board();
        if (!level) return false;
        if (level->winGame()) return true;
        UIController* ui = UIController::Instance.Get();
        // The overlay over a freshly opened level goes first, as a player taps it away once the screen
        // fade no longer covers it (and again should a tap not take).
        const bool faded =
            ui && ui->fadeScreenImage && ui->fadeScreenImage->sceneObject()->ActiveInHierarchy();
        if (!faded && Time::time >= nextOverlayTap_ && TapButton("TapToPlayPopup", "OnClickClose")) {
            nextOverlayTap_ = Time::time + 1.0;
            continue;
        }
        GamePlay* screen = GameplayScreen();
        const bool shown = !screen || !screen->container || screen->container->ActiveInHierarchy();
        const bool playing = !ui || (ui->currentUI.Get() == static_cast<BaseUI*>(screen) && shown);
        if (playing && !level->isBlocked && !level->isTouch) return true;
        if (Time::time >= until && std::chrono::steady_clock::now() - realStart >= kRealLimit) return false;
        engine_.Step(engine_.fixedStep);
    }
}

int LevelSolver::BarIndex(const ItemInGame* item) const {
    const ItemInGameUI* button = item->itemInGameUI.Get();
    if (!button) return 1 << 20;
    const Transform* t = &button->transform();
    const Transform* parent = t->Parent();
    if (!parent) return 0;
    for (int i = 0; i < parent->ChildCount(); ++i)
        if (parent->GetChild(i) == t) return i;
    return 1 << 20;
}

LevelSolver::View LevelSolver::Read(const Level& level) const {
    View v;
    if (level.isUseSpecialSlot) {
        if (ItemInGameSlot* s = level.specialSlot.Get())
            if (s->sceneObject()->ActiveInHierarchy()) v.slots.push_back(s);
    } else {
        for (const auto& s : level.slots)
            if (s && s->sceneObject()->ActiveInHierarchy()) v.slots.push_back(s.Get());
    }
    GamePlay* screen = GameplayScreen();
    SceneObject* bar = screen ? screen->itemContainer.Get() : nullptr;
    if (!bar) return v;
    for (ItemInGameUI* button : bar->GetComponentsInChildren<ItemInGameUI>()) {
        ItemInGame* item = button->item.Get();
        if (!item || item->isAttached || !IconShown(button)) continue;
        if (!item->isUnlocked)
            v.lockedSpecial = item;
        else
            v.bar.push_back(item);
    }
    return v;
}

void LevelSolver::Gesture(glm::vec2 from, glm::vec2 to) {
    Pointer::Press(from.x, from.y);
    engine_.Step(engine_.fixedStep);
    const glm::vec2 mid = (from + to) * 0.5f;
    Pointer::Move(mid.x, mid.y);
    engine_.Step(engine_.fixedStep);
    Pointer::Move(to.x, to.y);
    engine_.Step(engine_.fixedStep);
    Pointer::Release(to.x, to.y);
    engine_.Step(engine_.fixedStep);
}

void LevelSolver::Tap(glm::vec2 at) {
    Pointer::Press(at.x, at.y);
    engine_.Step(engine_.fixedStep);
    Pointer::Release(at.x, at.y);
    engine_.Step(engine_.fixedStep);
}

bool LevelSolver::TapButton(const char* type, const char* method) {
    for (Button* b : engine_.GetScene().FindObjectsOfType<Button>())
        if (b->IsActiveAndEnabled() && b->onClick.Calls(type, method)) {
            Tap(UiCentre(b->sceneObject()));
            ++taps_;
            return true;
        }
    return false;
}

void LevelSolver::DragTo(ItemInGame* item, ItemInGameSlot* slot, const View& view, SolveResult& result) {
    glm::vec2 from{0.0f};
    auto holder = std::find_if(view.slots.begin(), view.slots.end(),
                               [item](ItemInGameSlot* s) { return s->currentItem.Get() == item; });
    if (holder != view.slots.end())
        from = SlotPoint(*holder);
    else if (ItemInGameUI* button = item->itemInGameUI.Get())
        from = UiCentre(button->itemIcon ? button->itemIcon->sceneObject() : button->sceneObject());
    Gesture(from, SlotPoint(slot));
    ++result.moves;
    Settle();
}

SolveResult LevelSolver::Solve(SolveMode mode, int maxMoves) {
    const double start = Time::time;
    Level* level = Board();
    SolveResult result;
    if (!level) {
        result.error = "no level is loaded";
        return result;
    }
    result.fewest = FewestMoves(*level);
    taps_ = 0;
    nextOverlayTap_ = 0.0;
    if (!Settle(10.0)) {
        result.error = "the board never took input";
        return result;
    }
    SolveResult played = mode == SolveMode::Explore ? Explore(maxMoves) : FollowHints(maxMoves);
    played.fewest = result.fewest;
    played.taps += taps_;
    played.gameSeconds = Time::time - start;
    return played;
}

SolveResult LevelSolver::Explore(int maxMoves) {
    SolveResult result;
    // The placement tried now: an index into `items` per open slot (past its end: leave the slot).
    std::vector<ItemInGameSlot*> knownSlots;
    std::vector<ItemInGame*> items;
    std::vector<size_t> choice;
    bool fresh = true;

    // The next placement after `choice` in which no item sits in two slots; false after the last.
    auto advance = [&](size_t width) {
        const size_t n = choice.size();
        auto used = [&](size_t upTo, size_t value) {
            for (size_t k = 0; k < upTo; ++k)
                if (choice[k] == value) return true;
            return false;
        };
        size_t pos = n;
        while (pos > 0) {
            --pos;
            size_t v = choice[pos] + 1;
            while (v < width && used(pos, v)) ++v;
            if (v >= width) continue;
            choice[pos] = v;
            // Fill the rest with the smallest values still free.
            for (size_t k = pos + 1; k < n; ++k) {
                size_t w = 0;
                while (w < width && used(k, w)) ++w;
                if (w >= width) return false;
                choice[k] = w;
            }
            return true;
        }
        return false;
    };

    while (result.moves < maxMoves) {
        Level* level = Board();
        if (!level) {
            result.error = "the level went away";
            return result;
        }
        if (StopRequest::Requested()) {
            result.error = "stopped";
            return result;
        }
        if (!Settle()) {
            result.error = "the board stays busy";
            return result;
        }
        if (level->winGame()) {
            result.won = true;
            return result;
        }
        View view = Read(*level);
        if (view.slots.empty()) {
            // Nothing left to fill but the special slot behind its video.
            if (view.lockedSpecial && view.lockedSpecial->itemInGameUI) {
                Tap(UiCentre(view.lockedSpecial->itemInGameUI->sceneObject()));
                ++taps_;
                Settle();
                if (Board() && Board()->isUseSpecialSlot) continue;
            }
            result.error = "no open slot and no way to open one";
            return result;
        }
        std::vector<ItemInGame*> seen = view.bar;
        for (ItemInGameSlot* s : view.slots)
            if (ItemInGame* held = s->currentItem.Get())
                if (std::find(seen.begin(), seen.end(), held) == seen.end()) seen.push_back(held);
        // In bar order (every item keeps its button while it sits in a slot), so runs repeat exactly.
        std::sort(seen.begin(), seen.end(),
                  [this](ItemInGame* a, ItemInGame* b) { return BarIndex(a) < BarIndex(b); });
        std::vector<ItemInGameSlot*> slots = view.slots;
        if (fresh || slots != knownSlots || seen != items) {
            // What the player sees changed (a slot went away, an item turned into another): start over.
            knownSlots = slots;
            items = seen;
            choice.assign(slots.size(), 0);
            for (size_t k = 0; k < choice.size(); ++k) choice[k] = k;
            fresh = false;
        } else {
            // With fewer items than slots, the values past the items leave a slot as it is.
            const size_t width = std::max(items.size(), slots.size());
            if (!advance(width)) {
                result.error = "every placement was tried";
                return result;
            }
        }
        // Make the placement, slot by slot; each drag leaves the earlier slots as they are.
        bool changed = false;
        for (size_t k = 0; k < slots.size() && !changed; ++k) {
            if (choice[k] >= items.size()) continue;
            ItemInGame* want = items[choice[k]];
            if (slots[k]->currentItem.Get() == want) continue;
            DragTo(want, slots[k], view, result);
            Level* now = Board();
            if (!now || now->winGame()) break;
            view = Read(*now);
            changed = view.slots != knownSlots;
            if (result.moves >= maxMoves) break;
        }
    }
    result.error = "out of moves";
    return result;
}

SolveResult LevelSolver::FollowHints(int maxMoves) {
    SolveResult result;
    GamePlay* screen = GameplayScreen();
    HandUI* hand = screen ? screen->tutorialHand.Get() : nullptr;
    if (!hand) {
        result.error = "the gameplay screen has no hint hand";
        return result;
    }
    while (result.moves < maxMoves) {
        Level* level = Board();
        if (!level) {
            result.error = "the level went away";
            return result;
        }
        if (StopRequest::Requested()) {
            result.error = "stopped";
            return result;
        }
        Settle();
        if (level->winGame()) {
            result.won = true;
            return result;
        }
        // Ask for a hint when none is showing (level 1 shows its own).
        if (!level->isShowingHint && !hand->sceneObject()->ActiveInHierarchy()) {
            if (!TapButton("GamePlay", "OnClickHint")) {
                result.error = "no hint is showing and there is no hint button";
                return result;
            }
        }
        // Watch the hand: where it presses, then where it travels before it goes away.
        const double until = Time::time + 6.0;
        while (!hand->sceneObject()->ActiveInHierarchy() && Time::time < until)
            engine_.Step(engine_.fixedStep);
        if (!hand->sceneObject()->ActiveInHierarchy()) {
            result.error = "the hint hand never showed";
            return result;
        }
        const glm::vec2 from = RectTransform::CanvasToScreen(glm::vec2(hand->transform().Position()));
        glm::vec2 to = from;
        while (hand->sceneObject()->ActiveInHierarchy() && Time::time < until + 10.0) {
            to = RectTransform::CanvasToScreen(glm::vec2(hand->transform().Position()));
            engine_.Step(engine_.fixedStep);
        }
        // The hand ends on a slot's arrow, and the finger lets go right there, as a player copying it
        // does: the arrow's centre lies in its slot's collider.
        const int stepBefore = level->CurrentHintStep;
        Gesture(from, to);
        ++result.moves;
        Settle();
        Level* after = Board();
        if (after && !after->winGame() &&
            (after->reloadLevelToShowHint || after->CurrentHintStep == stepBefore)) {
            result.error = "the drag the hand showed did not take the hint on";
            return result;
        }
    }
    result.error = "out of moves";
    return result;
}

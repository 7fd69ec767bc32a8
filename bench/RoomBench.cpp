// The living room in the real main scene: 20 floor coins, the pet wandering and the character
// walking between resting points. Game logic alone, a whole software frame at 540 x 960, and the first
// drawn frame of an opening (the room made under the fade, its pictures made there too).
#include <benchmark/benchmark.h>

#include "bench/MainGame.h"
#include "core/LocalStorage.h"
#include "meta/Room.h"
#include "meta/RoomPopup.h"
#include "platform/render/Renderer2D.h"
#include "platform/time/Clock.h"
#include "ui/UIController.h"

namespace {

struct LivingRoom {
    MainGame game;
    RoomPopup* rooms = nullptr;
    Room* room = nullptr;
    LivingRoom() {
        LocalStorage::SetLastLevel(70);
        LocalStorage::SetOpenRoomAtLV5(true);
        // Two hours since the last pick-up: the floor holds its 20 coins.
        Clock::Inject(DateTime(2027, 1, 1, 10, 0, 0));
        LocalStorage::SetRoomCoinLastClaimed(Clock::Now().AddSeconds(-7200.0));
        UIController* ui = UIController::Instance.Get();
        rooms = ui ? ui->roomPopup.Get() : nullptr;
    }
    bool Open() {
        if (!rooms) return false;
        rooms->RoomOpenID = 1;
        rooms->OnOpen();
        game.Frame();
        game.Frame();
        room = rooms->CurrentRoom();
        if (!room) return false;
        room->StopRoutine(room->coMoving);
        room->PlayerMoveToNext();  // walking, whatever the start drew
        game.engine.Advance(1.0);
        Refill();
        return room->CoinsOnFloor() == Room::kMaxCoins;
    }
    // The character picks coins up as it walks: the floor is filled again, out of the timing.
    void Refill() {
        if (room->CoinsOnFloor() == Room::kMaxCoins) return;
        LocalStorage::SetRoomCoinLastClaimed(Clock::Now().AddSeconds(-7200.0));
        room->GenerateCoinIcon();
    }
};

void BM_RoomFrame(benchmark::State& state) {
    LivingRoom r;
    if (!r.Open()) {
        state.SkipWithError("the living room did not open with its coins");
        return;
    }
    for (auto _ : state) {
        r.game.Frame();
        if (r.room->CoinsOnFloor() < Room::kMaxCoins) {
            state.PauseTiming();
            r.Refill();
            state.ResumeTiming();
        }
    }
    state.counters["coins"] = r.room->CoinsOnFloor();
}
BENCHMARK(BM_RoomFrame)->Unit(benchmark::kMicrosecond);

void BM_RoomFrameSoftware(benchmark::State& state) {
    LivingRoom r;
    if (!r.Open()) {
        state.SkipWithError("the living room did not open with its coins");
        return;
    }
    Renderer2D renderer(540, 960);
    for (int i = 0; i < 3; ++i) {
        r.game.Frame();
        renderer.DrawFrame();
    }
    for (auto _ : state) {
        state.PauseTiming();
        r.game.Frame();  // the character and the pet move between drawings
        r.Refill();
        state.ResumeTiming();
        renderer.DrawFrame();
    }
    state.counters["drawCalls"] = double(renderer.LastDrawCalls());
}
BENCHMARK(BM_RoomFrameSoftware)->Unit(benchmark::kMicrosecond);

// The room screen opening over the menu under its fade, then its first drawn frame, in a window-sized
// software frame spreading new pictures as the window does. The room's pictures are freed between
// openings, so each one makes them again.
void BM_RoomOpenFirstFrame(benchmark::State& state) {
    LivingRoom r;
    Renderer2D* renderer = &r.game.engine.AddSystem<Renderer2D>(540, 960);
    renderer->spreadPictures = true;
    r.game.engine.SetDrawingEnabled(true);
    if (!r.rooms) {
        state.SkipWithError("no room screen");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        r.rooms->RoomOpenID = 1;
        r.rooms->OnOpen();
        state.ResumeTiming();
        r.game.Frame();
        state.PauseTiming();
        r.game.engine.Advance(0.5);
        r.rooms->OnClose();
        r.game.engine.Advance(0.2);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RoomOpenFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

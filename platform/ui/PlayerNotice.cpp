#include "platform/ui/PlayerNotice.h"

#include "platform/log/Log.h"
#include "platform/run/RunState.h"

namespace {

struct Notices {
    uint64_t serial = 0;
    std::string text;
};

}  // namespace

void PlayerNotice::Post(const std::string& text) {
    Notices& n = CurrentRun<Notices>();
    ++n.serial;
    n.text = text;
    Log::Warning("Notice for the player: " + text);
}

uint64_t PlayerNotice::Serial() {
    return CurrentRun<Notices>().serial;
}

std::string PlayerNotice::Text() {
    return CurrentRun<Notices>().text;
}

/*
 * Holds the newest notice of the current run in one record. Each post replaces it and raises the
 * serial, so a reader can detect a new notice even when its text repeats.
 */
#include "platform/ui/PlayerNotice.h"

#include "platform/i18n/Message.h"
#include "platform/log/Log.h"
#include "platform/run/RunState.h"

namespace {

struct Notices {
    uint64_t serial = 0;
    std::string text;
    const Message* format = nullptr;
    std::vector<std::string> args;
};

}  // namespace

void PlayerNotice::Post(const std::string& text) {
    Notices& n = CurrentRun<Notices>();
    ++n.serial;
    n.text = text;
    n.format = nullptr;
    n.args.clear();
    Log::Warning("Notice for the player: " + text);
}

void PlayerNotice::Post(const Message& format, std::vector<std::string> args) {
    // Must come first: the plain overload clears format and args, which are then filled in below.
    Post(format.English(args));
    Notices& n = CurrentRun<Notices>();
    // Only the address is kept, so the Message must outlive the notice.
    n.format = &format;
    n.args = std::move(args);
}

const Message* PlayerNotice::Format() {
    return CurrentRun<Notices>().format;
}

std::vector<std::string> PlayerNotice::Args() {
    return CurrentRun<Notices>().args;
}

uint64_t PlayerNotice::Serial() {
    return CurrentRun<Notices>().serial;
}

std::string PlayerNotice::Text() {
    return CurrentRun<Notices>().text;
}

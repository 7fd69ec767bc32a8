// The popups the game opens by itself (the rate prompt, invitations, offers, gifts) take turns: one
// asked for while something else shows waits here, and they open one at a time in the order they were
// asked for. What counts as "something shows" is the caller's to say (UIController: any popup, a
// rewarded video, a screen change). Popups the player opens with a button never come through here.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/Callback.h"

class PopupQueue {
  public:
    // Opens at once when nothing shows, else waits behind those asked for before.
    void Request(std::string name, Callback<> open, bool somethingShows);
    // Opens the oldest waiting popup when nothing shows; at most one a call (once a frame).
    void Pump(bool somethingShows);

    // The names of the popups waiting, oldest first.
    std::vector<std::string> Waiting() const;
    bool Empty() const { return waiting_.empty(); }

  private:
    struct Entry {
        std::string name;
        Callback<> open;
    };
    std::deque<Entry> waiting_;
};

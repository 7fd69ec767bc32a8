// A text the code shows the player (not one written in a template): declared once at namespace scope,
// so the content check finds every one and the catalogs must translate it. Texts built from numbers
// are format strings ("Level %d"): each %d or %s takes the next argument, %% is a percent sign.
#pragma once

#include <string>
#include <vector>

class Message {
  public:
    // `shownIn`: the object path in the main scene of the Text that shows it ("Canvas/RoomPopup/Title"),
    // whose box the content check fits it to; empty when it has no fixed box.
    explicit Message(const char* english, const char* shownIn = "");
    Message(const Message&) = delete;
    Message& operator=(const Message&) = delete;

    const char* english;
    const char* shownIn;

    // In the current language, the arguments put in.
    std::string Shown(const std::vector<std::string>& args = {}) const;
    // In English, for the log.
    std::string English(const std::vector<std::string>& args = {}) const;

    // Every message the program declares, in the order they were made.
    static const std::vector<const Message*>& All();
};

/*
 * Registers each message by address as it is constructed, and on showing looks the text up in the
 * current language before putting the arguments in.
 */
#include "platform/i18n/Message.h"

#include "platform/i18n/Language.h"

namespace {
std::vector<const Message*>& Registry() {
    // A function-local static, so the list exists before the first message made during static
    // initialization adds itself.
    static std::vector<const Message*> all;
    return all;
}
}  // namespace

Message::Message(const char* english_, const char* shownIn_) : english(english_), shownIn(shownIn_) {
    Registry().push_back(this);
}

std::string Message::Shown(const std::vector<std::string>& args) const {
    return Language::Format(Language::Translate(english), args);
}

std::string Message::English(const std::vector<std::string>& args) const {
    return Language::Format(english, args);
}

const std::vector<const Message*>& Message::All() {
    return Registry();
}

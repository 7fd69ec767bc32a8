// The language the player reads: English (the source texts) or one of the compiled catalogs. The
// choice is the process's, made on the main thread; texts look it up where they are shown, and
// `Generation` moves on every change so that what was laid out for the old one is done again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class MoCatalog;

struct LanguageInfo {
    const char* code;   // catalog name: "en", "de", "pt_BR"
    const char* name;   // its own name for itself
    const char* label;  // the settings button's short label
};

class Language {
  public:
    static constexpr const char* kSettingKey = "slotfit.language";

    // English first, then the catalogs, in the order the settings button cycles through them.
    static const std::vector<LanguageInfo>& All();
    static const LanguageInfo& Info(std::string_view code);  // English for an unknown code
    static bool Known(std::string_view code);

    static const std::string& Current();
    // False (and nothing changes) for a code that is not one of All().
    static bool Set(std::string_view code);
    static uint64_t Generation();
    // The code after `code` in All(), round to English.
    static std::string Next(std::string_view code);

    // `english` in the current language; itself when the catalog lacks it (or for English).
    static std::string Translate(std::string_view english);
    // The compiled catalog of `code`; none for English, an unknown code or a catalog that does not read.
    static const MoCatalog* Catalog(std::string_view code);
    static std::string Format(std::string_view format, const std::vector<std::string>& args);

    // The language of a locale name ("de_DE.UTF-8", "pt-BR", "fr"); empty when none of ours.
    static std::string Match(std::string_view locale);
    // The system's choice: LANGUAGE (unless the locale is C), LC_ALL, LC_MESSAGES, LANG on the
    // desktop; the browser's language on the web. English when none matches.
    static std::string FromSystem();
    // The same from given values, for tests.
    static std::string FromEnvironment(const char* language, const char* lcAll, const char* lcMessages,
                                       const char* lang);
};

/*
 * Keeps the program's one current language, looks up translations in the compiled catalogs and
 * works out a starting language from the system's locale settings. Set changes code, catalog and
 * generation together in one shared state, from which Translate reads. The catalogs are parsed on
 * the first request and then kept, so pointers to them stay valid while the program runs. Match
 * reduces a locale name to a supported code, and the two From functions build on it, falling back
 * to English.
 */
#include "platform/i18n/Language.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/i18n/CompiledCatalogs.h"
#include "platform/i18n/MoCatalog.h"
#include "platform/log/Log.h"

namespace {

struct State {
    std::string current = "en";
    uint64_t generation = 0;
    const MoCatalog* catalog = nullptr;
};

State& Current() {
    static State state;
    return state;
}

// A catalog that does not parse is logged and kept as an empty optional. Catalog then returns
// null, as for a code without one, and Translate gives back the English text.
const std::map<std::string, std::optional<MoCatalog>, std::less<>>& Catalogs() {
    static std::map<std::string, std::optional<MoCatalog>, std::less<>> catalogs;
    static std::once_flag once;
    std::call_once(once, [] {
        for (size_t i = 0; i < kCompiledCatalogCount; ++i) {
            const CompiledCatalog& c = kCompiledCatalogs[i];
            std::string error;
            auto parsed =
                MoCatalog::Parse(std::string_view(reinterpret_cast<const char*>(c.bytes), c.size), &error);
            if (!parsed) Log::Errorf("Language: the {} catalog does not read: {}", c.code, error);
            catalogs.emplace(c.code, std::move(parsed));
        }
    });
    return catalogs;
}

}  // namespace

const std::vector<LanguageInfo>& Language::All() {
    static const std::vector<LanguageInfo> all = {
        {"en", "English", "EN"}, {"de", "Deutsch", "DE"},      {"fr", "Français", "FR"},
        {"es", "Español", "ES"}, {"pt_BR", "Português", "PT"}, {"it", "Italiano", "IT"},
    };
    return all;
}

bool Language::Known(std::string_view code) {
    const auto& all = All();
    return std::any_of(all.begin(), all.end(), [&](const LanguageInfo& l) { return code == l.code; });
}

// An unknown code gets the first entry, English, so the reference is always valid.
const LanguageInfo& Language::Info(std::string_view code) {
    for (const LanguageInfo& l : All())
        if (code == l.code) return l;
    return All().front();
}

const std::string& Language::Current() {
    return ::Current().current;
}

uint64_t Language::Generation() {
    return ::Current().generation;
}

bool Language::Set(std::string_view code) {
    if (!Known(code)) return false;
    State& s = ::Current();
    if (s.current == code) return true;
    s.current = std::string(code);
    s.catalog = Catalog(code);
    // Moves only on a real change; setting the current language again returns earlier.
    ++s.generation;
    Log::Infof("Language: {}", s.current);
    return true;
}

// The modulo wraps round the list: from "it" at index 5, (5 + 1) % 6 is 0, so "en" follows. An
// unknown code also gives "en".
std::string Language::Next(std::string_view code) {
    const auto& all = All();
    for (size_t i = 0; i < all.size(); ++i)
        if (code == all[i].code) return all[(i + 1) % all.size()].code;
    return all.front().code;
}

const MoCatalog* Language::Catalog(std::string_view code) {
    const auto& catalogs = Catalogs();
    auto it = catalogs.find(code);
    return it != catalogs.end() && it->second ? &*it->second : nullptr;
}

std::string Language::Translate(std::string_view english) {
    const State& s = ::Current();
    if (s.catalog)
        if (const std::string* t = s.catalog->Find(english)) return *t;
    return std::string(english);
}

// %d and %s both take the next argument as ready text: "%d of %s" with "3" and "9" gives "3 of 9".
// A missing argument leaves nothing in its place, while a percent sign at the end or before
// another letter stays as written.
std::string Language::Format(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c != '%' || i + 1 == format.size()) {
            out += c;
            continue;
        }
        const char k = format[i + 1];
        if (k == '%') {
            out += '%';
            ++i;
        } else if (k == 'd' || k == 's') {
            if (next < args.size()) out += args[next++];
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

// "pt-PT.UTF-8" is cut to "pt-PT", becomes "pt_PT" and then the base "pt", which gives "pt_BR". An
// unsupported language gives an empty string, which tells the caller to try elsewhere.
std::string Language::Match(std::string_view locale) {
    const size_t cut = locale.find_first_of(".@");
    std::string name(locale.substr(0, cut));
    std::replace(name.begin(), name.end(), '-', '_');
    const size_t sep = name.find('_');
    std::string base = name.substr(0, sep);
    std::transform(base.begin(), base.end(), base.begin(),
                   [](unsigned char ch) { return char(std::tolower(ch)); });
    // The one Portuguese catalog serves every Portuguese locale.
    if (base == "pt") return "pt_BR";
    if (base == "en" || base == "de" || base == "fr" || base == "es" || base == "it") return base;
    return "";
}

std::string Language::FromEnvironment(const char* language, const char* lcAll, const char* lcMessages,
                                      const char* lang) {
    auto set = [](const char* v) { return v && *v; };
    const char* locale = set(lcAll) ? lcAll : set(lcMessages) ? lcMessages : set(lang) ? lang : nullptr;
    const std::string_view loc = locale ? std::string_view(locale) : std::string_view();
    // The plain C locale switches the LANGUAGE list off: LANG=C with LANGUAGE=de gives "en". With
    // no locale set at all, the list still counts.
    const bool plainC = loc == "C" || loc == "POSIX" || loc.rfind("C.", 0) == 0;
    if (set(language) && !plainC) {
        std::string_view list(language);
        while (!list.empty()) {
            const size_t colon = list.find(':');
            const std::string found = Match(list.substr(0, colon));
            if (!found.empty()) return found;
            if (colon == std::string_view::npos) break;
            list.remove_prefix(colon + 1);
        }
    }
    const std::string found = locale ? Match(loc) : "";
    return found.empty() ? "en" : found;
}

std::string Language::FromSystem() {
#ifdef __EMSCRIPTEN__
    const char* browser = emscripten_run_script_string("navigator.language || ''");
    const std::string found = Match(browser ? browser : "");
    return found.empty() ? "en" : found;
#else
    return FromEnvironment(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                           std::getenv("LANG"));
#endif
}

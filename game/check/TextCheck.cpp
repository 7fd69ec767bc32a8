/*
 * Checks that texts fit their boxes in each language and that the catalogs match the texts in use.
 * Add runs once per built template: it walks the objects, measures their texts through Fit and
 * gathers the English originals in used_. Finish comes after the last Add, since it compares that
 * set with the catalogs in both directions. Both log what they find and count it in problems_.
 */
#include "game/check/TextCheck.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include <fmt/format.h>

#include "game/GameController.h"
#include "platform/i18n/Language.h"
#include "platform/i18n/Message.h"
#include "platform/i18n/MoCatalog.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextFit.h"

namespace {

// The object path of `o` from its root ("Canvas/Rooms/Title").
std::string PathOf(const SceneObject* o) {
    std::string path = o->name;
    for (const SceneObject* p = o->Parent(); p; p = p->Parent()) path = p->name + "/" + path;
    return path;
}

// Visits the parent before its children, and does not ask whether an object is active, so hidden
// texts are visited too.
void Walk(SceneObject* o, const std::function<void(SceneObject*)>& visit) {
    visit(o);
    for (const auto& child : o->Children()) Walk(child.get(), visit);
}

// A format with wide sample arguments in, as a player could see it.
std::string Sample(const std::string& format) {
    return Language::Format(format, {"88", "Network"});
}

// How many %d and %s a text takes, in order.
std::string Arguments(const std::string& text) {
    std::string kinds;
    // Only a d or s directly after the percent sign counts. "%d of %s" gives "ds", and a lone
    // percent sign at the end is ignored.
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '%') {
            if (text[i + 1] == 'd' || text[i + 1] == 's') kinds += text[i + 1];
            // Steps over the character after the percent sign, so that "%%d" is read as an escaped
            // percent and a plain d, not as an argument.
            ++i;
        }
    return kinds;
}

// Finds an object by its slash-separated path, or gives null. The path is split first, then tried
// with its first name as a root, and after that with its first name as a child of a root.
SceneObject* FindPath(const std::vector<SceneObject*>& roots, const std::string& path) {
    std::vector<std::string> names;
    for (size_t start = 0;;) {
        const size_t slash = path.find('/', start);
        names.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    // Follows the names from index `first` on, one level of children for each. A missing name
    // makes `from` null, which ends the loop and becomes the result.
    auto down = [&](SceneObject* from, size_t first) -> SceneObject* {
        for (size_t i = first; from && i < names.size(); ++i) {
            // When siblings share a name, the last of them is taken.
            SceneObject* next = nullptr;
            for (const auto& c : from->Children())
                if (c->name == names[i]) next = c.get();
            from = next;
        }
        return from;
    };
    // A scene's paths start at one of its roots, a template's below its root.
    for (SceneObject* root : roots)
        if (root->name == names.front())
            if (SceneObject* found = down(root, 1)) return found;
    for (SceneObject* root : roots)
        if (SceneObject* found = down(root, 0)) return found;
    return nullptr;
}

}  // namespace

// Collects the letters and judges what is left: "x2" leaves "x" and "+50" leaves nothing, so
// neither counts, while "Level 2" does. Bytes from 0x80 up are parts of UTF-8 characters outside
// ASCII and count as letters. The unsigned char matters, as std::isalpha must not be given a
// negative value.
bool TextCheck::Translatable(const Text& text) {
    if (!text.translate) return false;
    std::string letters;
    for (unsigned char c : text.text)
        if (std::isalpha(c) || c >= 0x80) letters += char(c);
    return !letters.empty() && letters != "x";
}

// Measures one English text, in each language, with the font settings and box of `text`. `english`
// is passed separately because a code message is measured in a box whose template text may differ.
// With isFormat, sample arguments are put in before measuring.
void TextCheck::Fit(const std::string& where, const Text& text, const std::string& english, bool isFormat) {
    const RectTransform* rt = text.rectTransform();
    if (!rt) return;
    const UIRect r = rt->Rect();
    // Rounds to the nearest whole unit, so 99.6 counts as 100. A box without width or height is
    // skipped.
    const int width = int(r.width + 0.5f), height = int(r.height + 0.5f);
    if (width <= 0 || height <= 0) return;
    for (const LanguageInfo& language : Language::All()) {
        const MoCatalog* catalog = Language::Catalog(language.code);
        const std::string* translated = catalog ? catalog->Find(english) : nullptr;
        if (!translated && language.code != std::string_view("en")) continue;  // Finish reports it
        // English may have no catalog entry, and then the original itself is measured.
        const std::string shown =
            isFormat ? Sample(translated ? *translated : english) : (translated ? *translated : english);
        bool fits = true;
        int needed = 0;
        if (text.bestFit) {
            // Shrunk to its smallest size, then wrapped inside the box at that size.
            const int smallest = std::clamp(text.minFontSize, 1, text.fontSize);
            const TextFit fit =
                TextFit::Choose(text.fontStyle, shown, text.fontSize, smallest, width, height);
            fits = fit.fits && fit.pixelSize >= smallest;
        } else if (text.wrap) {
            // The same size as both upper and lower limit allows wrapping but no shrinking.
            const TextFit fit =
                TextFit::Choose(text.fontStyle, shown, text.fontSize, text.fontSize, width, height);
            fits = fit.fits && fit.pixelSize >= text.fontSize;
        } else {
            // Without wrapping, the widest line between line breaks decides, and the height plays
            // no part. The loop runs while start <= size, so an empty text or one ending in a line
            // break still has its last, empty line measured.
            size_t start = 0;
            while (start <= shown.size()) {
                const size_t end = shown.find('\n', start);
                needed = std::max(needed, TextFit::LineWidth(
                                              text.fontStyle,
                                              shown.substr(start, end == std::string::npos ? std::string::npos
                                                                                           : end - start),
                                              text.fontSize));
                if (end == std::string::npos) break;
                start = end + 1;
            }
            fits = needed <= width;
        }
        if (!fits) {
            // Counted per language: one text too wide in three languages adds three.
            ++problems_;
            Log::Errorf("{}: the text \"{}\" in {} (\"{}\") does not fit its box of {} x {} at size {}{}",
                        where, english, language.code, shown, width, height, text.fontSize,
                        text.bestFit ? fmt::format(" down to {}", text.minFontSize) : std::string());
        }
    }
}

void TextCheck::Add(const std::string& resource, const std::vector<SceneObject*>& roots) {
    if (resource == "Scenes/Main") sawMainScene_ = true;
    for (SceneObject* root : roots)
        Walk(root, [&](SceneObject* o) {
            for (Text* text : o->GetComponents<Text>()) {
                if (!Translatable(*text)) continue;
                // Gathered before the fit test, so a text whose box is skipped still counts as
                // used. used_ is a set, so repeats across templates merge.
                used_.insert(text->text);
                Fit(resource + ": " + PathOf(o), *text, text->text, false);
            }
            // Level captions are gathered for the catalogs but not measured here.
            if (GameController* gc = o->GetComponent<GameController>())
                for (const std::string& caption : gc->levelCaptions)
                    if (!caption.empty()) used_.insert(caption);
        });
    // Each call enters the whole message list in used_, whatever the template. Fitting is limited
    // to messages whose shownIn names this resource before the colon, as
    // "Scenes/Main:Canvas/Title" does for "Scenes/Main". A message without a colon is gathered but
    // not measured.
    for (const Message* m : Message::All()) {
        used_.insert(m->english);
        const std::string shownIn = m->shownIn;
        const size_t colon = shownIn.find(':');
        if (colon == std::string::npos || shownIn.substr(0, colon) != resource) continue;
        SceneObject* o = FindPath(roots, shownIn.substr(colon + 1));
        Text* text = o ? o->GetComponent<Text>() : nullptr;
        // A path that leads to no object and an object without a Text are reported alike.
        if (!text) {
            ++problems_;
            Log::Errorf("{}: the message \"{}\" names {}, which has no Text", resource, m->english, shownIn);
            continue;
        }
        Fit(resource + ": " + PathOf(o), *text, m->english, true);
    }
}

void TextCheck::Finish() {
    if (!sawMainScene_) {
        Log::Info("Content check: no Scenes/Main, so the catalogs are not compared with the texts");
        // Leaves problems_ as it is, so checking a part of the content is no error in itself.
        return;
    }
    for (const LanguageInfo& language : Language::All()) {
        if (language.code == std::string_view("en")) continue;
        const MoCatalog* catalog = Language::Catalog(language.code);
        if (!catalog) {
            ++problems_;
            Log::Errorf("Catalog {}: missing or unreadable", language.code);
            continue;
        }
        // First direction: each used text needs an entry whose arguments have the same kinds in
        // the same order. "ds" against "sd" is reported, since swapped arguments would be filled
        // wrongly.
        for (const std::string& id : used_) {
            const std::string* t = catalog->Find(id);
            if (!t) {
                ++problems_;
                Log::Errorf("Catalog {}: no translation of \"{}\"", language.code, id);
            } else if (Arguments(*t) != Arguments(id)) {
                ++problems_;
                Log::Errorf("Catalog {}: \"{}\" takes other arguments than \"{}\"", language.code, *t, id);
            }
        }
        // Second direction: an entry that no Add call gathered is stale.
        for (const std::string& id : catalog->Ids())
            if (!used_.count(id)) {
                ++problems_;
                Log::Errorf("Catalog {}: \"{}\" is no text of the game any more", language.code, id);
            }
    }
}

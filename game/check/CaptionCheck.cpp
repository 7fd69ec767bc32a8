/*
 * Checks the level captions in the scene's JSON: each requested level needs one, no two may share
 * one, and each must fit on one line in its text box in every language that has it. FindCaptionBox
 * first follows the gameplay screen's reference to the Text component and works out its size from
 * the layout data, without building the scene. Check then walks the captions of the first
 * GameController among the root objects and appends a problem with its JSON path for each failure.
 * If the box can't be found, the first two tests still run.
 */
#include "game/check/CaptionCheck.h"

#include <map>
#include <optional>

#include <fmt/format.h>
#include <glm/glm.hpp>

#include "game/check/LevelIndex.h"
#include "platform/content/JsonNumber.h"
#include "platform/i18n/Language.h"
#include "platform/i18n/MoCatalog.h"
#include "platform/render/FontCache.h"
#include "platform/ui/TextFit.h"

namespace {

using Json = nlohmann::json;

// The caption's text as the gameplay screen shows it: the Text that `GamePlay.textLevelCaption` names,
// with its box in canvas units (the root canvas at its reference resolution).
struct CaptionBox {
    std::string path;  // JSON path of the Text component
    FontStyle style = FontStyle::Normal;
    // Equal when the text may not shrink.
    int fontSize = 0, minFontSize = 0;
    glm::vec2 size{0.0f};
};

// The first field `name` of a component of `type` in the tree of `object`.
const Json* FindField(const Json& object, const char* type, const char* name) {
    // Depth first, the object's own components before its children. The first component of the
    // type settles this object even if it lacks the field; the null then sends the caller on to
    // the next child.
    if (object.contains("components") && object["components"].is_array())
        for (const Json& c : object["components"])
            if (c.value("type", "") == type) return ComponentField(c, name);
    if (object.contains("children") && object["children"].is_array())
        for (const Json& child : object["children"])
            if (const Json* f = FindField(child, type, name)) return f;
    return nullptr;
}

// Gives nothing as soon as one step fails: no reference, a name on the path that isn't there, or
// no Text at its end.
std::optional<CaptionBox> FindCaptionBox(const Json& roots) {
    const Json* ref = nullptr;
    for (const Json& object : roots)
        if (!ref) ref = FindField(object, "GamePlay", "textLevelCaption");
    if (!ref || !ref->is_string()) return std::nullopt;
    std::string text = ref->get<std::string>();
    if (text.empty() || text[0] != '@') return std::nullopt;
    // Keeps what lies between '@' and '#': "@Canvas/Top/Caption#Text" becomes
    // "Canvas/Top/Caption". Without a '#' the whole rest is the path.
    text = text.substr(1, text.find('#') == std::string::npos ? std::string::npos : text.find('#') - 1);
    // Down the named path from its root, sizing each rectangle in its parent's.
    const Json* list = &roots;
    // Grows along with the walk but by index, as in /roots/0/children/2, so that a problem can
    // point at the exact place in the file.
    std::string path = "/roots";
    glm::vec2 size{0.0f};
    const Json* object = nullptr;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t slash = text.find('/', start);
        const std::string name =
            text.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        object = nullptr;
        // Among siblings with the same name the first one wins.
        for (size_t i = 0; list && list->is_array() && i < list->size(); ++i)
            if ((*list)[i].value("name", "") == name) {
                object = &(*list)[i];
                path += fmt::format("/{}", i);
                break;
            }
        if (!object) return std::nullopt;
        const Json* components = object->contains("components") ? &(*object)["components"] : nullptr;
        for (size_t i = 0; components && components->is_array() && i < components->size(); ++i) {
            const Json& c = (*components)[i];
            const std::string type = c.value("type", "");
            // A field that is missing or isn't an array of at least two entries takes the
            // fallback.
            auto vec2 = [&c](const char* field, glm::vec2 fallback) {
                const Json* v = ComponentField(c, field);
                return v && v->is_array() && v->size() >= 2
                           ? glm::vec2(LevelIndex::Number((*v)[0], fallback.x),
                                       LevelIndex::Number((*v)[1], fallback.y))
                           : fallback;
            };
            // The starting size, which the rectangles below are worked out from.
            if (type == "CanvasScaler") size = vec2("referenceResolution", glm::vec2(1080.0f, 1920.0f));
            // The root's own rectangle is skipped, since its size comes from the scaler. Below it,
            // the anchors take a share of the parent and sizeDelta is added: in a parent 1080
            // wide, anchors 0 and 1 with a delta of -80 give 1000, while two equal anchors leave
            // the delta alone.
            if (type == "RectTransform" && start > 0)
                size = (vec2("anchorMax", glm::vec2(0.5f)) - vec2("anchorMin", glm::vec2(0.5f))) * size +
                       vec2("sizeDelta", glm::vec2(100.0f));
        }
        if (slash == std::string::npos) break;
        // An object without children leaves a null list, and the next name then fails to be found.
        list = object->contains("children") ? &(*object)["children"] : nullptr;
        path += "/children";
        start = slash + 1;
    }
    const Json* components = object->contains("components") ? &(*object)["components"] : nullptr;
    for (size_t i = 0; components && components->is_array() && i < components->size(); ++i) {
        const Json& c = (*components)[i];
        if (c.value("type", "") != "Text") continue;
        CaptionBox box;
        box.path = path + "/components/" + std::to_string(i);
        box.size = size;
        const Json* f = ComponentField(c, "fontSize");
        // A missing or unreadable size counts as 40.
        if (!f || !JsonNumber::Get(*f, box.fontSize)) box.fontSize = 40;
        const Json* style = ComponentField(c, "fontStyle");
        const std::string s = style && style->is_string() ? style->get<std::string>() : "Normal";
        // Any other style name counts as Normal.
        box.style = s == "Bold" ? FontStyle::Bold : s == "Light" ? FontStyle::Light : FontStyle::Normal;
        const Json* fit = ComponentField(c, "bestFit");
        const Json* min = ComponentField(c, "minFontSize");
        // Only bestFit lets the text shrink, down to minFontSize or to 10 when that can't be read.
        // Otherwise the smallest size is the font size itself, and the fit is tested at that size
        // alone.
        box.minFontSize = fit && fit->is_boolean() && fit->get<bool>()
                              ? (min && JsonNumber::Get(*min, box.minFontSize) ? box.minFontSize : 10)
                              : box.fontSize;
        return box;
    }
    return std::nullopt;
}

}  // namespace

void CaptionCheck::Check(const Json& scene, const std::vector<int>& levels,
                         std::vector<LevelCheck::Problem>& out) {
    const std::string file = kSceneFile;
    const Json* roots = scene.contains("roots") ? &scene["roots"] : nullptr;
    if (!roots || !roots->is_array()) return;
    const std::optional<CaptionBox> box = FindCaptionBox(*roots);
    // Looks at the components of the root objects only, not at those of their children.
    for (size_t r = 0; r < roots->size(); ++r) {
        const Json& object = (*roots)[r];
        if (!object.contains("components") || !object["components"].is_array()) continue;
        for (size_t c = 0; c < object["components"].size(); ++c) {
            const Json& component = object["components"][c];
            if (component.value("type", "") != "GameController") continue;
            const std::string at =
                "/roots/" + std::to_string(r) + "/components/" + std::to_string(c) + "/fields/levelCaptions";
            // When the list is missing, every requested level is reported as having no caption.
            const Json* captions = ComponentField(component, "levelCaptions");
            std::map<std::string, int> firstWith;  // a caption and the first level that tells it
            for (int n : levels) {
                // Levels count from 1 and the list from 0: level 7 reads entry 6, and that index
                // also goes into the reported path.
                const size_t i = size_t(n - 1);
                const bool has = captions && captions->is_array() && i < captions->size() &&
                                 (*captions)[i].is_string() && !(*captions)[i].get<std::string>().empty();
                if (!has) {
                    out.push_back({file, at + "/" + std::to_string(i),
                                   "level " + std::to_string(n) + " has no caption"});
                    continue;
                }
                // Each level tells its own story: a caption two levels share is one scene told twice.
                const auto [seen, fresh] = firstWith.emplace((*captions)[i].get<std::string>(), n);
                // emplace keeps the first entry, so when levels 2, 5 and 9 share a caption, both 5
                // and 9 are reported against 2.
                if (!fresh)
                    out.push_back({file, at + "/" + std::to_string(i),
                                   fmt::format("level {}'s caption \"{}\" is level {}'s too", n, seen->first,
                                               seen->second)});
                // Comes after the tests for missing and shared captions, which need no box.
                if (!box) continue;
                // One line in the caption's box at the game's font, shrunk no further than its smallest
                // size, in every language.
                const std::string english = (*captions)[i].get<std::string>();
                for (const LanguageInfo& language : Language::All()) {
                    const MoCatalog* catalog = Language::Catalog(language.code);
                    // The English caption is itself the key of the lookup, so changing its wording
                    // in the scene loses its translations until the catalogs follow.
                    const std::string* translated = catalog ? catalog->Find(english) : nullptr;
                    const std::string& caption = translated ? *translated : english;
                    if (language.code != std::string_view("en") && !translated)
                        continue;  // a missing one is told apart
                    const TextFit fit = TextFit::Choose(box->style, caption, box->fontSize, box->minFontSize,
                                                        int(box->size.x), int(box->size.y));
                    // Wrapping alone is a failure, even if the lines would fit the height of the
                    // box.
                    if (fit.wrapped || !fit.fits)
                        out.push_back(
                            {file, at + "/" + std::to_string(i),
                             fmt::format("level {}'s caption in {} \"{}\" is {} design pixels long at "
                                         "its smallest size ({}), and its box at {} holds {}",
                                         n, language.code, caption,
                                         TextFit::LineWidth(box->style, caption, box->minFontSize),
                                         box->minFontSize, box->path, int(box->size.x))});
                }
            }
            // The first GameController ends the check; another one further on isn't read.
            return;
        }
    }
}

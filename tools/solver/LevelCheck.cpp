/*
 * Checks level templates as plain JSON, without building them, and reports each problem with its
 * file and JSON path. CheckAll reads the level files that exist and gives each one to CheckLevel,
 * where a Checker indexes the objects by name and looks at slots, hints, items and asset files.
 * References are resolved through that index into pointers to the parsed JSON, and two references
 * mean the same component when the pointers are equal. The parsed document must therefore stay
 * alive and unchanged during a check. Captions are checked last, from the main scene.
 */
#include "tools/solver/LevelCheck.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "core/LocalStorage.h"
#include "platform/content/Assets.h"
#include "platform/content/FileRead.h"
#include "platform/content/JsonNumber.h"
#include "platform/log/Log.h"
#include "platform/render/Sprite.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// One object of a template: where it is in the file, and its world scale (the level sits unscaled).
struct Node {
    // Points into the parsed level and does not own it.
    const Json* object = nullptr;
    std::string path;  // JSON path: "" for the root, "/children/1/children/0"
    glm::vec2 scale{1.0f};
};

// A component found by reference.
struct Found {
    // Null means nothing was found, which is what the bool conversion tests; the other members
    // mean something only when it is set.
    const Json* component = nullptr;
    const Node* node = nullptr;
    std::string path;  // JSON path of the component
    explicit operator bool() const { return component != nullptr; }
};

// A number the template loader takes; anything else (which it reports) counts as `otherwise`.
float NumberOr(const Json& j, float otherwise) {
    // The fallback is returned outright on failure, so it does not matter what the reader left in
    // `v`.
    float v = otherwise;
    return JsonNumber::Get(j, v) ? v : otherwise;
}

// A missing or odd scale counts as 1. One number scales both axes; from an array the first two are
// taken without their sign, since a mirrored object is as wide as before.
glm::vec2 ScaleOf(const Json& object) {
    // Indexing a const object by a key it lacks is undefined in this JSON library, so `contains`
    // has to come first here and in the lookups below.
    const Json* t = object.contains("transform") ? &object["transform"] : nullptr;
    if (!t || !t->contains("scale")) return glm::vec2(1.0f);
    const Json& s = (*t)["scale"];
    if (s.is_number()) return glm::vec2(NumberOr(s, 1.0f));
    if (s.is_array() && s.size() >= 2 && s[0].is_number() && s[1].is_number())
        return {std::abs(NumberOr(s[0], 1.0f)), std::abs(NumberOr(s[1], 1.0f))};
    return glm::vec2(1.0f);
}

// Null when "fields" is absent or is not an object, so callers need one test for both.
const Json* Fields(const Json& component) {
    auto it = component.find("fields");
    return it != component.end() && it->is_object() ? &*it : nullptr;
}

// A field written as null is treated like one that is absent.
const Json* Field(const Json& component, const char* name) {
    const Json* f = Fields(component);
    if (!f) return nullptr;
    auto it = f->find(name);
    return it != f->end() && !it->is_null() ? &*it : nullptr;
}

// Maps each object's name path to its place in the file. The root is stored under the empty path
// and its name is left out of the paths below it, so "@#Level" means a component on the root.
class LevelIndex {
  public:
    explicit LevelIndex(const Json& root) { Add(root, "", "", glm::vec2(1.0f)); }

    const std::map<std::string, Node>& Objects() const { return objects_; }

    // "@A/B#Type" to that component; nothing when the text is no such reference.
    Found Resolve(const Json& ref) const {
        // In "@Slots/A#ItemInGameSlot" the object is "Slots/A" and the type is what follows the
        // '#'. A reference without a type resolves to nothing, even when the object exists.
        if (!ref.is_string()) return {};
        const std::string text = ref.get<std::string>();
        if (text.empty() || text[0] != '@') return {};
        const size_t hash = text.find('#');
        const std::string object = text.substr(1, hash == std::string::npos ? std::string::npos : hash - 1);
        const std::string type = hash == std::string::npos ? "" : text.substr(hash + 1);
        auto it = objects_.find(object);
        if (it == objects_.end() || type.empty()) return {};
        return ComponentOn(it->second, type);
    }

    // The first component of the type is taken, so a second one of the same type on an object
    // cannot be reached by reference.
    static Found ComponentOn(const Node& node, const std::string& type) {
        const Json* list = node.object->contains("components") ? &(*node.object)["components"] : nullptr;
        if (!list || !list->is_array()) return {};
        for (size_t i = 0; i < list->size(); ++i)
            if ((*list)[i].value("type", "") == type)
                return {&(*list)[i], &node, node.path + "/components/" + std::to_string(i)};
        return {};
    }

    // A collider's component on `node`, or on one of its direct children.
    const Json* ColliderOn(const Node& node, glm::vec2* scale) const {
        // Matches by ending, so "BoxCollider2D" fits while the bare "Collider2D" does not; the
        // name has to be longer than the ten letters of the ending.
        auto collider = [](const Json& object) -> const Json* {
            if (!object.contains("components") || !object["components"].is_array()) return nullptr;
            for (const Json& c : object["components"]) {
                const std::string type = c.value("type", "");
                if (type.size() > 10 && type.compare(type.size() - 10, 10, "Collider2D") == 0) return &c;
            }
            return nullptr;
        };
        // The object's own collider comes before those of its children. `scale` is set only when
        // one is found.
        if (const Json* c = collider(*node.object)) {
            *scale = node.scale;
            return c;
        }
        if (node.object->contains("children") && (*node.object)["children"].is_array())
            for (const Json& child : (*node.object)["children"])
                if (const Json* c = collider(child)) {
                    *scale = node.scale * ScaleOf(child);
                    // The child's own scale is multiplied in: a child scaled 0.5 under a node
                    // scaled 2 measures at 1.
                    return c;
                }
        return nullptr;
    }

  private:
    // Goes down the tree, joining names with '/' and multiplying scales on the way. The path is
    // built from positions in the arrays, so it stays exact when names repeat.
    void Add(const Json& object, const std::string& name, const std::string& path, glm::vec2 parentScale) {
        Node node{&object, path, parentScale * ScaleOf(object)};
        auto [it, added] = objects_.emplace(name, node);
        // The children of the sibling that is passed over are left out too.
        if (!added) return;  // a same-named sibling: references name the first
        if (!object.contains("children") || !object["children"].is_array()) return;
        const Json& children = object["children"];
        for (size_t i = 0; i < children.size(); ++i) {
            // Children of the root go in under their bare name, deeper ones as "A/B". A nameless
            // child of the root would have the root's own key, so it is passed over like a
            // repeated name.
            const std::string child = children[i].value("name", "");
            Add(children[i], name.empty() ? child : name + "/" + child,
                path + "/children/" + std::to_string(i), it->second.scale);
        }
    }

    // A map keeps its entries in place while others are added. The recursion in Add and the node
    // pointers in Found rely on this.
    std::map<std::string, Node> objects_;
};

// Smaller side of a collider, in world units.
float ColliderAcross(const Json& collider, glm::vec2 scale) {
    // Measures from size or points only and leaves the collider's offset out, as moving a shape
    // does not change its width.
    const std::string type = collider.value("type", "");
    if (type == "BoxCollider2D") {
        const Json* size = Field(collider, "size");
        // Without a usable size a box counts as 1 x 1. A size of [2, 0.5] under a scale of (1, 2)
        // gives min(2, 1) = 1.
        glm::vec2 s(1.0f);
        if (size && size->is_array() && size->size() >= 2)
            s = {NumberOr((*size)[0], 1.0f), NumberOr((*size)[1], 1.0f)};
        return std::min(std::abs(s.x) * scale.x, std::abs(s.y) * scale.y);
    }
    if (type == "CircleCollider2D") {
        const Json* r = Field(collider, "radius");
        const float radius = r ? NumberOr(*r, 0.5f) : 0.5f;
        // Takes the smaller of the two scales: radius 0.5 under (2, 1) is 1 across.
        return 2.0f * radius * std::min(scale.x, scale.y);
    }
    if (type == "PolygonCollider2D") {
        const Json* points = Field(collider, "points");
        if (!points || !points->is_array() || points->empty()) return 0.0f;
        // The limits start inside out, so the first point sets both. The result is the smaller
        // side of the box around the points, not the narrowest part of the shape.
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const Json& p : *points)
            if (p.is_array() && p.size() >= 2) {
                const glm::vec2 v(NumberOr(p[0], 0.0f), NumberOr(p[1], 0.0f));
                lo = glm::min(lo, v);
                hi = glm::max(hi, v);
            }
        return std::min((hi.x - lo.x) * scale.x, (hi.y - lo.y) * scale.y);
    }
    // A collider type not handled above measures 0, so CheckSlot sees it as having no width.
    return 0.0f;
}

// Either sign is enough: a string that starts with one of the two folders, or one that ends like a
// picture or sound file. So "Sprites/Hat" counts without an ending, and "Art/hat.png" counts by
// its ending.
bool IsAssetPath(const std::string& s) {
    auto ends = [&s](const char* e) {
        const size_t n = std::char_traits<char>::length(e);
        // Something must come before the ending, so ".png" alone is no path.
        return s.size() > n && s.compare(s.size() - n, n, e) == 0;
    };
    return s.rfind("Sprites/", 0) == 0 || s.rfind("Sounds/", 0) == 0 || ends(".svg") || ends(".png") ||
           ends(".wav") || ends(".ogg");
}

// Every string under a component's fields that names a picture or a sound file.
void AssetPaths(const Json& value, const std::string& path,
                std::vector<std::pair<std::string, std::string>>& out) {
    if (value.is_string()) {
        const std::string s = value.get<std::string>();
        // References start with '@' and are not files, even when an object's name ends like one.
        if (!s.empty() && s[0] != '@' && IsAssetPath(s)) out.emplace_back(path, s);
    } else if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i) AssetPaths(value[i], path + "/" + std::to_string(i), out);
    } else if (value.is_object()) {
        // Keys and array positions are added to the path on the way down, so a problem points at
        // the exact string.
        for (auto it = value.begin(); it != value.end(); ++it) AssetPaths(*it, path + "/" + it.key(), out);
    }
}

class Checker {
  public:
    // The index keeps pointers into `level` and the problems go straight into `out`, so both must
    // outlive the checker.
    Checker(const std::string& root, const std::string& file, const Json& level,
            std::vector<LevelCheck::Problem>& out)
        : root_(root), file_(file), index_(level), out_(out) {}

    // The order matters: the special slot has to be resolved before the reachable items are
    // gathered, and both are needed by the slot checks. Without a Level nothing else is checked,
    // not even the asset files.
    void Run() {
        const Found level = FindLevel();
        if (!level) return;
        const std::string fields = level.path + "/fields";
        std::vector<Found> slots;
        ForEachRef(level, "slots", [&](const Json& ref, const std::string& at) {
            // Null and empty entries are passed over without a report.
            if (ref.is_null() || (ref.is_string() && ref.get<std::string>().empty())) return;
            Found slot = index_.Resolve(ref);
            // Slots that fail here are reported once and left out of the later checks.
            if (!slot || slot.component->value("type", "") != "ItemInGameSlot") {
                Fail(at, "is not a slot of this level");
                return;
            }
            slots.push_back(slot);
        });
        Found special;
        if (const Json* ref = Field(*level.component, "specialSlot")) {
            special = index_.Resolve(*ref);
            if (!special || special.component->value("type", "") != "ItemInGameSlot") {
                Fail(fields + "/specialSlot", "is not a slot of this level");
                // Cleared so that a component of another type is not measured as a slot or asked
                // for its item.
                special = {};
            }
        }
        // The special slot must meet the same rules as the others, and a hint may point at it.
        std::vector<Found> allSlots = slots;
        if (special) allSlots.push_back(special);

        const std::set<const Json*> reachable = ReachableItems(level, special);
        for (const Found& slot : allSlots) CheckSlot(slot, reachable);
        CheckHints(level, allSlots);
        CheckBarItems(reachable);
        CheckAssets();
    }

  private:
    void Fail(const std::string& path, const std::string& text) {
        // The root's path is empty, so it is shown as "/".
        out_.push_back({file_, path.empty() ? "/" : path, text});
    }

    Found FindLevel() {
        std::vector<Found> levels;
        // The index runs in order of names, not of depth or place in the file, which is why the
        // finds are sorted afterwards.
        for (const auto& [name, node] : index_.Objects()) {
            const Json* list = node.object->contains("components") ? &(*node.object)["components"] : nullptr;
            if (!list || !list->is_array()) continue;
            for (size_t i = 0; i < list->size(); ++i)
                if ((*list)[i].value("type", "") == "Level")
                    levels.push_back({&(*list)[i], &node, node.path + "/components/" + std::to_string(i)});
        }
        if (levels.empty()) {
            Fail("", "has no Level component");
            return {};
        }
        // The one nearest the root counts; any other is the extra.
        auto depth = [](const Found& f) { return std::count(f.path.begin(), f.path.end(), '/'); };
        // Depth is the number of slashes: "/components/0" has 2 and "/children/0/components/1" has
        // 4, so the root's component wins. Equal depths are ordered by the path's text, which
        // keeps the choice the same on each run.
        std::sort(levels.begin(), levels.end(), [&](const Found& a, const Found& b) {
            return depth(a) != depth(b) ? depth(a) < depth(b) : a.path < b.path;
        });
        // The extra ones are reported, and the check goes on with the first.
        for (size_t i = 1; i < levels.size(); ++i) Fail(levels[i].path, "is a second Level component");
        return levels.front();
    }

    // Calls `f` with each entry and its JSON path, such as "/components/0/fields/slots/2". A field
    // that is missing or not an array gives no calls and no report.
    template <typename F>
    void ForEachRef(const Found& on, const char* field, F&& f) {
        const Json* list = Field(*on.component, field);
        if (!list || !list->is_array()) return;
        for (size_t i = 0; i < list->size(); ++i)
            f((*list)[i], on.path + "/fields/" + field + "/" + std::to_string(i));
    }

    bool IsItem(const Found& f) const { return f && f.component->value("type", "") == "ItemInGame"; }

    // The bar's items, what they turn into, and the special slot's item.
    std::set<const Json*> ReachableItems(const Found& level, const Found& special) {
        // Works as a stack: items wait here until what they swap to has been looked up.
        std::vector<Found> todo;
        ForEachRef(level, "itemsShowInUI", [&](const Json& ref, const std::string& at) {
            Found item = index_.Resolve(ref);
            if (!IsItem(item)) {
                Fail(at, "is not an item of this level");
                return;
            }
            todo.push_back(item);
        });
        // A target that does not resolve is only skipped here, because CheckSlot reports it.
        if (special)
            if (const Json* target = Field(*special.component, "targetItem")) {
                Found item = index_.Resolve(*target);
                if (IsItem(item)) todo.push_back(item);
            }
        std::set<const Json*> seen;
        while (!todo.empty()) {
            Found item = todo.back();
            todo.pop_back();
            // Each item is handled once. This ends the loop when A swaps to B and B back to A, and
            // a bad swap shared by several items is reported a single time.
            if (!seen.insert(item.component).second) continue;
            if (const Json* next = Field(*item.component, "swapTo")) {
                Found to = index_.Resolve(*next);
                if (IsItem(to))
                    todo.push_back(to);
                else
                    Fail(item.path + "/fields/swapTo", "is not an item of this level");
            }
        }
        return seen;
    }

    // Needs the complete set of reachable items, as a slot whose target the player never gets is
    // reported.
    void CheckSlot(const Found& slot, const std::set<const Json*>& reachable) {
        const std::string fields = slot.path + "/fields";
        glm::vec2 scale(1.0f);
        const Json* collider = index_.ColliderOn(*slot.node, &scale);
        if (!collider) {
            Fail(slot.node->path, "slot has no 2D collider on itself or a direct child");
        } else {
            const float across = ColliderAcross(*collider, scale);
            // The small allowance keeps rounding from failing a slot of exactly the smallest size,
            // such as one scaled to 0.99999 where 1 is needed.
            if (across + 1e-4f < LevelCheck::kMinSlotAcross)
                Fail(slot.node->path,
                     fmt::format("slot is {:.2f} world units across; at least {:.1f} are needed", across,
                                 LevelCheck::kMinSlotAcross));
        }
        // Two different faults: the reference leads to no item at all, or to an item that neither
        // the bar, a swap nor the special slot brings up.
        const Json* target = Field(*slot.component, "targetItem");
        const Found item = target ? index_.Resolve(*target) : Found{};
        if (!IsItem(item))
            Fail(fields + "/targetItem", "the slot's target is not an item of this level");
        else if (!reachable.count(item.component))
            Fail(fields + "/targetItem", "the slot's target never reaches the item bar");
        const Json* poses = Field(*slot.component, "poseHandles");
        // A slot without poses is accepted.
        if (!poses || !poses->is_array()) return;
        for (size_t i = 0; i < poses->size(); ++i) {
            const Json& pose = (*poses)[i];
            const std::string at = fields + "/poseHandles/" + std::to_string(i) + "/item";
            // The tests run left to right, so "item" is looked up only in an object that has it.
            if (!pose.is_object() || !pose.contains("item") || !IsItem(index_.Resolve(pose["item"])))
                Fail(at, "the pose is not for an item of this level");
        }
    }

    // `slots` must hold just the slots that Run accepted. A hint on a slot component that the
    // level does not list fails, although the reference itself resolves.
    void CheckHints(const Found& level, const std::vector<Found>& slots) {
        ForEachRef(level, "hints", [&](const Json& ref, const std::string& at) {
            Found hint = index_.Resolve(ref);
            if (!hint || hint.component->value("type", "") != "Hint") {
                Fail(at, "is not a hint step of this level");
                return;
            }
            const Json* target = Field(*hint.component, "targetSlot");
            const Found slot = target ? index_.Resolve(*target) : Found{};
            // Compares addresses. This works because both sides come from the same parsed
            // document.
            const bool ofLevel = std::any_of(slots.begin(), slots.end(),
                                             [&](const Found& s) { return s.component == slot.component; });
            if (!slot || !ofLevel)
                Fail(hint.path + "/fields/targetSlot", "the hint step is not on a slot of this level");
        });
    }

    // Looks only at items that can come up in the bar. The set holds component addresses found
    // through ComponentOn, and the same function is used here, so the addresses agree.
    void CheckBarItems(const std::set<const Json*>& items) {
        for (const auto& [name, node] : index_.Objects()) {
            const Found item = LevelIndex::ComponentOn(node, "ItemInGame");
            if (!item || !items.count(item.component)) continue;
            const Json* spr = Field(*item.component, "itemSpr");
            // Two steps lead to the picture: the item names a renderer component, and that
            // component's "sprite" names the file. A break in either is reported at the item.
            const Found renderer = spr ? index_.Resolve(*spr) : Found{};
            const Json* sprite = renderer ? Field(*renderer.component, "sprite") : nullptr;
            if (!sprite || !sprite->is_string()) {
                Fail(item.path + "/fields/itemSpr", "the item has no picture for the bar");
                continue;
            }
            auto picture = Assets::Load<Sprite>(sprite->get<std::string>());
            if (!picture) continue;  // reported as a missing picture
            // A hundred pixels make one world unit: 120 x 80 pixels are 1.2 x 0.8 units. The
            // larger side is measured here, while slots are measured by their smaller one, so a
            // long thin item can pass.
            const glm::vec2 size = picture->PixelSize() / 100.0f;
            const float across = std::max(size.x, size.y);
            if (across + 1e-4f < LevelCheck::kMinBarItem)
                Fail(renderer.path + "/fields/sprite",
                     fmt::format(
                         "the item is {:.2f} world units across in the bar; at least {:.1f} are needed",
                         across, LevelCheck::kMinBarItem));
        }
    }

    // Goes through all indexed objects, also those that no slot or item refers to.
    void CheckAssets() {
        for (const auto& [name, node] : index_.Objects()) {
            if (!node.object->contains("components") || !(*node.object)["components"].is_array()) continue;
            const Json& list = (*node.object)["components"];
            for (size_t i = 0; i < list.size(); ++i) {
                if (!list[i].contains("fields")) continue;
                std::vector<std::pair<std::string, std::string>> paths;
                AssetPaths(list[i]["fields"], node.path + "/components/" + std::to_string(i) + "/fields",
                           paths);
                // Paths are taken from the assets root. With an error code given, the file test
                // does not throw, and a path that cannot be looked up counts as missing.
                for (const auto& [at, asset] : paths)
                    if (std::error_code ec; !fs::is_regular_file(fs::path(root_) / asset, ec))
                        Fail(at, "names " + asset + ", which is not there");
            }
        }
    }

    std::string root_;
    std::string file_;
    LevelIndex index_;
    std::vector<LevelCheck::Problem>& out_;
};

// The template loader reports what is wrong with a file this cannot read.
std::optional<Json> ReadJson(const fs::path& file) {
    Json j;
    std::string error;
    // A file that is missing, broken or over the size limit gives nothing, and the error text is
    // dropped.
    if (!FileRead::ReadJson(file.string(), FileRead::kTemplateBytes, j, error)) return std::nullopt;
    return j;
}

// Looks for the GameController on the root objects only, not on their children.
void CheckCaptions(const std::string& root, const std::vector<int>& levels,
                   std::vector<LevelCheck::Problem>& out) {
    const std::string file = "Scenes/Main.json";
    auto scene = ReadJson(fs::path(root) / file);
    if (!scene) return;  // the loader reports a missing or broken scene
    const Json* roots = scene->contains("roots") ? &(*scene)["roots"] : nullptr;
    if (!roots || !roots->is_array()) return;
    for (size_t r = 0; r < roots->size(); ++r) {
        const Json& object = (*roots)[r];
        if (!object.contains("components") || !object["components"].is_array()) continue;
        for (size_t c = 0; c < object["components"].size(); ++c) {
            const Json& component = object["components"][c];
            if (component.value("type", "") != "GameController") continue;
            const std::string at =
                "/roots/" + std::to_string(r) + "/components/" + std::to_string(c) + "/fields/levelCaptions";
            const Json* captions = Field(component, "levelCaptions");
            for (int n : levels) {
                // Levels count from 1 and captions from 0, so the caption of level 12 is at
                // "/levelCaptions/11".
                const size_t i = size_t(n - 1);
                // Without a usable captions array this is false for all levels, and each one gets
                // its own report.
                const bool has = captions && captions->is_array() && i < captions->size() &&
                                 (*captions)[i].is_string() && !(*captions)[i].get<std::string>().empty();
                if (!has)
                    out.push_back({file, at + "/" + std::to_string(i),
                                   "level " + std::to_string(n) + " has no caption"});
            }
            // The first GameController decides; later ones are not read.
            return;
        }
    }
}

}  // namespace

// Tries each number up to the total, so a gap in the files does not hide the levels after it. The
// result is in rising order.
std::vector<int> LevelCheck::ExistingLevels(const std::string& assetsRoot) {
    std::vector<int> levels;
    for (int n = 1; n <= LocalStorage::TotalLevel; ++n)
        if (std::error_code ec;
            fs::is_regular_file(fs::path(assetsRoot) / ("Levels/Level_" + std::to_string(n) + ".json"), ec))
            levels.push_back(n);
    return levels;
}

// Touches the disk only to look up the pictures and sounds the level names. A level that is not a
// JSON object gives an empty list.
std::vector<LevelCheck::Problem> LevelCheck::CheckLevel(const std::string& assetsRoot,
                                                        const std::string& file, const Json& level) {
    std::vector<Problem> problems;
    if (level.is_object()) Checker(assetsRoot, file, level, problems).Run();
    return problems;
}

// Problems come back in level order with the captions at the end, and are logged in that order
// once all are known. CheckLevel alone does not log them.
std::vector<LevelCheck::Problem> LevelCheck::CheckAll(const std::string& assetsRoot) {
    std::vector<Problem> problems;
    const std::vector<int> levels = ExistingLevels(assetsRoot);
    for (int n : levels) {
        const std::string file = "Levels/Level_" + std::to_string(n) + ".json";
        auto json = ReadJson(fs::path(assetsRoot) / file);
        if (!json) continue;  // the loader reports malformed JSON
        auto found = CheckLevel(assetsRoot, file, *json);
        problems.insert(problems.end(), found.begin(), found.end());
    }
    CheckCaptions(assetsRoot, levels, problems);
    for (const Problem& p : problems) Log::Errorf("{}: {}: {}", p.file, p.path, p.text);
    return problems;
}

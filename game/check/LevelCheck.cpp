/*
 * Checks level templates for mistakes a player would meet, and gathers them as Problem records
 * instead of stopping at the first. CheckAll finds the level files, parses each and hands it to
 * CheckLevel, which runs a Checker over the parsed JSON; the captions in the scene file are
 * checked last and the whole list is logged. A Checker resolves "@object#type" references through
 * its LevelIndex, so the JSON must stay alive and unmoved while it runs. Run fixes the order: the
 * Level component first, then its slots, then the items that can reach the bar, since the later
 * checks take those results.
 */
#include "game/check/LevelCheck.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "core/LocalStorage.h"
#include "game/check/CaptionCheck.h"
#include "game/check/LevelIndex.h"
#include "game/check/PictureBox.h"
#include "platform/content/Assets.h"
#include "platform/content/FileRead.h"
#include "platform/log/Log.h"
#include "platform/render/Sprite.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

using Found = LevelIndex::Found;
using Node = LevelIndex::Node;

// How far, in world units, a drawn edge may stand past a collider before it counts as missed (the
// solid pixels are found on a raster of a few hundred pixels). Arrow centres get no slack.
constexpr float kAimTolerance = 0.05f;

// A world point in design pixels (1080 x 1920, y down), as a player and the driver see it.
std::string DesignPoint(glm::vec2 world) {
    // One world unit is 100 design pixels, the origin is the screen's centre (540, 960), and y
    // flips: world (1, 2) prints as (640, 760).
    return fmt::format("({:.0f}, {:.0f})", 540.0f + world.x * 100.0f, 960.0f - world.y * 100.0f);
}

// The y flip swaps the ends, so box.max.y gives the smaller number. A box from (-1, -1) to (1, 2)
// prints as x 440 to 640, y 760 to 1060.
std::string DesignBox(const WorldBox& box) {
    return fmt::format("x {:.0f} to {:.0f}, y {:.0f} to {:.0f}", 540.0f + box.min.x * 100.0f,
                       540.0f + box.max.x * 100.0f, 960.0f - box.max.y * 100.0f, 960.0f - box.min.y * 100.0f);
}

// Smaller side of a collider, in world units.
float ColliderAcross(const Json& collider, glm::vec2 scale) {
    // A type that none of the branches below knows measures 0, which CheckSlot then reports as too
    // small.
    const std::string type = collider.value("type", "");
    if (type == "BoxCollider2D") {
        // A missing or short size counts as 1 x 1, and an entry that is not a number as 1.
        const Json* size = ComponentField(collider, "size");
        glm::vec2 s(1.0f);
        if (size && size->is_array() && size->size() >= 2)
            s = {LevelIndex::Number((*size)[0], 1.0f), LevelIndex::Number((*size)[1], 1.0f)};
        // Only the size needs abs here, because the index already stores scales as absolute
        // values. Size 2 x 1 at scale (1, 1.5) gives sides 2 and 1.5, so the result is 1.5.
        return std::min(std::abs(s.x) * scale.x, std::abs(s.y) * scale.y);
    }
    if (type == "CircleCollider2D") {
        // The result is the diameter, to compare with the sides of a box; a missing radius counts
        // as 0.5.
        const Json* r = ComponentField(collider, "radius");
        const float radius = r ? LevelIndex::Number(*r, 0.5f) : 0.5f;
        return 2.0f * radius * std::min(scale.x, scale.y);
    }
    if (type == "PolygonCollider2D") {
        const Json* points = ComponentField(collider, "points");
        // No points means no area to touch, so 0 makes the size check fail.
        if (!points || !points->is_array() || points->empty()) return 0.0f;
        // The start values are inverted so that the first valid point replaces both. If no entry
        // is a valid pair, hi stays below lo and the negative result still fails the size check.
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const Json& p : *points)
            if (p.is_array() && p.size() >= 2) {
                const glm::vec2 v(LevelIndex::Number(p[0], 0.0f), LevelIndex::Number(p[1], 0.0f));
                lo = glm::min(lo, v);
                hi = glm::max(hi, v);
            }
        // A polygon is measured by its bounding box before rotation, not by its narrowest part.
        return std::min((hi.x - lo.x) * scale.x, (hi.y - lo.y) * scale.y);
    }
    return 0.0f;
}

// Matches by folder prefix or by file ending. An ending needs something in front of it, so the
// bare string ".png" does not count as a path.
bool IsAssetPath(const std::string& s) {
    auto ends = [&s](const char* e) {
        const size_t n = std::char_traits<char>::length(e);
        return s.size() > n && s.compare(s.size() - n, n, e) == 0;
    };
    return s.rfind("Sprites/", 0) == 0 || s.rfind("Sounds/", 0) == 0 || ends(".svg") || ends(".png") ||
           ends(".wav") || ends(".ogg");
}

// Every string under a component's fields that names a picture or a sound file.
void AssetPaths(const Json& value, const std::string& path,
                std::vector<std::pair<std::string, std::string>>& out) {
    // Strings starting with '@' are references to objects in the template, not files, so they are
    // passed over even when they end like one. The path grows with each array index or key, so a
    // problem can name the exact value.
    if (value.is_string()) {
        const std::string s = value.get<std::string>();
        if (!s.empty() && s[0] != '@' && IsAssetPath(s)) out.emplace_back(path, s);
    } else if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i) AssetPaths(value[i], path + "/" + std::to_string(i), out);
    } else if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) AssetPaths(*it, path + "/" + it.key(), out);
    }
}

// Runs the checks for a single level template. The Found values passed between its methods point
// into the level's JSON and into index_, so they mean nothing once either is gone, and two of them
// name the same component exactly when their component pointers are equal.
class Checker {
  public:
    Checker(const std::string& root, const std::string& file, const Json& level,
            std::vector<LevelCheck::Problem>& out)
        : root_(root), file_(file), index_(level), out_(out) {}

    void Run() {
        // The other checks hang on the Level component's fields, so without one FindLevel's own
        // report is the only problem given.
        const Found level = FindLevel();
        if (!level) return;
        const std::string fields = level.path + "/fields";
        std::vector<Found> slots;
        ForEachRef(level, "slots", [&](const Json& ref, const std::string& at) {
            // A null or empty entry is an unfilled place in the list and is passed over silently;
            // an entry that names something must resolve to a slot.
            if (ref.is_null() || (ref.is_string() && ref.get<std::string>().empty())) return;
            Found slot = index_.Resolve(ref);
            if (!slot || slot.component->value("type", "") != "ItemInGameSlot") {
                Fail(at, "is not a slot of this level");
                return;
            }
            slots.push_back(slot);
        });
        // The special slot is optional. A bad reference is reported and then cleared, so the later
        // checks treat the level as having none.
        Found special;
        if (const Json* ref = ComponentField(*level.component, "specialSlot")) {
            special = index_.Resolve(*ref);
            if (!special || special.component->value("type", "") != "ItemInGameSlot") {
                Fail(fields + "/specialSlot", "is not a slot of this level");
                special = {};
            }
        }
        // The special slot is kept apart from the others because CheckAim must not weigh it
        // against them, while the slot and hint checks take both kinds together.
        std::vector<Found> allSlots = slots;
        if (special) allSlots.push_back(special);

        // Has to run before CheckSlot and CheckBarItems, which look items up in this set. It also
        // reports bad entries in itemsShowInUI and bad swapTo links on the way.
        const std::set<const Json*> reachable = ReachableItems(level, special);
        for (const Found& slot : allSlots) CheckSlot(slot, reachable);
        CheckAim(slots, special);
        CheckHints(level, allSlots);
        CheckBarItems(reachable);
        CheckAssets();
    }

  private:
    void Fail(const std::string& path, const std::string& text) {
        // An empty path stands for the whole file and is shown as "/".
        out_.push_back({file_, path.empty() ? "/" : path, text});
    }

    // Collects the Level components on all indexed objects, reports a file with none, and
    // otherwise returns one even when there are several, so the remaining checks can still run.
    Found FindLevel() {
        std::vector<Found> levels;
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
        // Depth is the number of slashes: "/components/0" has 2 and "/children/0/components/0" has
        // 4, so a Level on the root wins. Equal depths fall back to comparing the paths, which
        // keeps the choice the same whatever order Objects() gives.
        std::sort(levels.begin(), levels.end(), [&](const Found& a, const Found& b) {
            return depth(a) != depth(b) ? depth(a) < depth(b) : a.path < b.path;
        });
        for (size_t i = 1; i < levels.size(); ++i) Fail(levels[i].path, "is a second Level component");
        return levels.front();
    }

    // Calls f with each entry of a list field and the JSON path of that entry, such as
    // "/components/0/fields/slots/2". A field that is absent or not an array counts as an empty
    // list and is not reported. Entries are passed unresolved, so f decides what a bad one means.
    template <typename F>
    void ForEachRef(const Found& on, const char* field, F&& f) {
        const Json* list = ComponentField(*on.component, field);
        if (!list || !list->is_array()) return;
        for (size_t i = 0; i < list->size(); ++i)
            f((*list)[i], on.path + "/fields/" + field + "/" + std::to_string(i));
    }

    // An empty Found is not an item, so callers can pass the result of Resolve straight in.
    bool IsItem(const Found& f) const { return f && f.component->value("type", "") == "ItemInGame"; }

    // The bar's items, what they turn into, and the special slot's item.
    std::set<const Json*> ReachableItems(const Found& level, const Found& special) {
        // Work list for a walk along the swapTo links, seeded with the bar's items and the special
        // slot's target.
        std::vector<Found> todo;
        ForEachRef(level, "itemsShowInUI", [&](const Json& ref, const std::string& at) {
            Found item = index_.Resolve(ref);
            if (!IsItem(item)) {
                Fail(at, "is not an item of this level");
                return;
            }
            todo.push_back(item);
        });
        // A bad target is not reported here because CheckSlot reports it for the special slot as
        // well.
        if (special)
            if (const Json* target = ComponentField(*special.component, "targetItem")) {
                Found item = index_.Resolve(*target);
                if (IsItem(item)) todo.push_back(item);
            }
        std::set<const Json*> seen;
        while (!todo.empty()) {
            Found item = todo.back();
            todo.pop_back();
            // Items already seen are dropped, which ends the walk when items swap in a circle:
            // with A to B and B to A, the second A fails to insert and nothing more is pushed. It
            // also keeps a shared swapTo target from being followed twice.
            if (!seen.insert(item.component).second) continue;
            // An absent or null swapTo ends the chain; any other value must name an item.
            if (const Json* next = ComponentField(*item.component, "swapTo")) {
                Found to = index_.Resolve(*next);
                if (IsItem(to))
                    todo.push_back(to);
                else
                    Fail(item.path + "/fields/swapTo", "is not an item of this level");
            }
        }
        return seen;
    }

    void CheckSlot(const Found& slot, const std::set<const Json*>& reachable) {
        const std::string fields = slot.path + "/fields";
        // The collider may sit on a direct child, so its size is taken with the scale of the
        // object that holds it, not the slot's.
        const auto collider = index_.ColliderOn(*slot.node);
        if (!collider) {
            Fail(slot.node->path, "slot has no 2D collider on itself or a direct child");
        } else {
            // The small addition in the comparison absorbs float rounding, so a collider meant to
            // be exactly 1.6 across does not fail. One of 1.5 does.
            const float across = ColliderAcross(*collider->component, collider->scale);
            if (across + 1e-4f < LevelCheck::kMinSlotAcross)
                Fail(slot.node->path,
                     fmt::format("slot is {:.2f} world units across; at least {:.1f} are needed", across,
                                 LevelCheck::kMinSlotAcross));
        }
        // A missing target becomes an empty Found and is reported as not being an item. The
        // reachability test comes second, since it needs a real component to look up.
        const Json* target = ComponentField(*slot.component, "targetItem");
        const Found item = target ? index_.Resolve(*target) : Found{};
        if (!IsItem(item))
            Fail(fields + "/targetItem", "the slot's target is not an item of this level");
        else if (!reachable.count(item.component))
            Fail(fields + "/targetItem", "the slot's target never reaches the item bar");
        const Json* poses = ComponentField(*slot.component, "poseHandles");
        // Poses are optional, so a slot without the list has nothing further to check.
        if (!poses || !poses->is_array()) return;
        for (size_t i = 0; i < poses->size(); ++i) {
            const Json& pose = (*poses)[i];
            const std::string at = fields + "/poseHandles/" + std::to_string(i) + "/item";
            // The order of the tests matters: reading a missing key from a const JSON object is
            // undefined, so the entry must first be known to be an object that has "item".
            if (!pose.is_object() || !pose.contains("item") || !IsItem(index_.Resolve(pose["item"])))
                Fail(at, "the pose is not for an item of this level");
        }
    }

    static std::string SlotName(const Found& slot) { return slot.node->object->value("name", ""); }

    // Where the player aims: a drop on a slot's arrow or on what the slot shows for its target lands in
    // that slot, and a drop on one slot's arrow does not land in another. The special slot is never
    // open beside the others, so only the slots of `slots` are weighed against each other.
    void CheckAim(const std::vector<Found>& slots, const Found& special) {
        // The special slot joins the list for the tests against its own collider, but stays out of
        // the comparison between slots below.
        std::vector<Found> all = slots;
        if (special) all.push_back(special);
        for (const Found& slot : all) {
            const auto collider = index_.ColliderOn(*slot.node);
            if (!collider) continue;  // reported above
            const std::string name = SlotName(slot);
            // A slot whose arrow is missing or does not resolve skips the arrow tests, but its
            // target's pictures are still checked.
            if (const auto arrow = ArrowOf(slot)) {
                if (!collider->Contains(*arrow, 0.0f))
                    Fail(slot.node->path,
                         fmt::format("the arrow of slot \"{}\" is centred at {} in design pixels, "
                                     "outside the slot's collider",
                                     name, DesignPoint(*arrow)));
                // False for the special slot, whose arrow is then not compared with the other
                // colliders. The test goes by component, so it also holds if the special slot is
                // listed in `slots` as well.
                const bool regular = !special || slot.component != special.component;
                for (const Found& other : slots) {
                    if (!regular || other.component == slot.component) continue;
                    // Another slot without a collider cannot catch the drop, and CheckSlot has
                    // already reported it.
                    const auto theirs = index_.ColliderOn(*other.node);
                    if (theirs && theirs->Contains(*arrow, 0.0f))
                        Fail(slot.node->path,
                             fmt::format("the arrow of slot \"{}\" at {} lies in the collider of slot \"{}\" "
                                         "too: a drop there may land in the wrong slot",
                                         name, DesignPoint(*arrow), SlotName(other)));
                }
            }
            // The slack of 0.05 world units is 5 design pixels. Each picture is tested by itself,
            // so a slot can get several problems, one for each picture its collider misses.
            for (const auto& [sprite, box] : TargetPictures(slot))
                if (!collider->Covers(box, kAimTolerance))
                    Fail(slot.node->path,
                         fmt::format("the collider of slot \"{}\" misses part of {}, which its target shows "
                                     "there ({} in design pixels)",
                                     name, sprite, DesignBox(box)));
        }
    }

    // The arrow field names a whole object, hence ResolveObject, which refuses references with a
    // "#type" part. The third column of the world matrix is the translation, so the result is the
    // object's world position.
    std::optional<glm::vec2> ArrowOf(const Found& slot) const {
        const Json* ref = ComponentField(*slot.component, "arrow");
        const Node* arrow = ref ? index_.ResolveObject(*ref) : nullptr;
        if (!arrow) return std::nullopt;
        return glm::vec2(arrow->world[2]);
    }

    // What the slot shows once its target sits in it, picture by picture: the target's pose, or, when the
    // pose draws the item's own picture among others, just that (the pose may redraw the whole
    // character around it); with no pose picture, the item drawn by the slot's icon.
    std::vector<std::pair<std::string, WorldBox>> TargetPictures(const Found& slot) const {
        std::vector<std::pair<std::string, WorldBox>> out;
        const Json* targetRef = ComponentField(*slot.component, "targetItem");
        const Found target = targetRef ? index_.Resolve(*targetRef) : Found{};
        // Without a valid target nothing can be shown, and CheckSlot has already reported it.
        if (!IsItem(target)) return out;
        const Json* sprRef = ComponentField(*target.component, "itemSpr");
        const Found itemRenderer = sprRef ? index_.Resolve(*sprRef) : Found{};
        // Stays empty when the item has no renderer. That rules out both the match against the
        // pose's pictures and the icon fallback further down.
        const std::string itemSprite = itemRenderer ? PictureBox::SpriteOf(*itemRenderer.component) : "";
        const Node* pose = nullptr;
        if (const Json* poses = ComponentField(*slot.component, "poseHandles"); poses && poses->is_array())
            for (const Json& h : *poses)
                if (h.is_object() && h.contains("item") &&
                    index_.Resolve(h["item"]).component == target.component) {
                    // The first handle for the target decides, even if its pose does not resolve;
                    // in that case pose stays null and the icon is used.
                    pose = h.contains("pose") ? index_.ResolveObject(h["pose"]) : nullptr;
                    break;
                }
        if (pose) {
            // `all` takes each picture of the pose that has a solid box, `own` only those drawing
            // the item's own sprite. If a pose redraws a character holding the item, only the item
            // has to lie within the collider.
            std::vector<std::pair<std::string, WorldBox>> all, own;
            index_.ForEachShown(*pose, [&](const Node& node) {
                const Found renderer = LevelIndex::ComponentOn(node, "SpriteRenderer");
                if (!renderer) return;
                const std::string sprite = PictureBox::SpriteOf(*renderer.component);
                const auto box = PictureBox::Solid(*renderer.component, node.world);
                // A picture that yields no box gives nothing to aim at and is left out of both
                // lists.
                if (!box) return;
                all.emplace_back(sprite, *box);
                if (!itemSprite.empty() && sprite == itemSprite) own.emplace_back(sprite, *box);
            });
            // When no picture of the pose gave a box, control falls through to the icon.
            if (!all.empty()) return own.empty() ? all : own;
        }
        const Json* iconRef = ComponentField(*slot.component, "icon");
        const Found icon = iconRef ? index_.Resolve(*iconRef) : Found{};
        // The icon's renderer and position are used, but with the item's sprite passed in.
        if (icon && !itemSprite.empty())
            if (const auto box = PictureBox::Solid(*icon.component, icon.node->world, itemSprite))
                out.emplace_back(itemSprite, *box);
        return out;
    }

    // `slots` includes the special slot, so a hint step may point at it too.
    void CheckHints(const Found& level, const std::vector<Found>& slots) {
        ForEachRef(level, "hints", [&](const Json& ref, const std::string& at) {
            Found hint = index_.Resolve(ref);
            if (!hint || hint.component->value("type", "") != "Hint") {
                Fail(at, "is not a hint step of this level");
                return;
            }
            const Json* target = ComponentField(*hint.component, "targetSlot");
            const Found slot = target ? index_.Resolve(*target) : Found{};
            // Compared by component pointer, so a slot that exists in the template but is not one
            // of the Level's slots is refused.
            const bool ofLevel = std::any_of(slots.begin(), slots.end(),
                                             [&](const Found& s) { return s.component == slot.component; });
            if (!slot || !ofLevel)
                Fail(hint.path + "/fields/targetSlot", "the hint step is not on a slot of this level");
        });
    }

    // Walks the indexed objects rather than the set, because a problem needs the item's path and
    // the set holds only component pointers. Items that never reach the bar are passed over, as
    // their size there does not matter.
    void CheckBarItems(const std::set<const Json*>& items) {
        for (const auto& [name, node] : index_.Objects()) {
            const Found item = LevelIndex::ComponentOn(node, "ItemInGame");
            if (!item || !items.count(item.component)) continue;
            const Json* spr = ComponentField(*item.component, "itemSpr");
            const Found renderer = spr ? index_.Resolve(*spr) : Found{};
            // Both a missing renderer and a sprite field that is not a string end in the same
            // report, placed on the item's itemSpr.
            const Json* sprite = renderer ? ComponentField(*renderer.component, "sprite") : nullptr;
            if (!sprite || !sprite->is_string()) {
                Fail(item.path + "/fields/itemSpr", "the item has no picture for the bar");
                continue;
            }
            auto picture = Assets::Load<Sprite>(sprite->get<std::string>());
            if (!picture) continue;  // reported as a missing picture
            // At 100 pixels to a world unit, a picture of 90 x 130 pixels is 0.9 x 1.3, and its
            // larger side, 1.3, passes the minimum of 1.2. One of 100 x 110 gives 1.1 and fails.
            // The object's own scale in the level plays no part.
            const glm::vec2 size = picture->PixelSize() / 100.0f;
            const float across = std::max(size.x, size.y);
            if (across + 1e-4f < LevelCheck::kMinBarItem)
                Fail(renderer.path + "/fields/sprite",
                     fmt::format(
                         "the item is {:.2f} world units across in the bar; at least {:.1f} are needed",
                         across, LevelCheck::kMinBarItem));
        }
    }

    // Looks at the components of all indexed objects, whether or not the level's slots and items
    // refer to them.
    void CheckAssets() {
        for (const auto& [name, node] : index_.Objects()) {
            if (!node.object->contains("components") || !(*node.object)["components"].is_array()) continue;
            const Json& list = (*node.object)["components"];
            for (size_t i = 0; i < list.size(); ++i) {
                if (!list[i].contains("fields")) continue;
                std::vector<std::pair<std::string, std::string>> paths;
                AssetPaths(list[i]["fields"], node.path + "/components/" + std::to_string(i) + "/fields",
                           paths);
                // Asset paths are relative to the assets root. The error_code form of the test
                // does not throw, so a path the system cannot look up is reported like a missing
                // file.
                for (const auto& [at, asset] : paths)
                    if (std::error_code ec; !fs::is_regular_file(fs::path(root_) / asset, ec))
                        Fail(at, "names " + asset + ", which is not there");
            }
        }
    }

    std::string root_;
    std::string file_;
    // Holds pointers into the JSON given to the constructor, not a copy of it.
    LevelIndex index_;
    // The caller's list, which problems are appended to; it must outlive the Checker.
    std::vector<LevelCheck::Problem>& out_;
};

// The template loader reports what is wrong with a file this cannot read.
std::optional<Json> ReadJson(const fs::path& file) {
    Json j;
    std::string error;
    // Any failure, including a file beyond the size limit, gives nullopt, and the error text is
    // dropped.
    if (!FileRead::ReadJson(file.string(), FileRead::kTemplateBytes, j, error)) return std::nullopt;
    return j;
}

}  // namespace

std::vector<int> LevelCheck::ExistingLevels(const std::string& assetsRoot) {
    std::vector<int> levels;
    // Gaps are allowed: with only levels 1 and 3 present, the result is 1, 3. Numbers beyond
    // TotalLevel are not looked for.
    for (int n = 1; n <= LocalStorage::TotalLevel; ++n)
        if (std::error_code ec;
            fs::is_regular_file(fs::path(assetsRoot) / ("Levels/Level_" + std::to_string(n) + ".json"), ec))
            levels.push_back(n);
    return levels;
}

std::vector<LevelCheck::Problem> LevelCheck::CheckLevel(const std::string& assetsRoot,
                                                        const std::string& file, const Json& level) {
    std::vector<Problem> problems;
    // A root that is not an object gives an empty list, because the index needs an object to start
    // from. Nothing is logged here; only CheckAll does that.
    if (level.is_object()) Checker(assetsRoot, file, level, problems).Run();
    return problems;
}

std::vector<LevelCheck::Problem> LevelCheck::CheckAll(const std::string& assetsRoot) {
    std::vector<Problem> problems;
    // Goes by which files exist, not by whether they parse, so a level with malformed JSON still
    // has its caption checked below.
    const std::vector<int> levels = ExistingLevels(assetsRoot);
    for (int n : levels) {
        const std::string file = "Levels/Level_" + std::to_string(n) + ".json";
        auto json = ReadJson(fs::path(assetsRoot) / file);
        if (!json) continue;  // the loader reports malformed JSON
        auto found = CheckLevel(assetsRoot, file, *json);
        problems.insert(problems.end(), found.begin(), found.end());
    }
    // The caption check needs the full list of levels to compare them with each other, so it runs
    // once, after the loop. A scene file that cannot be read skips it.
    if (auto scene = ReadJson(fs::path(assetsRoot) / CaptionCheck::kSceneFile))
        CaptionCheck::Check(*scene, levels, problems);
    // Logged in one pass at the end, so the caption problems are included.
    for (const Problem& p : problems) Log::Errorf("{}: {}: {}", p.file, p.path, p.text);
    return problems;
}

/*
 * Turns parsed JSON into a SkeletonData in one pass of a Reader, which holds the object being
 * filled and the current JSON path. Names are resolved to list indices as they are met, so a
 * section can refer only to what has been read before it; this fixes the order in ReadAll. The
 * small value readers log their own errors and return false, and the caller decides whether that
 * costs one field, one key or the whole element.
 */
#include "platform/skeleton/SkeletonJson.h"

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <numeric>
#include <string_view>

#include "platform/content/FieldTraits.h"
#include "platform/content/JsonNumber.h"
#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "platform/skeleton/SkeletonData.h"

class SkeletonJson::Reader {
  public:
    // Keeps a reference to `data` and fills it in place, so the object must outlive the reader.
    Reader(const std::string& file, SkeletonData& data) : file_(file), data_(data) {}

    // The path is empty at the root and shown as "/"; deeper down it reads like /slots/3/color,
    // made by the At objects alive at that moment.
    void Error(const std::string& message) {
        Log::Errorf("Skeleton {}: {}: {}", file_, where_.empty() ? "/" : where_, message);
    }

    // Appends a JSON path segment while it lives.
    class At {
      public:
        // Notes the length before appending so that the destructor can cut back to it. This relies
        // on At objects ending in reverse order of creation, as scoped locals do: "/bones" has
        // length 6, adding "/2" makes it 8, and leaving the scope returns it to 6.
        At(Reader& r, const std::string& segment) : r_(r), size_(r.where_.size()) {
            r_.where_ += "/" + segment;
        }
        At(Reader& r, size_t index) : At(r, std::to_string(index)) {}
        ~At() { r_.where_.resize(size_); }

      private:
        Reader& r_;
        size_t size_;
    };

    // Tells a value of the wrong kind from a number that does not fit a float. Keys drops the
    // whole key on false; the optional fields ignore the result and their element is still added.
    bool Number(const Json& j, float& out) {
        if (!j.is_number()) {
            Error("expected a number");
            return false;
        }
        if (!JsonNumber::Get(j, out)) {
            Error("out of range: expected " + JsonNumber::Expected<float>());
            return false;
        }
        return true;
    }

    // [x, y]; a single number gives both (scales).
    bool Vec2(const Json& j, glm::vec2& out) {
        // The shorthand holds wherever Vec2 is used, not just for scales: a position of 5 reads as
        // (5, 5).
        if (float k = 0.0f; j.is_number()) {
            if (!Number(j, k)) return false;
            out = glm::vec2(k);
            return true;
        }
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
            Error("expected [x, y]");
            return false;
        }
        // Both halves go into a local first, so `out` keeps its old value when y fails after x was
        // read.
        glm::vec2 v;
        if (!Number(j[0], v.x) || !Number(j[1], v.y)) return false;
        out = v;
        return true;
    }

    // "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
    bool Color(const Json& j, glm::vec4& out) {
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            // Alpha starts at 255, which makes the six-digit form opaque.
            unsigned v[4] = {0, 0, 0, 255};
            bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
            // Two hex digits per channel: length 7 gives (7 - 1) / 2 = 3 channels and length 9
            // gives 4, so "#FF8000" becomes about (1, 0.5, 0, 1). `ok` must be tested first,
            // because size() - 1 wraps around for an empty string.
            for (size_t i = 0; ok && i < (s.size() - 1) / 2; ++i) {
                char* end = nullptr;
                const std::string part = s.substr(1 + 2 * i, 2);
                v[i] = unsigned(std::strtoul(part.c_str(), &end, 16));
                ok = end && *end == '\0';
            }
            if (ok) {
                out = glm::vec4(v[0], v[1], v[2], v[3]) / 255.0f;
                return true;
            }
        } else if (j.is_array() && (j.size() == 3 || j.size() == 4) &&
                   std::all_of(j.begin(), j.end(), [](const Json& e) { return e.is_number(); })) {
            // The fourth channel stays 1 when the array has only three.
            glm::vec4 v(1.0f);
            for (size_t i = 0; i < j.size(); ++i)
                if (!JsonNumber::Get(j[i], v[int(i)], 0.0f, 1.0f)) {
                    // Leaving right after this message keeps the general one below from being
                    // logged for the same value.
                    Error("out of range: expected " + JsonNumber::Expected(0.0f, 1.0f) + " in each channel");
                    return false;
                }
            out = v;
            return true;
        }
        Error("expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
        return false;
    }

    // An empty string is refused like a value of the wrong kind, and `out` is left alone on
    // failure.
    bool Name(const Json& j, std::string& out) {
        if (!j.is_string() || j.get<std::string>().empty()) {
            Error("expected a name");
            return false;
        }
        out = j.get<std::string>();
        return true;
    }

    // An attachment name, or null for none.
    bool AttachmentRef(const Json& j, int& out) {
        // null is a valid value and succeeds with -1. An unknown name also leaves a negative index
        // in `out` but returns false, so code that collects results has to test the return value,
        // as Keys and ReadSkins do.
        if (j.is_null()) {
            out = -1;
            return true;
        }
        std::string name;
        if (!Name(j, name)) return false;
        out = data_.AttachmentIndex(name);
        if (out < 0) Error("no attachment named '" + name + "'");
        return out >= 0;
    }

    // Reads one track, with `readValue` parsing the value for the track's type. A bad key is
    // logged and skipped and the rest of the track is still read, so `out` may end up shorter than
    // the array.
    template <typename V, typename ReadValue>
    void Keys(const Json& j, std::vector<Keyframe<V>>& out, ReadValue readValue) {
        if (!j.is_array()) {
            Error("expected an array of keys");
            return;
        }
        for (size_t i = 0; i < j.size(); ++i) {
            At at(*this, i);
            const Json& k = j[i];
            const Json* time = nullptr;
            const Json* value = nullptr;
            if (k.is_array() && k.size() == 2) {
                time = &k[0];
                value = &k[1];
            } else if (k.is_object() && k.contains("time") && k.contains("value")) {
                time = &k["time"];
                value = &k["value"];
            } else {
                Error("expected a key [time, value] or { \"time\", \"value\" }");
                continue;
            }
            Keyframe<V> key;
            if (!Number(*time, key.time)) continue;
            if (!readValue(*value, key.value)) continue;
            // Compared with the last key kept, which leaves the track sorted by time. With times
            // 0, 2, 1, 3 the key at 1 is dropped and the one at 3 still fits. Equal times are
            // allowed and stay in file order.
            if (!out.empty() && key.time < out.back().time) {
                Error("keys out of time order");
                continue;
            }
            out.push_back(key);
        }
    }

    // The tracks that slots and bones share. ReadAnimation sends bone tracks straight here, and
    // slot tracks once color, alpha and attachment are ruled out, so a misspelt track name of
    // either kind is reported here.
    void Transform(const std::string& prop, const Json& j, TransformKeys& keys) {
        At at(*this, prop);
        if (prop == "position")
            Keys(j, keys.position, [this](const Json& v, glm::vec2& o) { return Vec2(v, o); });
        else if (prop == "rotation")
            Keys(j, keys.rotation, [this](const Json& v, float& o) { return Number(v, o); });
        else if (prop == "scale")
            Keys(j, keys.scale, [this](const Json& v, glm::vec2& o) { return Vec2(v, o); });
        else
            Error("unknown key track");
    }

    // Reads `obj[key]` with `read` when it is there, with the key in the error path.
    template <typename F>
    void IfField(const Json& obj, const char* key, F read) {
        // The const operator[] of the JSON library needs an existing key, so presence is tested
        // first. An absent field is no error and keeps its default.
        if (!obj.contains(key)) return;
        At at(*this, key);
        read(obj[key]);
    }

    // Reports the fields of `obj` that are not in `known`.
    void Known(const Json& obj, std::initializer_list<std::string_view> known) {
        // Only reports: the element is read as usual afterwards. The path segment is added just
        // for the unknown key, so the error line names it.
        for (auto it = obj.begin(); it != obj.end(); ++it)
            if (std::find(known.begin(), known.end(), it.key()) == known.end()) {
                At at(*this, it.key());
                Error("unknown field");
            }
    }

    void ReadAll(const Json& root);

  private:
    void ReadBones(const Json& j);
    void ReadAttachments(const Json& j);
    void ReadSlots(const Json& j);
    void ReadSkins(const Json& j);
    void ReadAnimations(const Json& j);
    void ReadAnimation(const std::string& name, const Json& j);

    std::string file_;
    // Changed only by At, which restores it on leaving a scope, early `continue` and `return`
    // included.
    std::string where_;
    SkeletonData& data_;
};

void SkeletonJson::Reader::ReadAll(const Json& root) {
    // A root of the wrong kind leaves the data as constructed; Read still returns that object, not
    // null.
    if (!root.is_object()) {
        Error("expected an object");
        return;
    }
    Known(root, {"pixelsPerUnit", "bones", "attachments", "slots", "skins", "animations"});
    if (root.contains("pixelsPerUnit")) {
        At at(*this, "pixelsPerUnit");
        float ppu = 0.0f;
        if (Number(root["pixelsPerUnit"], ppu)) {
            // Zero is refused along with negative values, and the default then stays.
            if (ppu > 0.0f)
                data_.pixelsPerUnit = ppu;
            else
                Error("must be positive");
        }
    }
    // Attachments before slots and skins, which name them.
    if (root.contains("bones")) ReadBones(root["bones"]);
    if (root.contains("attachments")) ReadAttachments(root["attachments"]);
    if (root.contains("slots")) ReadSlots(root["slots"]);
    if (root.contains("skins")) ReadSkins(root["skins"]);
    if (root.contains("animations")) ReadAnimations(root["animations"]);
}

// Bones are accepted one at a time, and each can refer only to those already in the list. Error
// paths count the items in the file, which can differ from bone indices once an item has been
// skipped.
void SkeletonJson::Reader::ReadBones(const Json& j) {
    At at(*this, "bones");
    if (!j.is_array()) {
        Error("expected an array");
        return;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        At item(*this, i);
        const Json& b = j[i];
        BoneData bone;
        if (!b.is_object() || !b.contains("name")) {
            Error("expected a bone with a name");
            continue;
        }
        Known(b, {"name", "parent", "position", "rotation", "scale"});
        if (!Name(b["name"], bone.name)) continue;
        // The first bone of a name wins; the second is dropped, so a name leads to one index.
        if (data_.FindBone(bone.name)) {
            Error("a second bone named '" + bone.name + "'");
            continue;
        }
        if (b.contains("parent")) {
            At f(*this, "parent");
            std::string parent;
            // Parents come first, so world transforms are computed in list order.
            if (Name(b["parent"], parent)) {
                // The bone itself is not in the list yet, so it cannot be its own parent, and no
                // cycle can form. When the lookup fails the bone is kept with its default parent,
                // so later bones that name it still resolve.
                const BoneData* p = data_.FindBone(parent);
                if (p)
                    bone.parent = p->index;
                else
                    Error("no earlier bone named '" + parent + "'");
            }
        }
        IfField(b, "position", [&](const Json& v) { Vec2(v, bone.position); });
        IfField(b, "rotation", [&](const Json& v) { Number(v, bone.rotation); });
        IfField(b, "scale", [&](const Json& v) { Vec2(v, bone.scale); });
        // Taken just before the append, so index and list position agree. If the second of three
        // items has no name, the third gets index 1.
        bone.index = int(data_.bones_.size());
        data_.bones_.push_back(std::move(bone));
    }
}

void SkeletonJson::Reader::ReadAttachments(const Json& j) {
    At at(*this, "attachments");
    if (!j.is_object()) {
        Error("expected an object of attachments by name");
        return;
    }
    // Names are the keys of a JSON object and so already unique, which is why there is no test for
    // duplicates as with bones and slots.
    for (auto it = j.begin(); it != j.end(); ++it) {
        At item(*this, it.key());
        const Json& a = it.value();
        if (!a.is_object() || !a.contains("sprite")) {
            Error("expected an attachment with a sprite");
            continue;
        }
        Known(a, {"sprite", "offset", "rotation", "scale", "size", "color"});
        AttachmentData att;
        att.name = it.key();
        {
            // The enclosing block ends this path segment before the optional fields add theirs;
            // otherwise a bad offset would be reported under sprite/offset.
            At f(*this, "sprite");
            if (!Name(a["sprite"], att.spritePath)) continue;
            // Must come before Sprite::Load, so that a refused path never reaches it. The
            // attachment is dropped, and slots or skins that name it then report an unknown
            // attachment.
            if (!content_detail::IsInsideAssets(att.spritePath)) {
                Error("sprite path \"" + att.spritePath + "\" leaves the assets folder");
                continue;
            }
        }
        IfField(a, "offset", [&](const Json& v) { Vec2(v, att.offset); });
        IfField(a, "rotation", [&](const Json& v) { Number(v, att.rotation); });
        IfField(a, "scale", [&](const Json& v) { Vec2(v, att.scale); });
        IfField(a, "size", [&](const Json& v) { Vec2(v, att.size); });
        IfField(a, "color", [&](const Json& v) { Color(v, att.color); });
        // A missing picture logs once (the sprite says why) and draws nothing; the rig still loads.
        att.sprite = Sprite::Load(att.spritePath);
        data_.attachments_.push_back(std::move(att));
    }
}

void SkeletonJson::Reader::ReadSlots(const Json& j) {
    At at(*this, "slots");
    if (!j.is_array()) {
        Error("expected an array");
        return;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        At item(*this, i);
        const Json& s = j[i];
        if (!s.is_object() || !s.contains("name")) {
            Error("expected a slot with a name");
            continue;
        }
        Known(s, {"name", "bone", "attachment", "color", "drawOrder", "position", "rotation", "scale"});
        SlotData slot;
        if (!Name(s["name"], slot.name)) continue;
        if (data_.FindSlot(slot.name)) {
            Error("a second slot named '" + slot.name + "'");
            continue;
        }
        // A missing or unknown bone does not drop the slot; it keeps the default from SlotData.
        if (s.contains("bone")) {
            At f(*this, "bone");
            std::string bone;
            if (Name(s["bone"], bone)) {
                if (const BoneData* b = data_.FindBone(bone))
                    slot.bone = b->index;
                else
                    Error("no bone named '" + bone + "'");
            }
        }
        IfField(s, "attachment", [&](const Json& v) { AttachmentRef(v, slot.attachment); });
        IfField(s, "color", [&](const Json& v) { Color(v, slot.color); });
        slot.index = int(data_.slots_.size());
        // By default the sort key is the list position, so a rig without drawOrder fields keeps
        // its list order. Explicit values share that scale: in three slots where the first sets 2,
        // the keys are 2, 1, 2 and the order becomes slots 1, 0, 2.
        slot.drawOrder = slot.index;
        if (s.contains("drawOrder")) {
            At f(*this, "drawOrder");
            // A value written as 2.0 is a floating-point number to the JSON library and is refused
            // here.
            if (!s["drawOrder"].is_number_integer())
                Error("expected an integer");
            else if (!JsonNumber::Get(s["drawOrder"], slot.drawOrder))
                Error("out of range: expected " + JsonNumber::Expected<int>());
        }
        IfField(s, "position", [&](const Json& v) { Vec2(v, slot.position); });
        IfField(s, "rotation", [&](const Json& v) { Number(v, slot.rotation); });
        IfField(s, "scale", [&](const Json& v) { Vec2(v, slot.scale); });
        data_.slots_.push_back(std::move(slot));
    }
    // Sorts a list of slot indices and leaves slots_ in place, since skins and timelines refer to
    // slots by position. The sort has to be stable so that slots with equal drawOrder keep their
    // list order.
    data_.drawOrder_.resize(data_.slots_.size());
    std::iota(data_.drawOrder_.begin(), data_.drawOrder_.end(), 0);
    std::stable_sort(data_.drawOrder_.begin(), data_.drawOrder_.end(), [this](int a, int b) {
        return data_.slots_[size_t(a)].drawOrder < data_.slots_[size_t(b)].drawOrder;
    });
}

void SkeletonJson::Reader::ReadSkins(const Json& j) {
    At at(*this, "skins");
    if (!j.is_object()) {
        Error("expected an object of skins by name");
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        At item(*this, it.key());
        if (!it.value().is_object()) {
            Error("expected an object mapping slots to attachments");
            continue;
        }
        SkinData skin;
        skin.name = it.key();
        // Each entry becomes a pair of slot index and attachment index. An entry that fails is
        // left out, and the skin is still added under its name, even with no entries.
        for (auto e = it.value().begin(); e != it.value().end(); ++e) {
            At entry(*this, e.key());
            const SlotData* slot = data_.FindSlot(e.key());
            if (!slot) {
                Error("no slot named '" + e.key() + "'");
                continue;
            }
            int attachment = -1;
            // A null attachment is stored as -1, which keeps a slot set to nothing distinct from a
            // slot the skin does not mention.
            if (AttachmentRef(e.value(), attachment)) skin.entries.emplace_back(slot->index, attachment);
        }
        data_.skins_.push_back(std::move(skin));
    }
}

void SkeletonJson::Reader::ReadAnimations(const Json& j) {
    At at(*this, "animations");
    if (!j.is_object()) {
        Error("expected an object of animations by name");
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        At item(*this, it.key());
        ReadAnimation(it.key(), it.value());
    }
}

// Collects everything in a local Animation and appends it at the end. Only a value that is not an
// object keeps the animation out; bad slots, bones or tracks just go missing from it.
void SkeletonJson::Reader::ReadAnimation(const std::string& name, const Json& j) {
    if (!j.is_object()) {
        Error("expected an object");
        return;
    }
    Known(j, {"duration", "slots", "bones"});
    Animation anim;
    anim.name = name;
    if (j.contains("slots")) {
        At at(*this, "slots");
        const Json& slots = j["slots"];
        // For a value that is not an object the loop starts at end() and does not run; the error
        // follows after it, while the path still ends in "slots".
        for (auto it = slots.is_object() ? slots.begin() : slots.end(); it != slots.end(); ++it) {
            At s(*this, it.key());
            const SlotData* slot = data_.FindSlot(it.key());
            if (!slot) {
                Error("no slot named '" + it.key() + "'");
                continue;
            }
            if (!it.value().is_object()) {
                Error("expected an object of key tracks");
                continue;
            }
            SlotTimeline t;
            t.slot = slot->index;
            for (auto k = it.value().begin(); k != it.value().end(); ++k) {
                if (k.key() == "color") {
                    At f(*this, "color");
                    Keys(k.value(), t.color, [this](const Json& v, glm::vec4& o) { return Color(v, o); });
                } else if (k.key() == "alpha") {
                    At f(*this, "alpha");
                    Keys(k.value(), t.alpha, [this](const Json& v, float& o) { return Number(v, o); });
                } else if (k.key() == "attachment") {
                    At f(*this, "attachment");
                    Keys(k.value(), t.attachment,
                         [this](const Json& v, int& o) { return AttachmentRef(v, o); });
                } else {
                    // No At here, unlike the branches above: Transform adds the track name to the
                    // path itself, and a second one would show it twice.
                    Transform(k.key(), k.value(), t.transform);
                }
            }
            anim.slots.push_back(std::move(t));
        }
        if (!slots.is_object()) Error("expected an object of slots by name");
    }
    if (j.contains("bones")) {
        At at(*this, "bones");
        const Json& bones = j["bones"];
        for (auto it = bones.is_object() ? bones.begin() : bones.end(); it != bones.end(); ++it) {
            At b(*this, it.key());
            const BoneData* bone = data_.FindBone(it.key());
            // One test covers two failures. If the bone was found, the value must be at fault, and
            // the message is chosen accordingly.
            if (!bone || !it.value().is_object()) {
                Error(bone ? "expected an object of key tracks" : "no bone named '" + it.key() + "'");
                continue;
            }
            BoneTimeline t;
            t.bone = bone->index;
            for (auto k = it.value().begin(); k != it.value().end(); ++k)
                Transform(k.key(), k.value(), t.transform);
            anim.bones.push_back(std::move(t));
        }
        if (!bones.is_object()) Error("expected an object of bones by name");
    }
    // Has to wait until both slot and bone timelines are in. An explicit duration then replaces
    // it, longer or shorter: with the last key at 1.5 and a duration of 2 the result is 2, while a
    // negative duration is refused and leaves 1.5.
    anim.duration = anim.LastKeyTime();
    if (j.contains("duration")) {
        At f(*this, "duration");
        float d = 0.0f;
        if (Number(j["duration"], d)) {
            if (d >= 0.0f)
                anim.duration = d;
            else
                Error("must not be negative");
        }
    }
    data_.animations_.push_back(std::move(anim));
}

// The path serves twice: it is stored in the data and it names the file in error lines.
std::shared_ptr<SkeletonData> SkeletonJson::Read(const std::string& path, const Json& json) {
    auto data = std::make_shared<SkeletonData>();
    data->path_ = path;
    Reader reader(path, *data);
    reader.ReadAll(json);
    // Without a "default" skin every slot shows its own setup attachment.
    return data;
}

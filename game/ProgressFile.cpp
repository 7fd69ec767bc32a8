/*
 * Turns the settings store's values into a checksummed JSON document and back, refusing a document
 * at its first fault. Write fills three tables, dumps them compactly and checksums that text
 * before laying out the readable file. Read works from the outside in: size, JSON, format,
 * version, checksum, then each key and value, gathered in a separate Values that is returned only
 * when all of them passed. CheckInt and CheckText judge one value by the rule FindRule picks for
 * its key. Nothing here touches the store or keeps state between calls.
 */
#include "game/ProgressFile.h"

#include <fmt/format.h>

#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/Base64.h"
#include "core/LocalStorage.h"
#include "core/PrefsArray.h"
#include "game/LevelState.h"
#include "platform/log/Log.h"
#include "platform/time/DateTime.h"

namespace {

using Json = nlohmann::json;
using LS = LocalStorage;

enum class Form { Int, Text };

// Both ends are allowed. 64 bits wide, so a value too large for an int can still be compared and
// reported.
struct Range {
    int64_t low;
    int64_t high;
};

constexpr Range kFlag{0, 1};
constexpr Range kCount{0, INT_MAX};
constexpr Range kChosenId{0, 999};
constexpr Range kLevel{1, LS::TotalLevel};

// The range counts for Form::Int alone; text rules leave it at zeros, and CheckText picks their
// check by key.
struct Rule {
    const char* key;
    bool prefix;  // the key is this text followed by a number
    Form form;
    Range range;
};

// The keys the game knows, with the form and range of their values. Keys of other kinds of value
// (ours, or newer) pass with the general size limits.
constexpr Rule kRules[] = {
    {LS::CurrentLevelKey, false, Form::Int, kLevel},
    {LS::LastLevelKey, false, Form::Int, kLevel},
    {LS::FirstOpenKey, false, Form::Int, kFlag},
    {LS::SoundKey, false, Form::Int, kFlag},
    {LS::MusicKey, false, Form::Int, kFlag},
    {LS::PassAllLevelKey, false, Form::Int, kFlag},
    {LS::RatedKey, false, Form::Int, kFlag},
    {LS::HasRateKey, false, Form::Int, kFlag},
    {LS::RateLevelKey, false, Form::Int, {0, LS::TotalLevel}},
    {LS::CurrentHatIDKey, false, Form::Int, kChosenId},
    {LS::CurrentSkinIDKey, false, Form::Int, kChosenId},
    {LS::CurrentVehicleActiveKey, false, Form::Int, kChosenId},
    {LS::CoinKey, false, Form::Int, kCount},
    {LS::TotalCoinEarnedKey, false, Form::Int, {INT_MIN, INT_MAX}},
    {LS::HintKey, false, Form::Int, kCount},
    {LS::SkipKey, false, Form::Int, kCount},
    {LS::PowerUpKey, false, Form::Int, kCount},
    {LS::FirstOpenRoomKey, false, Form::Int, kFlag},
    {LS::OpenRoomAtLevel5Key, false, Form::Int, kFlag},
    {LS::OpenRoomAtLevel30Key, false, Form::Int, kFlag},
    {LS::OpenRoomAtLevel60Key, false, Form::Int, kFlag},
    {LS::LastReward, false, Form::Int, kChosenId},
    {LS::QuestAmountWinLevel, false, Form::Int, kCount},
    {LS::QuestAmountPassLevel, false, Form::Int, kCount},
    {LS::QuestAmountUseHint, false, Form::Int, kCount},
    {LS::QuestTrophyPointEarned, false, Form::Int, kCount},
    {LS::QuestTrophyPointClaim, false, Form::Int, kCount},
    {LS::CROSS_ADS_TOTAL, false, Form::Int, kChosenId},
    {LS::LevelStatusKey, true, Form::Int, {int64_t(LevelState::Null), int64_t(LevelState::UnlockByAds)}},
    {LS::DailyQuestID, true, Form::Int, kFlag},
    {LS::TrophyID, true, Form::Int, kFlag},
    {LS::VehiclItem_, true, Form::Int, kFlag},
    {LS::ShopItem_, true, Form::Int, kFlag},
    {LS::CurrentRoomDataKey, false, Form::Text, {}},
    {LS::ListRoomUnlockKey, false, Form::Text, {}},
    {LS::RoomClaimCoinLastTimeKey, false, Form::Text, {}},
    {LS::LastRewardTime, false, Form::Text, {}},
    {LS::LastQuestTime, false, Form::Text, {}},
    {LS::first_play_date, false, Form::Text, {}},
};

// Nine digits at most, so the number is at most 999999999 and fits an int; CheckInt relies on this
// when it calls std::stoi on a level key.
bool AllDigits(std::string_view s) {
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The rule for a key, or null when the game does not know it. A prefix alone is not enough:
// without a number after it the key counts as unknown.
const Rule* FindRule(std::string_view key) {
    for (const Rule& rule : kRules) {
        const std::string_view name = rule.key;
        if (!rule.prefix && key == name) return &rule;
        if (rule.prefix && key.size() > name.size() && key.substr(0, name.size()) == name) {
            // "ShopItem_" is followed by a kind, "_" and a number; the others by a number alone.
            std::string_view rest = key.substr(name.size());
            if (name == LS::ShopItem_) {
                // Cuts at the last underscore, so a kind may hold underscores itself: "a_b_12"
                // leaves "12". With no underscore in the rest, this rule does not match.
                const size_t cut = rest.rfind('_');
                if (cut == std::string_view::npos) continue;
                rest = rest.substr(cut + 1);
            }
            if (AllDigits(rest)) return &rule;
        }
    }
    return nullptr;
}

bool IsPlainDate(std::string_view s) {
    // The length comes first, since the fixed positions read below need all ten characters.
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (s[i] < '0' || s[i] > '9') return false;
    // Two digits make a number: '0' and '7' give 0 * 10 + 7 = 7.
    const int month = (s[5] - '0') * 10 + (s[6] - '0');
    const int day = (s[8] - '0') * 10 + (s[9] - '0');
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// The decoded bytes are one kind byte, then four bytes per number. 13 bytes hold three numbers,
// and the kind byte alone is a valid empty list; no bytes at all is refused before the first is
// read.
bool IsIntArray(std::string_view s) {
    const auto bytes = Base64::Decode(s);
    return bytes && !bytes->empty() && (*bytes)[0] == PrefsArray::IntArrayKind &&
           (bytes->size() - 1) % 4 == 0;
}

bool PrintableKey(std::string_view key) {
    if (key.empty() || key.size() > ProgressFile::MaxKeyBytes) return false;
    // Unsigned, so the bytes of non-ASCII UTF-8 letters (0x80 and up) pass; as signed chars they
    // would be negative and look like control characters.
    for (unsigned char c : key)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace

// Each byte is mixed in before the multiplication, which wraps at 64 bits. Changing a constant or
// this order would make Read refuse files exported earlier.
uint64_t ProgressFile::Checksum(std::string_view text) {
    uint64_t h = 0xcbf29ce484222325ull;
    // Unsigned, so that a byte of 0x80 or more changes only the low eight bits, whether or not
    // char is signed on the platform.
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

std::string ProgressFile::CheckInt(std::string_view key, int64_t value) {
    const Rule* rule = FindRule(key);
    // An unknown key still has to fit the int that Read stores it in.
    if (!rule) return value < INT_MIN || value > INT_MAX ? fmt::format("\"{}\" is out of range", key) : "";
    if (rule->form != Form::Int) return fmt::format("\"{}\" must be a text", key);
    if (rule->key == std::string_view(LS::LevelStatusKey)) {
        // FindRule has already made sure that one to nine digits follow the prefix, so this cannot
        // throw. Level states are numbered from 0: the last one accepted is TotalLevel - 1.
        const int index = std::stoi(std::string(key.substr(std::string_view(LS::LevelStatusKey).size())));
        if (index >= LS::TotalLevel) return fmt::format("\"{}\" names no level of the game", key);
    }
    if (value < rule->range.low || value > rule->range.high)
        return fmt::format("\"{}\" is {}, outside {} to {}", key, value, rule->range.low, rule->range.high);
    return "";
}

std::string ProgressFile::CheckText(std::string_view key, std::string_view value) {
    // The size limit holds for unknown keys too, so it comes before the rule is looked up.
    if (value.size() > MaxTextBytes) return fmt::format("the text of \"{}\" is too long", key);
    const Rule* rule = FindRule(key);
    if (!rule) return "";
    if (rule->form != Form::Text) return fmt::format("\"{}\" must be a whole number", key);
    const std::string_view name = rule->key;
    if (name == LS::CurrentRoomDataKey || name == LS::ListRoomUnlockKey) {
        if (!IsIntArray(value)) return fmt::format("\"{}\" is not a list of numbers", key);
    } else if (name == LS::first_play_date) {
        // This key holds a bare day; the text keys that reach the last branch hold full round-trip
        // dates.
        if (!IsPlainDate(value)) return fmt::format("\"{}\" is not a date", key);
    } else if (!DateTime::ParseRoundTrip(value)) {
        return fmt::format("\"{}\" is not a date", key);
    }
    return "";
}

std::string ProgressFile::Write(const SettingsStore::Values& values, std::string_view exported) {
    Json ints = Json::object(), floats = Json::object(), texts = Json::object();
    for (const auto& [key, v] : values.ints) ints[key] = v;
    for (const auto& [key, v] : values.floats) {
        // JSON has no NaN or infinity; such a value cannot travel and is left behind.
        if (!std::isfinite(v)) {
            Log::Warningf("Progress export: \"{}\" is not a finite number and is left out", key);
            continue;
        }
        // A float widens to double exactly, so Read's cast back to float gives the same value.
        floats[key] = double(v);
    }
    for (const auto& [key, v] : values.texts) texts[key] = v;
    Json body = {{"ints", ints}, {"floats", floats}, {"texts", texts}};
    // Invalid UTF-8 in a text is replaced rather than failing the whole export.
    const std::string compact = body.dump(-1, ' ', false, Json::error_handler_t::replace);
    // The values are parsed back from the checksummed text instead of taken from body, so where
    // invalid UTF-8 was replaced, the file and the checksum agree. The checksum is padded to 16
    // digits: 0xab is written as 00000000000000ab.
    Json doc = {{"format", Format},
                {"version", Version},
                {"exported", std::string(exported)},
                {"values", Json::parse(compact)},
                {"checksum", fmt::format("{:016x}", Checksum(compact))}};
    return doc.dump(1, '\t', false, Json::error_handler_t::replace) + "\n";
}

std::optional<SettingsStore::Values> ProgressFile::Read(std::string_view text, std::string& why) {
    if (text.size() > MaxFileBytes) {
        why = "the file is too large to be a progress file";
        return std::nullopt;
    }
    // The last argument turns exceptions off; malformed text gives a discarded value instead,
    // which the next check catches.
    const Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        why = "the file is not a progress file (or it is cut short)";
        return std::nullopt;
    }
    const auto format = doc.find("format");
    if (format == doc.end() || !format->is_string() || *format != Format) {
        why = "the file is not a progress file of this game";
        return std::nullopt;
    }
    const auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer()) {
        why = "the file has no version";
        return std::nullopt;
    }
    // With Version at 1, a file saying 2 is reported as newer and one saying 0 as unknown.
    if (version->get<int64_t>() != Version) {
        why = version->get<int64_t>() > Version ? "the file was made by a newer version of the game"
                                                : "the file's version is not known";
        return std::nullopt;
    }
    const auto body = doc.find("values");
    const auto checksum = doc.find("checksum");
    if (body == doc.end() || !body->is_object() || checksum == doc.end() || !checksum->is_string()) {
        why = "the file is incomplete";
        return std::nullopt;
    }
    // Dumping again restores the compact form that Write hashed. Objects keep their keys sorted,
    // so indentation and key order do not matter, but a changed value does.
    if (*checksum != fmt::format("{:016x}", Checksum(body->dump()))) {
        why = "the file was changed or damaged after it was exported";
        return std::nullopt;
    }
    SettingsStore::Values values;
    size_t count = 0;
    for (const char* section : {"ints", "floats", "texts"}) {
        const auto part = body->find(section);
        // A missing table counts as an empty one.
        if (part == body->end()) continue;
        if (!part->is_object()) {
            why = fmt::format("the file's \"{}\" is not a table", section);
            return std::nullopt;
        }
        // Counts across the tables, before this one's entries are read: 15000 ints and 6000 texts
        // make 21000 and are refused at the texts.
        count += part->size();
        if (count > MaxValues) {
            why = "the file holds too many values";
            return std::nullopt;
        }
        for (const auto& [key, v] : part->items()) {
            if (!PrintableKey(key)) {
                why = "the file holds a key that is not a setting's name";
                return std::nullopt;
            }
            std::string problem;
            // The first letter tells the three tables apart.
            if (section[0] == 'i') {
                // The parser keeps integers of zero and up as unsigned. They are compared as
                // unsigned first, because 2^64 - 1 read as int64_t would turn into -1 and could
                // pass a range that allows negatives. A number written as 5.0 is not an integer
                // here.
                if (!v.is_number_integer())
                    problem = fmt::format("\"{}\" is not a whole number", key);
                else if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT_MAX))
                    problem = fmt::format("\"{}\" is out of range", key);
                else
                    problem = CheckInt(key, v.get<int64_t>());
                // The cast loses nothing, since CheckInt has held the value to the range of an
                // int.
                if (problem.empty()) values.ints.emplace(key, int(v.get<int64_t>()));
            } else if (section[0] == 'f') {
                // Anything but a number becomes NAN, so the finite test below refuses it as well.
                const double d = v.is_number() ? v.get<double>() : NAN;
                // The limit lies under the largest float, about 3.4e38, so the cast to float
                // cannot overflow. Known keys are refused in this table because each rule asks for
                // an int or a text.
                if (!std::isfinite(d) || std::fabs(d) > 3.0e38)
                    problem = fmt::format("\"{}\" is not a number in range", key);
                else if (FindRule(key))
                    problem = fmt::format("\"{}\" is not a decimal value", key);
                else
                    values.floats.emplace(key, float(d));
            } else {
                if (!v.is_string())
                    problem = fmt::format("\"{}\" is not a text", key);
                else
                    problem = CheckText(key, v.get_ref<const std::string&>());
                if (problem.empty()) values.texts.emplace(key, v.get<std::string>());
            }
            if (!problem.empty()) {
                why = problem;
                return std::nullopt;
            }
        }
    }
    return values;
}

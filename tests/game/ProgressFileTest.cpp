// The portable progress file: what it carries back exactly, and every kind of file it refuses.
#include "game/ProgressFile.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <nlohmann/json.hpp>

namespace {

// Every value here must pass the reader's checks, so that a refusal of an edited copy comes from
// the edit alone. A negative TotalCoinEarnedKey is accepted, though a negative CoinKey is refused
// below.
SettingsStore::Values Sample() {
    SettingsStore::Values v;
    v.ints = {{"CoinKey", 245},        {"CurrentLevelKey", 12},     {"LastLevelKey", 12},
              {"LevelStatusKey10", 3}, {"CurrentHatIDKey", 2},      {"ShopItem_hat_2", 1},
              {"VehiclItem_3", 1},     {"TotalCoinEarnedKey", -40}, {"StarsOfLevel7", 3}};
    // 0.3f has no exact binary form, and the round trip is compared with ==, so the file must
    // carry enough digits to give back the same float.
    v.floats = {{"MusicVolume", 0.3f}};
    v.texts = {{"CurrentRoomDataKey", "AQEAAAACAAAA"},
               {"RoomClaimCoinLastTimeKey", "2026-12-31T10:00:00.0000000+01:00"},
               {"first_play_date", "2026-12-01"},
               {"Language", "de"}};
    return v;
}

// The file's text with one edit to its parsed document, the checksum made to match again, so the
// value checks (not the checksum) are what refuses it.
std::string Edited(const std::function<void(nlohmann::json&)>& edit) {
    nlohmann::json doc =
        nlohmann::json::parse(ProgressFile::Write(Sample(), "2026-12-31T10:00:00.0000000+01:00"));
    edit(doc);
    // Taken after the edit, over the compact dump of "values" alone. The spacing of the written
    // file and fields outside "values", such as the version, do not enter it. The format pads to
    // 16 lower-case hex digits.
    doc["checksum"] = fmt::format("{:016x}", ProgressFile::Checksum(doc["values"].dump()));
    return doc.dump();
}

}  // namespace

TEST(ProgressFile, CarriesEveryValueBackExactly) {
    const std::string text = ProgressFile::Write(Sample(), "2026-12-31T10:00:00.0000000+01:00");
    std::string why;
    const auto back = ProgressFile::Read(text, why);
    // An assert, because the next check dereferences the result.
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(*back, Sample());
    // An empty store travels too.
    EXPECT_TRUE(ProgressFile::Read(ProgressFile::Write({}, "x"), why)) << why;
}

TEST(ProgressFile, RefusesTruncatedTamperedForeignAndOutOfRangeFiles) {
    const std::string good = ProgressFile::Write(Sample(), "2026-12-31T10:00:00.0000000+01:00");
    std::string tampered = good;
    // The 14 characters are the whole of "CoinKey": 245 with its quotes and space. If the writer's
    // spacing changes, find returns npos and replace throws, so the case cannot pass on an
    // unchanged file.
    tampered.replace(tampered.find("\"CoinKey\": 245"), 14, "\"CoinKey\": 999");
    struct Case {
        const char* name;
        std::string text;
        const char* why;  // part of the reason given
    };
    // The reader has to check numbers before narrowing them: 4294967296 is 2^32, which cut to 32
    // bits would become an acceptable 0. Level status keys count from 0, so the 80 levels use
    // LevelStatusKey0 to LevelStatusKey79 and key 80 names none.
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2), "not a progress file"},
        {"empty", "", "not a progress file"},
        {"tampered", tampered, "changed or damaged"},
        {"foreign json", R"({"format":"other-game","version":1})", "not a progress file of this game"},
        {"png bytes", std::string("\x89PNG\r\n\x1a\n", 8), "not a progress file"},
        {"newer", Edited([](auto& d) { d["version"] = 2; }), "newer version"},
        {"level beyond the run", Edited([](auto& d) { d["values"]["ints"]["CurrentLevelKey"] = 81; }),
         "outside 1 to 80"},
        {"negative coins", Edited([](auto& d) { d["values"]["ints"]["CoinKey"] = -5; }), "CoinKey"},
        {"coins beyond int", Edited([](auto& d) { d["values"]["ints"]["CoinKey"] = 4294967296LL; }),
         "CoinKey"},
        {"unknown level state", Edited([](auto& d) { d["values"]["ints"]["LevelStatusKey3"] = 9; }),
         "LevelStatusKey3"},
        {"status of no level", Edited([](auto& d) { d["values"]["ints"]["LevelStatusKey80"] = 3; }),
         "names no level"},
        {"flag of 2", Edited([](auto& d) { d["values"]["ints"]["ShopItem_skin_4"] = 2; }), "ShopItem_skin_4"},
        {"coins as text", Edited([](auto& d) { d["values"]["texts"]["CoinKey"] = "lots"; }), "whole number"},
        {"fraction in ints", Edited([](auto& d) { d["values"]["ints"]["HintKey"] = 1.5; }),
         "not a whole number"},
        {"broken room list", Edited([](auto& d) { d["values"]["texts"]["CurrentRoomDataKey"] = "AQE="; }),
         "list of numbers"},
        {"bad date", Edited([](auto& d) { d["values"]["texts"]["LastRewardTime"] = "yesterday"; }),
         "not a date"},
        {"control char key", Edited([](auto& d) { d["values"]["ints"]["Coin\nKey"] = 1; }),
         "not a setting's name"},
        {"huge text", Edited([](auto& d) { d["values"]["texts"]["Note"] = std::string(70000, 'a'); }),
         "too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_FALSE(ProgressFile::Read(c.text, why));
        // Matching part of the reason shows that the intended check refused the file, not an
        // earlier one.
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

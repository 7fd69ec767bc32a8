// The translation layer: the .mo reader against good and damaged catalogs, the locale rules, format
// strings, the catalogs built into the program, and a Text that follows a language switch.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/i18n/Language.h"
#include "platform/i18n/Message.h"
#include "platform/i18n/MoCatalog.h"
#include "platform/ui/Text.h"

namespace {

// A catalog of `entries` in the .mo layout, little- or big-endian.
std::string MakeMo(const std::vector<std::pair<std::string, std::string>>& entries, bool bigEndian = false) {
    // Lays the file out as a header of 7 words (28 bytes), two tables of 8 bytes per entry, then
    // the strings. With 2 entries the tables start at 28 and 44 and the strings at 60; the damage
    // cases further down count on these offsets.
    std::string out;
    auto word = [&](uint32_t v) {
        // Appends the lowest byte first, or the highest first when bigEndian: 28 becomes 1c 00 00
        // 00 or 00 00 00 1c.
        for (int i = 0; i < 4; ++i)
            out += char(bigEndian ? (v >> (24 - 8 * i)) & 0xff : (v >> (8 * i)) & 0xff);
    };
    const uint32_t n = uint32_t(entries.size());
    const uint32_t originals = 28, translations = 28 + 8 * n;
    uint32_t at = translations + 8 * n;
    // In order: the magic number, the revision, the entry count, the two table offsets, and a hash
    // table of size 0, meaning none.
    word(0x950412de), word(0), word(n), word(originals), word(translations), word(0), word(0);
    std::string strings;
    std::vector<std::pair<uint32_t, uint32_t>> ids, texts;
    for (const auto& [id, text] : entries) {
        // The offset is taken before the string is appended, so it points at its first byte. The
        // length leaves out the closing NUL, although the NUL is stored.
        ids.push_back({uint32_t(id.size()), at + uint32_t(strings.size())});
        strings += id + '\0';
    }
    for (const auto& [id, text] : entries) {
        texts.push_back({uint32_t(text.size()), at + uint32_t(strings.size())});
        strings += text + '\0';
    }
    // Ids first, then texts, to match the offsets already written in the header. The strings are
    // held back until last because both tables come before them.
    for (auto [len, off] : ids) word(len), word(off);
    for (auto [len, off] : texts) word(len), word(off);
    return out + strings;
}

TEST(MoCatalogTest, ReadsBothByteOrdersAndSkipsHeaderAndEmpty) {
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"", "Content-Type: text/plain; charset=UTF-8\n"},
        {"Play", "Spielen"},
        {"Skip", ""},
        {"Next", "Weiter"}};
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "big-endian" : "little-endian");
        std::string error;
        auto catalog = MoCatalog::Parse(MakeMo(entries, big), &error);
        ASSERT_TRUE(catalog) << error;
        ASSERT_NE(catalog->Find("Play"), nullptr);
        EXPECT_EQ(*catalog->Find("Play"), "Spielen");
        EXPECT_EQ(catalog->Find("Skip"), nullptr);  // untranslated: the source text stays
        EXPECT_EQ(catalog->Find("Missing"), nullptr);
        // Ids come back sorted although Play was given before Next, and without the header's empty
        // id or the untranslated Skip.
        EXPECT_EQ(catalog->Ids(), (std::vector<std::string>{"Next", "Play"}));
    }
}

TEST(MoCatalogTest, RefusesDamagedCatalogs) {
    const std::string good = MakeMo({{"Play", "Spielen"}, {"Next", "Weiter"}});
    // Overwrites one little-endian word in a copy of the good catalog. Offset 8 is the entry
    // count, 16 the translation table's offset, 28 the first id's length and 32 its offset.
    auto poke = [&](size_t at, uint32_t v) {
        std::string s = good;
        for (int i = 0; i < 4; ++i) s[at + size_t(i)] = char((v >> (8 * i)) & 0xff);
        return s;
    };
    // The last byte is the NUL that closes "Weiter", so every length and offset still fits and
    // just the terminator is wrong.
    std::string noNul = good;
    noNul.back() = 'x';
    // Several values are picked so that 32-bit sums wrap round and look small: 0x10000000 entries
    // at 16 bytes each come to 0, a table of 16 bytes at 0xfffffff0 ends at 0, and a length of
    // 0xffffffff from offset 60 ends at 59. The cut at 40 falls inside the first table, which runs
    // from 28 to 44.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not a catalog", std::string(64, 'a')},
        {"cut in the header", good.substr(0, 10)},
        {"cut in the tables", good.substr(0, 40)},
        {"cut in the strings", good.substr(0, good.size() - 3)},
        {"string past the end", poke(32, 0x7fffffff)},
        {"huge length", poke(28, 0xffffffff)},
        {"more entries than bytes", poke(8, 0x10000000)},
        {"table past the end", poke(16, 0xfffffff0)},
        {"last string not terminated", noNul},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(MoCatalog::Parse(c.bytes, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(LanguageTest, LocaleRules) {
    // nullptr is a variable that is not set. An empty LC_ALL counts the same and passes the choice
    // on to LC_MESSAGES. Another region of a known language still matches, as pt_PT gives pt_BR,
    // while a language without a match gives en.
    const struct {
        const char *language, *lcAll, *lcMessages, *lang, *expected;
    } cases[] = {
        {nullptr, nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", "de"},
        {nullptr, nullptr, nullptr, "pt_BR.UTF-8", "pt_BR"},
        {nullptr, nullptr, nullptr, "pt_PT", "pt_BR"},
        {nullptr, nullptr, nullptr, "fr_CA@euro", "fr"},
        {nullptr, nullptr, nullptr, "ja_JP.UTF-8", "en"},
        {nullptr, "it_IT.UTF-8", "fr_FR", "de_DE", "it"},     // LC_ALL first
        {nullptr, "", "es_ES.UTF-8", "de_DE", "es"},          // then LC_MESSAGES
        {"ja:fr:de", nullptr, nullptr, "en_US.UTF-8", "fr"},  // LANGUAGE's first one of ours
        {"de", "C", nullptr, nullptr, "en"},                  // the C locale ignores LANGUAGE
        {"de", "C.UTF-8", nullptr, nullptr, "en"},
        {"xx:yy", nullptr, nullptr, "es_MX", "es"},
        {nullptr, nullptr, nullptr, "es-419", "es"},
    };
    for (const auto& c : cases) {
        // A std::string must not be built from a null pointer, so unset variables are shown as a
        // dash.
        SCOPED_TRACE(std::string(c.language ? c.language : "-") + " " + (c.lcAll ? c.lcAll : "-") + " " +
                     (c.lcMessages ? c.lcMessages : "-") + " " + (c.lang ? c.lang : "-"));
        EXPECT_EQ(Language::FromEnvironment(c.language, c.lcAll, c.lcMessages, c.lang), c.expected);
    }
    // Match accepts a hyphen and capitals, and answers with an empty string when nothing fits; the
    // fall back to English belongs to FromEnvironment.
    EXPECT_EQ(Language::Match("pt-BR"), "pt_BR");
    EXPECT_EQ(Language::Match("DE"), "de");
    EXPECT_EQ(Language::Match(""), "");
}

// Arguments are already text, so %d and %s are filled alike, each taking the next one. Any other
// use of % stays as written and takes no argument.
TEST(LanguageTest, FormatPutsArgumentsInOrder) {
    const struct {
        const char* format;
        std::vector<std::string> args;
        const char* expected;
    } cases[] = {
        {"Level %d", {"7"}, "Level 7"},
        {"(%s) and %s", {"a", "b"}, "(a) and b"},
        {"100%% sure", {}, "100% sure"},
        {"%d left", {}, " left"},  // a missing argument is left out, never read past
        {"%x stays %", {"1"}, "%x stays %"},
    };
    for (const auto& c : cases) EXPECT_EQ(Language::Format(c.format, c.args), c.expected) << c.format;
}

// Switches back to English however the test ends: the language is the process's.
struct EnglishAfter {
    ~EnglishAfter() { Language::Set("en"); }
};

TEST(LanguageTest, EveryBuiltInCatalogReadsAndTranslates) {
    EnglishAfter english;
    for (const LanguageInfo& l : Language::All()) {
        SCOPED_TRACE(l.code);
        // English is the language of the source texts, so having no catalog is its normal state
        // and not a failure to load.
        if (l.code == std::string("en")) {
            EXPECT_EQ(Language::Catalog(l.code), nullptr);
            continue;
        }
        const MoCatalog* catalog = Language::Catalog(l.code);
        ASSERT_NE(catalog, nullptr);
        ASSERT_NE(catalog->Find("Play"), nullptr);
        // A catalog that only repeated the English text would load and find the entry too; the
        // differing text shows that it translates.
        EXPECT_NE(*catalog->Find("Play"), "Play");
    }
    // A refused code must leave the current language alone. The next check expects English because
    // no earlier Set in this test succeeds and the other tests here restore it.
    EXPECT_FALSE(Language::Set("xx"));
    EXPECT_EQ(Language::Current(), "en");
    // The order is a ring: it is the last and leads back to en, which is followed by de.
    EXPECT_EQ(Language::Next("it"), "en");
    EXPECT_EQ(Language::Next("en"), "de");
}

const Message kLevelSample("Level %d");

// The texts are filled once, in English, and not touched between the switches, so Shown has to
// work from the language current at the time of the call.
TEST(LanguageTest, TextFollowsTheLanguageAndKeepsItsSource) {
    EnglishAfter english;
    Text play, level, plain, label;
    play.text = "Play";
    level.SetFormat(kLevelSample, {"12"});
    plain.text = "12345";
    label.text = "DE";
    label.translate = false;
    EXPECT_EQ(play.Shown(), "Play");
    EXPECT_EQ(level.Shown(), "Level 12");
    ASSERT_TRUE(Language::Set("de"));
    EXPECT_EQ(play.Shown(), "Spielen");
    // German words this format as English does, so this line alone cannot prove a translation;
    // "Niveau 12" in French does, with the argument put into the translated format.
    EXPECT_EQ(level.Shown(), "Level 12");
    EXPECT_EQ(level.text, "Level 12");  // the source stays English
    ASSERT_TRUE(Language::Set("fr"));
    EXPECT_EQ(play.Shown(), "Jouer");
    EXPECT_EQ(level.Shown(), "Niveau 12");
    // Translation was not turned off for this one, unlike label, and it still shows unchanged.
    EXPECT_EQ(plain.Shown(), "12345");
    EXPECT_EQ(label.Shown(), "DE");
    // A text set over a format is translated whole, the format dropped.
    level.SetText("Play");
    EXPECT_EQ(level.Shown(), "Jouer");
}

}  // namespace

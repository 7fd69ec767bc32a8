// The content check's texts: a translation too wide for its box is found in its language only, a
// best fit shrinks it into the box instead, and the catalogs are held to the texts the game uses.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "game/check/TextCheck.h"
#include "platform/log/Log.h"
#include "platform/ui/TextFit.h"
#include "tests/support/SceneTest.h"

namespace {

class TextCheckTest : public SceneTest {
  protected:
    // The error lines logged since `from`.
    static std::vector<std::string> Errors(long from) {
        std::vector<std::string> out;
        for (const LogLine& l : Log::Lines(from))
            if (l.level == LogLevel::Error) out.push_back(l.text);
        return out;
    }
    static int Count(const std::vector<std::string>& lines, const std::string& part) {
        return int(std::count_if(lines.begin(), lines.end(),
                                 [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
};

TEST_F(TextCheckTest, AWideTranslationMisfitsUnlessItMayShrink) {
    // "Play" fits, "Spielen" does not: the box lies between their widths.
    const int play = TextFit::LineWidth(FontStyle::Bold, "Play", 60);
    const int german = TextFit::LineWidth(FontStyle::Bold, "Spielen", 60);
    ASSERT_LT(play + 10, german);
    const struct {
        const char* fit;
        int germanErrors;
    } cases[] = {{R"("wrap": false)", 1}, {R"("bestFit": true, "minFontSize": 20)", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fit);
        SceneObject* root = Make(fmt::format(R"({{ "name": "Button", "components": [
            {{ "type": "RectTransform", "fields": {{ "sizeDelta": [{}, 100] }} }},
            {{ "type": "Text", "fields": {{ "text": "Play", "fontSize": 60, "fontStyle": "Bold", {} }} }} ] }})",
                                             play + 4, c.fit));
        ASSERT_NE(root, nullptr);
        const long from = Log::NextLineNumber();
        TextCheck check;
        check.Add("Templates/Test", {root});
        const std::vector<std::string> errors = Errors(from);
        EXPECT_EQ(Count(errors, "\"Play\" in de"), c.germanErrors);
        EXPECT_EQ(Count(errors, "\"Play\" in en"), 0);
        EXPECT_TRUE(check.Used().count("Play"));
    }
}

TEST_F(TextCheckTest, CatalogsMustTranslateWhatIsUsedAndNothingElse) {
    SceneObject* root =
        Make(R"({ "name": "Panel", "components": [ { "type": "RectTransform" } ], "children": [
        { "name": "A", "components": [ { "type": "RectTransform", "fields": { "sizeDelta": [2000, 200] } },
            { "type": "Text", "fields": { "text": "A sentence no catalog has" } } ] },
        { "name": "B", "components": [ { "type": "RectTransform", "fields": { "sizeDelta": [2000, 200] } },
            { "type": "Text", "fields": { "text": "+50" } } ] },
        { "name": "C", "components": [ { "type": "RectTransform", "fields": { "sizeDelta": [2000, 200] } },
            { "type": "Text", "fields": { "text": "EN", "translate": false } } ] } ] })");
    ASSERT_NE(root, nullptr);
    const long from = Log::NextLineNumber();
    TextCheck check;
    check.Add("Scenes/Main", {root});
    EXPECT_FALSE(check.Used().count("+50"));  // no letters: no sentence to translate
    EXPECT_FALSE(check.Used().count("EN"));
    check.Finish();
    const std::vector<std::string> errors = Errors(from);
    // Missing in each of the five catalogs; and this tree has none of the game's texts, so what the
    // catalogs hold beyond the code's messages is stale, "Play" among them.
    EXPECT_EQ(Count(errors, "no translation of \"A sentence no catalog has\""), 5);
    EXPECT_EQ(Count(errors, "\"Play\" is no text of the game any more"), 5);
    EXPECT_EQ(Count(errors, "\"Level %d\" is no text"), 0) << "a code message is always in use";

    // Part of the content (no main scene) is not held against the catalogs.
    const long partFrom = Log::NextLineNumber();
    TextCheck part;
    part.Add("Templates/Test", {root});
    part.Finish();
    EXPECT_EQ(Count(Errors(partFrom), "Catalog"), 0);
}

}  // namespace

// The solver's fewest drags written into a level's text: added as the Level's first field, or
// replaced where it stands, and nothing else of the file touched.
#include "tools/solver/FewestStore.h"

#include <gtest/gtest.h>

namespace {

// Runs WithFewest over a table of level texts, with 4 as the value to store, and compares each
// result with the full expected text, so a changed space or line break fails as well. A null
// expectation means the call must return no value.
TEST(FewestStoreTest, SetsTheLevelsOwnFieldAndLeavesTheRestAsWritten) {
    // The record case holds two traps: a fewestDrags one level deeper, which must keep its 1, and
    // a brace inside a string, which must not end the fields object.
    const struct {
        const char* name;
        const char* text;
        const char* expected;  // none: refused
    } cases[] = {
        {"added first, indented as the next field",
         "{\n  \"components\": [\n    {\n      \"type\": \"Level\",\n      \"fields\": {\n        \"slots\": "
         "[]\n      }\n    }\n  ]\n}",
         "{\n  \"components\": [\n    {\n      \"type\": \"Level\",\n      \"fields\": {\n        "
         "\"fewestDrags\": 4,\n        \"slots\": []\n      }\n    }\n  ]\n}"},
        {"replaced where it stands",
         R"({"type": "Level", "fields": {"slots": [], "fewestDrags": 9, "hints": []}})",
         R"({"type": "Level", "fields": {"slots": [], "fewestDrags": 4, "hints": []}})"},
        {"empty fields", R"({"type": "Level", "fields": {}})",
         R"({"type": "Level", "fields": {"fewestDrags": 4}})"},
        {"a field of that name inside a record is another's",
         R"({"type": "Level", "fields": {"rec": {"fewestDrags": 1}, "s": "}"}})",
         R"({"type": "Level", "fields": { "fewestDrags": 4,"rec": {"fewestDrags": 1}, "s": "}"}})"},
        {"no Level component", R"({"type": "Other", "fields": {}})", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> out = FewestStore::WithFewest(c.text, 4);
        // Stops the test on a mismatch, so below this a present result implies a non-null expected
        // text to compare with.
        ASSERT_EQ(out.has_value(), c.expected != nullptr);
        if (out) {
            EXPECT_EQ(*out, c.expected);
        }
    }
}

}  // namespace

/*
 * Checks where the data folder is looked for: an override first, then SLOTFIT_DATA_DIR, then a
 * slotfit folder under XDG_DATA_HOME or the home directory. Resolve only has to name the path,
 * while Get must also create it. Both tests change process-wide state, so EnvVar restores the
 * variables.
 */
#include "platform/storage/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/TempFolder.h"

namespace {

// Sets or unsets an environment variable for the life of the object.
class EnvVar {
  public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // The old value is copied before the change, as setenv may invalidate getenv's pointer. An
        // empty old_ means the variable was unset, which differs from set to "".
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvVar() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(DataFolder, ResolutionOrder) {
    struct Case {
        const char* override;
        const char* dataDir;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/o", "/d", "/x", "/h", "/o"},
        {nullptr, "/d", "/x", "/h", "/d"},
        {nullptr, "", "/x", "/h", "/x/slotfit"},
        {nullptr, nullptr, "/x", "/h", "/x/slotfit"},
        {nullptr, nullptr, "relative", "/h", "/h/.local/share/slotfit"},
        {nullptr, nullptr, "", "/h", "/h/.local/share/slotfit"},
        {nullptr, nullptr, nullptr, "/h", "/h/.local/share/slotfit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EnvVar d("SLOTFIT_DATA_DIR", c.dataDir), x("XDG_DATA_HOME", c.xdg), h("HOME", c.home);
        // An empty path clears the override.
        DataFolder::SetOverride(c.override ? c.override : "");
        EXPECT_EQ(DataFolder::Resolve(), std::filesystem::path(c.expected));
    }
    DataFolder::SetOverride("");
}

TEST(DataFolder, GetCreatesTheFolder) {
    TempFolder tmp;
    const auto folder = tmp.Path() / "a" / "b";
    DataFolder::SetOverride("");  // the test runner's own folder steps aside
    EnvVar d("SLOTFIT_DATA_DIR", folder.c_str());
    EXPECT_EQ(DataFolder::Get(), folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

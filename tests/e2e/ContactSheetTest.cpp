// `slotfit --contact-sheet DIR`: both sheets written, a grid cell for every level there is (three in
// an assets tree of its own), and the same pictures from run to run.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "app/ContactSheet.h"
#include "platform/content/Resources.h"
#include "tests/support/TempFolder.h"

namespace {

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Width and height from a PNG's header.
std::pair<int, int> SizeOf(const std::string& png) {
    auto be = [&](size_t at) {
        return int((unsigned char)png[at]) << 24 | int((unsigned char)png[at + 1]) << 16 |
               int((unsigned char)png[at + 2]) << 8 | int((unsigned char)png[at + 3]);
    };
    return png.size() > 24 ? std::pair{be(16), be(20)} : std::pair{0, 0};
}

// The game's assets with only levels 1 to 3, so the sheets stay quick to make.
void ThreeLevelAssets(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    const fs::path real = Resources::Root();
    for (const auto& entry : fs::directory_iterator(real))
        if (entry.path().filename() != "Levels")
            fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    fs::create_directories(root / "Levels");
    for (int n = 1; n <= 3; ++n) {
        const std::string file = "Level_" + std::to_string(n) + ".json";
        fs::create_symlink(real / "Levels" / file, root / "Levels" / file);
    }
}

int Sheets(const std::filesystem::path& assets, const std::filesystem::path& dir,
           const std::string& output = "/dev/null") {
    const std::string command = "SLOTFIT_QUIET_LOG=1 SLOTFIT_ASSETS='" + assets.string() + "' " +
                                SLOTFIT_BINARY + " --contact-sheet '" + dir.string() + "' > '" + output + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ContactSheetTest, WritesBothSheetsWithACellPerLevelAndTheSamePicturesEachRun) {
    TempFolder assets, a, b;
    ThreeLevelAssets(assets.Path());
    ASSERT_EQ(Sheets(assets.Path(), a.Path()), 0);
    ASSERT_EQ(Sheets(assets.Path(), b.Path()), 0);
    // Three levels: one row of the five-wide grid.
    const int width =
        ContactSheet::kColumns * (ContactSheet::kThumbWidth + ContactSheet::kGap) + ContactSheet::kGap;
    const int height = ContactSheet::kThumbHeight + ContactSheet::kLabelHeight + 2 * ContactSheet::kGap;
    for (const char* name : {"levels_start.png", "levels_won.png"}) {
        SCOPED_TRACE(name);
        const std::string first = Bytes(a.Path() / name);
        EXPECT_EQ(SizeOf(first), std::pair(width, height));
        EXPECT_EQ(first, Bytes(b.Path() / name));
    }
    // A level won looks different from the same level at its start.
    EXPECT_NE(Bytes(a.Path() / "levels_start.png"), Bytes(a.Path() / "levels_won.png"));
}

TEST(ContactSheetTest, SheetsThatCannotBeWrittenAreNotReportedAsWritten) {
    TempFolder assets, out;
    ThreeLevelAssets(assets.Path());
    // A folder whose parent is a file: neither sheet can be written.
    std::ofstream(out.Path() / "file") << "x";
    const std::filesystem::path output = out.Path() / "output.txt";
    EXPECT_EQ(Sheets(assets.Path(), out.Path() / "file" / "sheets", output.string()), 1);
    const std::string said = Bytes(output);
    EXPECT_EQ(said.find(" levels in "), std::string::npos) << said;
    EXPECT_NE(said.find("Contact sheet: not written:"), std::string::npos) << said;
    EXPECT_NE(said.find("levels_start.png"), std::string::npos) << said;
    EXPECT_NE(said.find("levels_won.png"), std::string::npos) << said;
}

}  // namespace

// What the command line asks of this run. The options live in one table (CommandLine.cpp): each row
// has its name, the name of its value, its help line and the function that checks and stores the
// value, so `--help` and the parser never disagree.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CommandLine {
    // The longest stretch of game time any option may ask for: a day.
    static constexpr double kMaxSeconds = 86400.0;

    bool headless = false;
    bool autoplay = false;
    bool inWindow = false;  // --autoplay drawn in a window (every frame shown), for measuring the window
    bool drive = false;
    bool checkContent = false;
    bool testScene = false;  // the drawing test scene instead of the main scene
    bool help = false;
    bool version = false;
    std::optional<double> seconds;   // --headless: game time to run; unset: until standard input closes
    int soakRuns = 0;                // --autoplay --soak RUNS: the levels RUNS times with extra input
    std::string autoplayRange;       // --autoplay FROM-TO; empty: every level there is
    std::string contactSheetDir;     // --contact-sheet DIR
    std::string exportProgressFile;  // --export-progress FILE
    std::string importProgressFile;  // --import-progress FILE
    std::string screenshotFile;
    std::optional<double> screenshotAt;
    std::string dataDir;
    std::optional<unsigned long long> seed;
    std::string clock;     // ISO local date-time the injected clock starts at
    std::string language;  // --lang: this run's language, not stored; empty: the stored one or the system's
    std::string error;     // set when the line could not be understood

    // The window is the mode when nothing else is asked for (and a display is there).
    bool WantsWindow() const {
        return !headless && !autoplay && !drive && !checkContent && screenshotFile.empty() &&
               contactSheetDir.empty() && !TransfersProgress();
    }
    bool TransfersProgress() const { return !exportProgressFile.empty() || !importProgressFile.empty(); }
    // A window opens: the window mode, or autoplay asked to play in one.
    bool OpensWindow() const { return WantsWindow() || (autoplay && inWindow); }

    static CommandLine Parse(int argc, char** argv);
    static CommandLine Parse(const std::vector<std::string>& args);  // without the program name
    static std::string Usage();
    static const char* Version();
};

// What the command line asks of this run.
#pragma once

#include <optional>
#include <string>

struct CommandLine {
    bool headless = false;
    bool autoplay = false;
    bool drive = false;
    bool checkContent = false;
    bool testScene = false;       // the drawing test scene instead of the main scene
    std::string autoplayRange;    // "FROM-TO" after --autoplay; empty for every level there is
    std::string contactSheetDir;  // --contact-sheet DIR
    std::string screenshotFile;
    double screenshotAt = 0.0;
    std::string dataDir;
    std::optional<unsigned long long> seed;
    std::string clock;  // ISO local date-time the injected clock starts at
    std::string error;  // set when the line could not be understood

    static CommandLine Parse(int argc, char** argv);
    static const char* Usage();
};

#include "app/CommandLine.h"

#include <cstdlib>
#include <string_view>

#include "core/LocalStorage.h"
#include "tools/solver/LevelRange.h"

CommandLine CommandLine::Parse(int argc, char** argv) {
    CommandLine c;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                c.error = std::string(name) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--headless") {
            c.headless = true;
        } else if (a == "--autoplay") {
            c.autoplay = true;
            c.headless = true;
            // An optional range follows: a word that starts with a digit.
            if (i + 1 < argc && argv[i + 1][0] >= '0' && argv[i + 1][0] <= '9') {
                c.autoplayRange = argv[++i];
                if (!LevelRange::Parse(c.autoplayRange, LocalStorage::TotalLevel))
                    c.error = "--autoplay wants FROM-TO within 1-" +
                              std::to_string(LocalStorage::TotalLevel) + ", got " + c.autoplayRange;
            }
        } else if (a == "--contact-sheet") {
            if (const char* v = value("--contact-sheet")) c.contactSheetDir = v;
            c.headless = true;
        } else if (a == "--drive") {
            c.drive = true;
            c.headless = true;
        } else if (a == "--test-scene") {
            c.testScene = true;
        } else if (a == "--check-content") {
            c.checkContent = true;
        } else if (a == "--screenshot") {
            if (const char* v = value("--screenshot")) c.screenshotFile = v;
        } else if (a == "--at") {
            if (const char* v = value("--at")) c.screenshotAt = std::atof(v);
        } else if (a == "--data-dir") {
            if (const char* v = value("--data-dir")) c.dataDir = v;
        } else if (a == "--seed") {
            if (const char* v = value("--seed")) c.seed = std::strtoull(v, nullptr, 10);
        } else if (a == "--clock") {
            if (const char* v = value("--clock")) c.clock = v;
        } else if (a == "--help" || a == "-h") {
            c.error = "help";
        } else {
            c.error = "unknown option " + std::string(a);
        }
        if (!c.error.empty()) break;
    }
    return c;
}

const char* CommandLine::Usage() {
    return "usage: slotfit [--headless] [--autoplay [FROM-TO]] [--drive] [--check-content] [--test-scene]\n"
           "               [--contact-sheet DIR]\n"
           "               [--screenshot FILE [--at SECONDS]] [--data-dir DIR] [--seed N]\n"
           "               [--clock YYYY-MM-DDTHH:MM:SS]\n";
}

/*
 * Turns the words of a command line into a filled CommandLine and prints the help from the same
 * table. Parse looks each word up with Find, settles where its value comes from and hands that
 * text to the row's function, which checks and stores it. Errors travel as text: an empty string
 * means the value was good, and the first other one ends the walk. Rules between options are
 * checked by CheckCombination once the struct is filled, so the order of the options does not
 * matter.
 */
#include "app/CommandLine.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>

#include "core/LocalStorage.h"
#include "platform/i18n/Language.h"
#include "platform/time/DateTime.h"
#include "tools/solver/LevelRange.h"

#ifndef SLOTFIT_VERSION
// Stands in only when the build defines no version of its own.
#define SLOTFIT_VERSION "0.0.0"
#endif

namespace {

// Checks `value` and stores it; returns the error text, empty when the value is good.
using Apply = std::function<std::string(CommandLine&, const std::string&)>;

// One row of the table. `valueName` serves twice: the help prints it, and the parser takes its
// being null as "no value allowed". `optionalValue` comes last with a default, so rows that need
// their value can leave it out.
struct Option {
    const char* name;
    const char* valueName;  // nullptr: a flag without a value
    const char* help;
    Apply apply;
    bool optionalValue = false;  // the value may be left out (the next word is taken when it is no option)
};

std::string Quoted(const std::string& v) {
    return "\"" + v + "\"";
}

// A duration in seconds of game time: a plain finite number in [0, kMaxSeconds].
std::string ParseSeconds(const char* name, const std::string& v, std::optional<double>& out) {
    double d = 0.0;
    // The number must reach this end, so that "12s", where reading stops at the 's', is refused
    // instead of being taken as 12.
    const char* end = v.data() + v.size();
#if defined(__cpp_lib_to_chars)
    auto [ptr, ec] = std::from_chars(v.data(), end, d);
#else
    // A standard library without floating-point from_chars (the browser build's): strtod in the C
    // locale, held to what from_chars takes (no space, sign '+' or hexadecimal in front).
    std::errc ec{};
    const char* ptr = v.data();
    // "inf" and "nan" fail here on their first letter, while "-inf" gets through and is caught by
    // isfinite below. The cast matters because isdigit is undefined for a negative char.
    const bool plain = !v.empty() &&
                       (std::isdigit(static_cast<unsigned char>(v[0])) || v[0] == '-' || v[0] == '.') &&
                       v.find_first_of("xX") == std::string::npos;
    if (plain) {
        // strtod sets errno only on trouble and never clears it, so an old ERANGE would otherwise
        // look like this number's.
        errno = 0;
        char* stop = nullptr;
        d = std::strtod(v.c_str(), &stop);
        ptr = stop;
        if (errno == ERANGE) ec = std::errc::result_out_of_range;
    } else {
        ec = std::errc::invalid_argument;
    }
#endif
    // from_chars itself accepts "inf" and "nan". A NaN would also slip past the range check below,
    // where both comparisons with it are false, so it has to be stopped here.
    if (v.empty() || ec != std::errc() || ptr != end || !std::isfinite(d))
        return std::string(name) + " wants a number of seconds, got " + Quoted(v);
    if (d < 0.0 || d > CommandLine::kMaxSeconds)
        return std::string(name) + " wants seconds from 0 to " +
               std::to_string(int(CommandLine::kMaxSeconds)) + ", got " + v;
    // Written only after every check, so a refused value leaves the option unset.
    out = d;
    return {};
}

// The table is built once, on the first call, and never changes afterwards, so the row pointers
// Find returns and the names Parse keeps stay valid for the whole run. The rows' order is the
// order of the help.
const std::vector<Option>& Options() {
    static const std::vector<Option> options = {
        {"--headless", nullptr, "run without a window on the fixed step",
         [](CommandLine& c, const std::string&) {
             c.headless = true;
             return std::string();
         }},
        {"--seconds", "N",
         "with --headless or --autoplay: run N s of game time (default: until stdin closes)",
         [](CommandLine& c, const std::string& v) { return ParseSeconds("--seconds", v, c.seconds); }},
        {"--autoplay", "[FROM-TO]", "play the levels (or FROM to TO) headless through the level solver",
         [](CommandLine& c, const std::string& v) {
             c.autoplay = true;
             // The range is parsed here only to refuse a bad one early; what is stored is the
             // text. Empty text, from a plain --autoplay or from "--autoplay=", skips the check
             // and stays empty.
             if (!v.empty() && !LevelRange::Parse(v, LocalStorage::TotalLevel))
                 return "--autoplay wants FROM-TO within 1-" + std::to_string(LocalStorage::TotalLevel) +
                        ", got " + Quoted(v);
             c.autoplayRange = v;
             return std::string();
         },
         true},
        {"--soak", "RUNS",
         "with --autoplay: play the levels RUNS times with seeded extra input between them (1 to 1000)",
         [](CommandLine& c, const std::string& v) {
             int n = 0;
             const char* end = v.data() + v.size();
             auto [ptr, ec] = std::from_chars(v.data(), end, n);
             // Zero is refused because a soakRuns of 0 means that no soak was asked for. A number
             // too large for int comes back as an error in `ec`, and "5x" stops short of `end`.
             if (v.empty() || ec != std::errc() || ptr != end || n < 1 || n > 1000)
                 return "--soak wants a whole number from 1 to 1000, got " + Quoted(v);
             c.soakRuns = n;
             return std::string();
         }},
        {"--in-window", nullptr, "with --autoplay: play in a window, every frame drawn there",
         [](CommandLine& c, const std::string&) {
             c.inWindow = true;
             return std::string();
         }},
        {"--contact-sheet", "DIR", "write every level at its start and won as two PNG sheets into DIR",
         [](CommandLine& c, const std::string& v) {
             // An empty string in this field means the option was not given, so "--contact-sheet="
             // would otherwise be dropped without a word. The other file and folder options refuse
             // an empty value for the same reason.
             if (v.empty()) return std::string("--contact-sheet wants a folder, got an empty name");
             c.contactSheetDir = v;
             return std::string();
         }},
        {"--export-progress", "FILE", "write your progress (every stored setting) to FILE, then exit",
         [](CommandLine& c, const std::string& v) {
             if (v.empty()) return std::string("--export-progress wants a file name");
             c.exportProgressFile = v;
             return std::string();
         }},
        {"--import-progress", "FILE",
         "check FILE, back your progress up beside it, then replace your progress by it, and exit",
         [](CommandLine& c, const std::string& v) {
             if (v.empty()) return std::string("--import-progress wants a file name");
             c.importProgressFile = v;
             return std::string();
         }},
        {"--drive", nullptr, "headless, driven by JSON lines on stdin (see app/Driver.h)",
         [](CommandLine& c, const std::string&) {
             c.drive = true;
             return std::string();
         }},
        {"--screenshot", "FILE", "write one frame as PNG through the software renderer, then exit",
         [](CommandLine& c, const std::string& v) {
             if (v.empty()) return std::string("--screenshot wants a file name");
             c.screenshotFile = v;
             return std::string();
         }},
        {"--at", "SECONDS", "with --screenshot: the game time of that frame (default 0: the first frame)",
         [](CommandLine& c, const std::string& v) { return ParseSeconds("--at", v, c.screenshotAt); }},
        {"--check-content", nullptr, "load every template, picture and rig under assets/; exit 1 on errors",
         [](CommandLine& c, const std::string&) {
             c.checkContent = true;
             return std::string();
         }},
        {"--test-scene", nullptr, "show the drawing test scene instead of the game",
         [](CommandLine& c, const std::string&) {
             c.testScene = true;
             return std::string();
         }},
        {"--data-dir", "DIR",
         "keep progress and logs in DIR (default: yours for the window and --drive, else a new temporary "
         "one)",
         [](CommandLine& c, const std::string& v) {
             if (v.empty()) return std::string("--data-dir wants a folder, got an empty name");
             c.dataDir = v;
             return std::string();
         }},
        {"--lang", "CODE", "show the game in that language for this run (en, de, fr, es, pt_BR, it)",
         [](CommandLine& c, const std::string& v) {
             if (!Language::Known(v))
                 return "--lang wants one of en, de, fr, es, pt_BR, it, got " + Quoted(v);
             c.language = v;
             return std::string();
         }},
        {"--seed", "N", "seed the random numbers (0 to 18446744073709551615)",
         [](CommandLine& c, const std::string& v) {
             unsigned long long n = 0;
             const char* end = v.data() + v.size();
             auto [ptr, ec] = std::from_chars(v.data(), end, n);
             // For an unsigned type from_chars takes no minus sign, so "-1" is an error here and
             // does not wrap round to the largest seed. One above the largest value fails through
             // `ec`.
             if (v.empty() || ec != std::errc() || ptr != end)
                 return "--seed wants a whole number from 0 to 18446744073709551615, got " + Quoted(v);
             c.seed = n;
             return std::string();
         }},
        {"--clock", "YYYY-MM-DDTHH:MM:SS", "start the game's local clock at that date and time",
         [](CommandLine& c, const std::string& v) {
             // The parser reads a known prefix; anything after the seconds is not a date-time.
             const bool known = v.size() == 10 || v.size() == 16 || v.size() == 19;
             // The three lengths are a date alone (10), a date with hours and minutes (16) and one
             // with seconds (19). A trailing "Z" makes 20 characters and is refused before the
             // parser sees it.
             if (!known || !DateTime::ParseIsoLocal(v))
                 return "--clock wants YYYY-MM-DDTHH:MM:SS in the years 1 to 9999, got " + Quoted(v);
             c.clock = v;
             return std::string();
         }},
        {"--help", nullptr, "print this help and exit",
         [](CommandLine& c, const std::string&) {
             c.help = true;
             return std::string();
         }},
        {"--version", nullptr, "print the version and exit",
         [](CommandLine& c, const std::string&) {
             c.version = true;
             return std::string();
         }},
    };
    return options;
}

// Exact match only, no shortened names; nullptr when no row fits. Since -h is turned into --help
// before the search, the two count as the same option when Parse looks for repeats.
const Option* Find(std::string_view name) {
    if (name == "-h") name = "--help";
    for (const Option& o : Options())
        if (name == o.name) return &o;
    return nullptr;
}

// Options that only mean something beside another one, and modes that exclude each other.
std::string CheckCombination(const CommandLine& c) {
    // An optional tests true once it is set, whatever it holds, so "--at 0" without --screenshot
    // is still caught.
    if (c.screenshotAt && c.screenshotFile.empty()) return "--at goes with --screenshot FILE";
    if (c.seconds && !c.headless && !c.autoplay) return "--seconds goes with --headless or --autoplay";
    if (c.inWindow && !c.autoplay) return "--in-window goes with --autoplay";
    if (c.soakRuns && !c.autoplay) return "--soak goes with --autoplay";
    // Each run asked for adds 1, so --drive with --autoplay makes 2 and is refused. --headless and
    // --test-scene are not counted and may stand beside any of these.
    int modes = int(c.drive) + int(c.autoplay) + int(c.checkContent) + int(!c.screenshotFile.empty()) +
                int(!c.contactSheetDir.empty()) + int(!c.exportProgressFile.empty()) +
                int(!c.importProgressFile.empty());
    if (modes > 1)
        return "--drive, --autoplay, --screenshot, --contact-sheet, --check-content, "
               "--export-progress and --import-progress are separate runs: pick one";
    return {};
}

}  // namespace

CommandLine CommandLine::Parse(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Parse(args);
}

// Stops at the first error. Fields stored before it keep their values, so `error` has to be looked
// at before anything else in the result.
CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine c;
    // Holds views of the names in the table, not of `arg`, which is gone at the end of each pass.
    std::set<std::string_view> seen;
    for (size_t i = 0; i < args.size() && c.error.empty(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool inlineValue = false;
        // --name=value is the same as --name value.
        if (const size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            // Only the first '=' splits, so "--data-dir=a=b" gives the value "a=b". The value is
            // copied out before `arg` is cut down to the name.
            value = arg.substr(eq + 1);
            arg.resize(eq);
            inlineValue = true;
        }
        const Option* o = Find(arg);
        if (!o) {
            // Quotes the whole word as typed, since `arg` may have lost its value by now.
            c.error = "unknown option " + Quoted(args[i]);
            break;
        }
        if (!seen.insert(o->name).second) {
            c.error = std::string(o->name) + " is given twice";
            break;
        }
        // The next word is taken unless it is empty or starts with '-': "--autoplay 3-5" uses up
        // both words, while "--autoplay --soak 2" leaves --soak for the next pass.
        if (o->optionalValue && !inlineValue) {
            if (i + 1 < args.size() && !args[i + 1].empty() && args[i + 1][0] != '-') value = args[++i];
        } else if (o->valueName && !inlineValue) {
            // A required value is the next word whatever it looks like. "--seconds -5" therefore
            // reaches the range check and gets its message, and "--seconds --headless" is refused
            // as not being a number.
            if (i + 1 >= args.size()) {
                c.error = std::string(o->name) + " needs a value (" + o->valueName + ")";
                break;
            }
            value = args[++i];
        } else if (!o->valueName && inlineValue) {
            c.error = std::string(o->name) + " takes no value";
            break;
        }
        c.error = o->apply(c, value);
    }
    // --help and --version skip the combination rules, so "--help --soak 2" still prints the help.
    if (c.error.empty() && !c.help && !c.version) c.error = CheckCombination(c);
    return c;
}

std::string CommandLine::Usage() {
    std::string out =
        "usage: slotfit [OPTION]...\n"
        "Without options: the game in a window (headless autoplay when there is no display).\n\n";
    for (const Option& o : Options()) {
        std::string left = std::string("  ") + o.name;
        if (o.valueName) left += std::string(" ") + o.valueName;
        // Pads the left column to 32 characters so the help texts line up; the --clock row, the
        // longest, takes 29. A row of 32 or more would get two spaces instead and push its help
        // text to the right.
        if (left.size() < 32)
            left.resize(32, ' ');
        else
            left += "  ";
        out += left + o.help + "\n";
    }
    return out;
}

const char* CommandLine::Version() {
    return SLOTFIT_VERSION;
}

/*
 * Counts the fewest moves of a level and puts the number into the level's JSON file. Store drives
 * it: Count builds the level and asks the solver, WithFewest edits the text in memory, and the
 * file is written only when the text has changed. The text is searched and cut, not parsed and
 * printed again, so Walk tracks the nesting to tell the Level's own fields from deeper ones.
 */
#include "tools/solver/FewestStore.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

#include "game/GameController.h"
#include "game/Level.h"
#include "platform/content/FileRead.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "tools/solver/LevelSolver.h"

namespace fs = std::filesystem;

std::optional<int> FewestStore::Count(const std::string& resourcePath) {
    // Has to exist before the scene is instantiated, and is the one whose scene is cleared at the
    // end.
    Engine engine;
    auto t = Resources::LoadTemplate(resourcePath);
    if (!t) return std::nullopt;
    const std::vector<SceneObject*> roots = t->InstantiateScene();
    // Only the first root is looked at, so the Level must sit on it.
    const Level* level = roots.empty() ? nullptr : roots.front()->GetComponent<Level>();
    std::optional<int> count;
    if (level) count = LevelSolver::FewestMoves(*level);
    // Done after the solver is finished, since `level` points into this scene.
    engine.GetScene().Clear();
    return count;
}

namespace {

// Walks JSON text from `from` while the nesting stays at or above `depth` (strings skipped); returns
// where it stopped: at `to`, or just past the brace that closes the starting level.
size_t Walk(const std::string& text, size_t from, size_t to, int& depth) {
    // The walk must start outside a string. Braces inside strings are skipped, and an escaped
    // quote does not end one.
    bool inString = false;
    for (size_t i = from; i < to; ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // The caller's own variable is changed, so it can read how deep the walk was when it
            // stopped.
            ++depth;
        } else if ((c == '}' || c == ']') && --depth == 0) {
            return i + 1;
        }
    }
    return to;
}

}  // namespace

std::optional<std::string> FewestStore::WithFewest(const std::string& text, int fewest) {
    // Matches only when "fields" comes straight after "type" in the text.
    static const std::regex component(R"re("type"\s*:\s*"Level"\s*,\s*"fields"\s*:\s*\{)re");
    std::smatch m;
    if (!std::regex_search(text, m, component)) return std::nullopt;
    const size_t open = size_t(m.position(0) + m.length(0));
    // `open` is just past the brace of the fields, so the walk begins one level in and ends where
    // that brace closes.
    int depth = 1;
    const size_t end = Walk(text, open, text.size(), depth);
    const std::string value = "\"fewestDrags\": " + std::to_string(fewest);
    // A field of that name nested deeper (in a record of another field) is not the Level's.
    static const std::regex field(R"re("fewestDrags"\s*:\s*-?[0-9]+)re");
    for (auto it = std::sregex_iterator(text.begin() + long(open), text.begin() + long(end), field);
         it != std::sregex_iterator(); ++it) {
        const size_t at = open + size_t(it->position(0));
        // Counts the nesting anew for each match. In {"a": {"fewestDrags": 3}} the depth there is
        // 2, so the match is passed over.
        int d = 1;
        Walk(text, open, at, d);
        if (d == 1) return text.substr(0, at) + value + text.substr(at + size_t(it->length(0)));
    }
    // Added as the first field, indented as the next line is.
    const size_t next = text.find_first_not_of(" \t\r\n", open);
    std::string lead = text.substr(open, next - open);
    // Empty fields: the value goes in alone, as a comma would leave broken JSON.
    if (next != std::string::npos && text[next] == '}')
        return text.substr(0, open) + lead + value + text.substr(next);
    if (lead.empty()) lead = " ";
    // The white space is used twice, before the new field and again before the old first one, so
    // each keeps its own line.
    return text.substr(0, open) + lead + value + "," + text.substr(open);
}

std::optional<int> FewestStore::Store(int number) {
    const std::string resource = GameController::LevelPath + std::to_string(number);
    const std::optional<int> count = Count(resource);
    if (!count) {
        Log::Errorf("{}: no level to count", resource);
        return std::nullopt;
    }
    const fs::path file = fs::path(Resources::Root()) / (resource + ".json");
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A file that could not be opened leaves the stream failed.
    if (!in) {
        Log::Errorf("{}: not readable", file.string());
        return std::nullopt;
    }
    const std::optional<std::string> edited = WithFewest(text.str(), *count);
    if (!edited) {
        Log::Errorf("{}: no Level component with fields", file.string());
        return std::nullopt;
    }
    if (*edited != text.str()) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << *edited;
        // Closing writes out what is still buffered, so a failure there shows in the check below.
        out.close();
        if (!out) {
            Log::Errorf("{}: not written", file.string());
            return std::nullopt;
        }
    }
    return count;
}

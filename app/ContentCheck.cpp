#include "app/ContentCheck.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <set>
#include <vector>

#include "game/GameController.h"
#include "game/Level.h"

#include "game/check/LevelCheck.h"
#include "game/check/TextCheck.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteAssets.h"
#include "platform/scene/Engine.h"
#include "platform/skeleton/SkeletonData.h"
#include "tools/solver/LevelSolver.h"

namespace fs = std::filesystem;

namespace {

// Folders of plain JSON data that are not templates (simulator settings, manifests).
bool IsDataFile(const fs::path& rel) {
    const std::string first = rel.begin()->string();
    return first == "Simulation" || first == "AdsSettings" || first == "Skeletons" ||
           rel.filename() == "manifest.json";
}

// "Levels/Level_12" -> 12; 0 for any other path.
int LevelNumberOf(const std::string& resourcePath) {
    const std::string prefix = GameController::LevelPath;
    if (resourcePath.rfind(prefix, 0) != 0) return 0;
    const char* first = resourcePath.data() + prefix.size();
    const char* last = resourcePath.data() + resourcePath.size();
    int n = 0;
    auto [end, ec] = std::from_chars(first, last, n);
    return ec == std::errc() && end == last && n > 0 ? n : 0;
}

// A level the game can play has slots, each one a real slot, and stores the fewest drags its win takes
// as the solver counts them (stars are earned against it).
void CheckLevel(const std::string& path, SceneObject* root) {
    Level* level = root ? root->GetComponent<Level>() : nullptr;
    if (!level) {
        Log::Errorf("{}: the level root has no Level component", path);
        return;
    }
    if (level->slots.empty()) Log::Errorf("{}: the level has no slots", path);
    for (size_t i = 0; i < level->slots.size(); ++i)
        if (!level->slots[i]) Log::Errorf("{}: slots[{}] is none", path, i);
    const int fewest = LevelSolver::FewestMoves(*level);
    if (level->fewestDrags != fewest)
        Log::Errorf("{}: fewestDrags is {}, the solver counts {} (build/solver --store-fewest writes it)",
                    path, level->fewestDrags, fewest);
}

}  // namespace

int CheckContent(const std::string& assetsRoot) {
    int errors = 0;
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(assetsRoot, ec)) {
        Log::Errorf("Content check: no assets folder at \"{}\"", assetsRoot);
        return 1;
    }
    const long before = Log::NextLineNumber();
    fs::path base(assetsRoot);
    if (!base.has_filename()) base = base.parent_path();
    // Non-throwing throughout: a link loop or an unreadable entry is reported, and the walk goes on.
    for (auto it = fs::recursive_directory_iterator(base, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code statusError;
        const fs::file_status status = it->status(statusError);
        if (statusError && statusError != std::errc::no_such_file_or_directory) {
            const std::string rel = it->path().lexically_relative(base).string();
            if (statusError == std::errc::too_many_symbolic_link_levels)
                Log::Errorf("{}: a loop of symbolic links", rel);
            else
                Log::Errorf("{}: {}", rel, statusError.message());
        } else if (fs::is_regular_file(status)) {
            files.push_back(it->path());
        }
    }
    if (ec) Log::Errorf("Content check: the walk of \"{}\" stopped: {}", assetsRoot, ec.message());
    std::sort(files.begin(), files.end());
    int templates = 0;
    std::set<int> levelFiles;
    TextCheck texts;
    for (const fs::path& file : files) {
        const fs::path rel = file.lexically_relative(base);
        if (file.extension() != ".json" || IsDataFile(rel)) continue;
        std::string path = rel.string();
        path.resize(path.size() - 5);  // resource paths carry no extension
        const int levelNumber = LevelNumberOf(path);
        if (levelNumber > 0) levelFiles.insert(levelNumber);
        // Each template is built in an engine of its own, reading from `assetsRoot`.
        Engine engine;
        Resources::SetRoot(assetsRoot);
        auto t = Resources::LoadTemplate(path);
        if (!t) continue;  // the loader logged why
        // Building an instance finds every field, type and reference error.
        int count = 0;
        const std::vector<SceneObject*> roots = t->InstantiateScene(&count);
        if (levelNumber > 0) CheckLevel(path, roots.empty() ? nullptr : roots.front());
        texts.Add(path, roots);
        engine.GetScene().Clear();
        ++templates;
    }
    texts.Finish();
    // The game offers the levels from 1 up to the last one made; each one between needs its file.
    if (levelFiles.empty()) Log::Error("Content check: no level files under Levels/");
    const int lastLevel = levelFiles.empty() ? 0 : *levelFiles.rbegin();
    for (int n = 1; n <= lastLevel; ++n)
        if (!levelFiles.count(n))
            Log::Errorf("{}{}: missing, though the levels run from 1 to {}", GameController::LevelPath, n,
                        lastLevel);
    // Pictures and rigs that no template names yet must still load.
    Engine engine;
    Resources::SetRoot(assetsRoot);
    int pictures = 0;
    for (const fs::path& file : files) {
        const fs::path rel = file.lexically_relative(base);
        const std::string ext = file.extension().string();
        if (ext == ".svg" || ext == ".png") {
            std::string error;
            if (!SpriteAssets::CheckFile(file.string(), error)) Log::Errorf("{}: {}", rel.string(), error);
            ++pictures;
        } else if (ext == ".json" && rel.begin()->string() == "Skeletons") {
            if (!SkeletonData::Load(rel.string())) Log::Errorf("{}: the rig does not load", rel.string());
        }
    }
    // The rules of a playable level, on every level there is.
    LevelCheck::CheckAll(assetsRoot);
    for (const LogLine& line : Log::Lines(before))
        if (line.level == LogLevel::Error) ++errors;
    Log::Infof("Content check: {} templates, {} pictures, {} files, {} errors", templates, pictures,
               files.size(), errors);
    return errors;
}

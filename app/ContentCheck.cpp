#include "app/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteAssets.h"
#include "platform/scene/Engine.h"
#include "platform/skeleton/SkeletonData.h"
#include "tools/solver/LevelCheck.h"

namespace fs = std::filesystem;

namespace {

// Folders of plain JSON data that are not templates (simulator settings, manifests).
bool IsDataFile(const fs::path& rel) {
    const std::string first = rel.begin()->string();
    return first == "Simulation" || first == "AdsSettings" || first == "Skeletons" || rel.filename() == "manifest.json";
}

}  // namespace

int CheckContent(const std::string& assetsRoot) {
    int errors = 0;
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(assetsRoot, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file()) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    const long before = Log::NextLineNumber();
    int templates = 0;
    for (const fs::path& file : files) {
        const fs::path rel = fs::relative(file, assetsRoot);
        if (file.extension() != ".json" || IsDataFile(rel)) continue;
        std::string path = rel.string();
        path.resize(path.size() - 5);  // resource paths carry no extension
        auto t = Resources::LoadTemplate(path);
        if (!t) continue;  // the loader logged why
        // Building an instance finds every field, type and reference error.
        Engine engine;
        int count = 0;
        t->InstantiateScene(&count);
        engine.GetScene().Clear();
        ++templates;
    }
    // Pictures and rigs that no template names yet must still load.
    int pictures = 0;
    for (const fs::path& file : files) {
        const fs::path rel = fs::relative(file, assetsRoot);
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

#include "platform/content/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/content/FileRead.h"
#include "platform/log/Log.h"
#include "platform/run/RunState.h"

namespace fs = std::filesystem;

namespace {

// A run's assets folder and templates. The default run's folder is the process's (start-up sets it);
// an engine's run reads that one until it sets its own.
struct ResourcesRun {
    std::optional<std::string> root;
    std::map<std::string, std::shared_ptr<Template>> templates;
    std::mutex mutex;
};

ResourcesRun& DefaultRun() {
    ResourcesRun& run = RunState::Default().Get<ResourcesRun>();
    if (!run.root) {
        const char* env = std::getenv("SLOTFIT_ASSETS");
        run.root = std::string(env && *env ? env : SLOTFIT_ASSETS_DIR);
    }
    return run;
}

ResourcesRun& Run() {
    return RunState::Current().IsDefault() ? DefaultRun() : CurrentRun<ResourcesRun>();
}

bool SafeRelative(const std::string& path) {
    // Resource paths come from content; they stay inside the assets folder.
    return content_detail::IsInsideAssets(path);
}

}  // namespace

const std::string& Resources::Root() {
    ResourcesRun& run = Run();
    return run.root ? *run.root : *DefaultRun().root;
}
void Resources::SetRoot(const std::string& folder) {
    Run().root = folder;
}

std::string Resources::FindFile(const std::string& path, const std::string& defaultExtension) {
    if (!SafeRelative(path)) return "";
    const fs::path base = fs::path(Root()) / path;
    std::error_code ec;
    if (!defaultExtension.empty() && base.extension().empty()) {
        fs::path withExt = base;
        withExt += defaultExtension;
        if (fs::is_regular_file(withExt, ec)) return withExt.string();
    }
    if (fs::is_regular_file(base, ec)) return base.string();
    return "";
}

std::optional<std::string> Resources::ReadText(const std::string& file, size_t cap) {
    std::string text, error;
    if (FileRead::ReadAll(file, cap, text, error)) return text;
    Log::Errorf("{}: {}", file, error);
    return std::nullopt;
}

std::shared_ptr<Template> Resources::LoadTemplate(const std::string& path) {
    ResourcesRun& run = Run();
    {
        std::lock_guard lock(run.mutex);
        auto it = run.templates.find(path);
        if (it != run.templates.end()) return it->second;
    }
    const std::string file = FindFile(path);
    if (file.empty()) {
        Log::Errorf("Resource not found: {}", path);
        return nullptr;
    }
    auto text = ReadText(file);
    if (!text) return nullptr;  // logged, naming the file
    auto t = Template::Parse(path, *text);
    if (!t) return nullptr;
    std::lock_guard lock(run.mutex);
    run.templates[path] = t;
    return t;
}

std::optional<Json> Resources::LoadJson(const std::string& path, size_t cap) {
    const std::string file = FindFile(path);
    if (file.empty()) {
        Log::Errorf("Resource not found: {}", path);
        return std::nullopt;
    }
    auto text = ReadText(file, cap);
    if (!text) return std::nullopt;
    Json json;
    std::string error;
    if (!FileRead::ParseJson(*text, json, error)) {
        Log::Errorf("{}: {}", path, error);
        return std::nullopt;
    }
    return json;
}

size_t Resources::UnloadUnusedAssets() {
    size_t dropped = 0;
    {
        ResourcesRun& run = Run();
        std::lock_guard lock(run.mutex);
        for (auto it = run.templates.begin(); it != run.templates.end();) {
            if (it->second.use_count() == 1) {
                it = run.templates.erase(it);
                ++dropped;
            } else {
                ++it;
            }
        }
    }
    return dropped + Assets::UnloadUnused();
}

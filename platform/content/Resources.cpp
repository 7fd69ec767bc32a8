/*
 * Turns resource paths into files under the current run's assets folder and loads them as
 * templates or JSON. LoadTemplate and LoadJson both go through FindFile and ReadText before
 * parsing, and give an empty result when a step fails. Parsed templates are cached per run under
 * their resource path until UnloadUnusedAssets drops them; JSON is read again on each call.
 */
#include "platform/content/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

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
    // Filled on first use; an environment variable that is set but empty counts as unset. A folder
    // given to SetRoot stays, since the value is then present.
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
    // DefaultRun fills its root before returning, so this dereference has a value.
    return run.root ? *run.root : *DefaultRun().root;
}
void Resources::SetRoot(const std::string& folder) {
    Run().root = folder;
}

std::string Resources::FindFile(const std::string& path, const std::string& defaultExtension) {
    if (!SafeRelative(path)) return "";
    const fs::path base = fs::path(Root()) / path;
    std::error_code ec;
    // "Levels/Level_1" is tried as Level_1.json first, then under its bare name. A name such as
    // "v1.2" already counts as having an extension, so nothing is added to it.
    if (!defaultExtension.empty() && base.extension().empty()) {
        fs::path withExt = base;
        withExt += defaultExtension;
        if (fs::is_regular_file(withExt, ec)) return withExt.string();
    }
    if (fs::is_regular_file(base, ec)) return base.string();
    return "";
}

std::optional<std::string> Resources::ReadText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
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
    if (!text) {
        Log::Errorf("Resource not readable: {}", path);
        return nullptr;
    }
    auto t = Template::Parse(path, *text);
    if (!t) return nullptr;
    // The lock is not held while reading and parsing. Two threads that miss together both parse,
    // and the later one replaces the cached entry; the earlier caller's template stays valid
    // through its own pointer.
    std::lock_guard lock(run.mutex);
    run.templates[path] = t;
    return t;
}

std::optional<Json> Resources::LoadJson(const std::string& path) {
    const std::string file = FindFile(path);
    if (file.empty()) {
        Log::Errorf("Resource not found: {}", path);
        return std::nullopt;
    }
    auto text = ReadText(file);
    if (!text) {
        Log::Errorf("Resource not readable: {}", path);
        return std::nullopt;
    }
    try {
        return Json::parse(*text);
    } catch (const Json::exception& e) {
        Log::Errorf("{}: malformed JSON: {}", path, e.what());
        return std::nullopt;
    }
}

size_t Resources::UnloadUnusedAssets() {
    size_t dropped = 0;
    {
        ResourcesRun& run = Run();
        std::lock_guard lock(run.mutex);
        for (auto it = run.templates.begin(); it != run.templates.end();) {
            // A count of one means that only the cache holds the template. LoadTemplate copies
            // cached pointers under the same lock, so none is handed out between this test and the
            // erase.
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

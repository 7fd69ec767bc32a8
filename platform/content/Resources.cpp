#include "platform/content/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/content/FileRead.h"
#include "platform/log/Log.h"

namespace fs = std::filesystem;

namespace {

std::string& RootSlot() {
    static std::string root = [] {
        const char* env = std::getenv("SLOTFIT_ASSETS");
        return std::string(env && *env ? env : SLOTFIT_ASSETS_DIR);
    }();
    return root;
}

std::map<std::string, std::shared_ptr<Template>>& TemplateCache() {
    static std::map<std::string, std::shared_ptr<Template>> cache;
    return cache;
}

std::mutex& CacheMutex() {
    static std::mutex m;
    return m;
}

bool SafeRelative(const std::string& path) {
    // Resource paths come from content; they stay inside the assets folder.
    return content_detail::IsInsideAssets(path);
}

}  // namespace

const std::string& Resources::Root() {
    return RootSlot();
}
void Resources::SetRoot(const std::string& folder) {
    RootSlot() = folder;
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
    {
        std::lock_guard lock(CacheMutex());
        auto it = TemplateCache().find(path);
        if (it != TemplateCache().end()) return it->second;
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
    std::lock_guard lock(CacheMutex());
    TemplateCache()[path] = t;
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
        std::lock_guard lock(CacheMutex());
        for (auto it = TemplateCache().begin(); it != TemplateCache().end();) {
            if (it->second.use_count() == 1) {
                it = TemplateCache().erase(it);
                ++dropped;
            } else {
                ++it;
            }
        }
    }
    return dropped + Assets::UnloadUnused();
}

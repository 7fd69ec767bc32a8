#include "platform/content/Resources.h"

#include <nlohmann/json.hpp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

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

std::optional<std::string> Resources::ReadText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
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
    if (!text) {
        Log::Errorf("Resource not readable: {}", path);
        return nullptr;
    }
    auto t = Template::Parse(path, *text);
    if (!t) return nullptr;
    std::lock_guard lock(CacheMutex());
    TemplateCache()[path] = t;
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

// Curve assets: JSON files under the assets folder, read by Curve::FromJson.
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/content/Assets.h"
#include "platform/content/FileRead.h"
#include "platform/content/Resources.h"
#include "platform/log/Log.h"
#include "platform/tween/Curve.h"

namespace {

// An unreadable file gives null, but bad keys cost only themselves: they are logged and the rest
// of the curve is returned.
std::shared_ptr<Curve> LoadCurve(const std::string& path) {
    std::filesystem::path file(path);
    if (!file.is_absolute()) file = std::filesystem::path(Resources::Root()) / file;
    std::error_code ec;
    // The extension is added only when the path as written is absent and has none, so "Curves/Bar"
    // can find Curves/Bar.json.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec)) && file.extension().empty())
        file += ".json";
    nlohmann::json j;
    std::string error;
    if (!FileRead::ReadJson(file.string(), FileRead::kSettingsBytes, j, error)) {
        Log::Errorf("Curve asset {}: {}: {}", path, file.string(), error);
        return nullptr;
    }
    std::vector<std::string> errors;
    Curve curve = Curve::FromJson(j, &errors);
    for (const std::string& e : errors) Log::Errorf("Curve asset {}: {}", path, e);
    return std::make_shared<Curve>(std::move(curve));
}

// The variable exists for its initialiser, which registers the loader during static
// initialisation.
[[maybe_unused]] const bool registered = [] {
    Assets::RegisterLoader<Curve>(LoadCurve);
    return true;
}();

}  // namespace

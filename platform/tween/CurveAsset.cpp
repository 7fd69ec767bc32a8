// Curve assets: JSON files under the assets folder, read by Curve::FromJson.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/content/Assets.h"
#include "platform/content/Resources.h"
#include "platform/log/Log.h"
#include "platform/tween/Curve.h"

namespace {

std::shared_ptr<Curve> LoadCurve(const std::string& path) {
    std::filesystem::path file(path);
    if (!file.is_absolute()) file = std::filesystem::path(Resources::Root()) / file;
    if (!std::filesystem::exists(file) && file.extension().empty()) file += ".json";
    std::ifstream in(file);
    if (!in) {
        Log::Errorf("Curve asset {}: cannot open {}", path, file.string());
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded()) {
        Log::Errorf("Curve asset {}: malformed JSON", path);
        return nullptr;
    }
    std::vector<std::string> errors;
    Curve curve = Curve::FromJson(j, &errors);
    for (const std::string& e : errors) Log::Errorf("Curve asset {}: {}", path, e);
    return std::make_shared<Curve>(std::move(curve));
}

[[maybe_unused]] const bool registered = [] {
    Assets::RegisterLoader<Curve>(LoadCurve);
    return true;
}();

}  // namespace

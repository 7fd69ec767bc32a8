// Content by resource path under the assets folder: templates ("Levels/Level_1" is
// assets/Levels/Level_1.json), settings records, and typed assets through Assets.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/content/Assets.h"
#include "platform/content/FieldTraits.h"
#include "platform/content/FileRead.h"
#include "platform/content/Template.h"

class Resources {
  public:
    // The assets folder: SLOTFIT_ASSETS when set, else the one the build was made from.
    static const std::string& Root();
    static void SetRoot(const std::string& folder);
    // The file a resource path names ("Levels/Level_1" -> <root>/Levels/Level_1.json); empty when absent.
    static std::string FindFile(const std::string& path, const std::string& defaultExtension = ".json");
    // A regular file of at most `cap` bytes; none and an error line naming the file otherwise.
    static std::optional<std::string> ReadText(const std::string& file,
                                               size_t cap = FileRead::kTemplateBytes);

    // Cached; none and an error line when missing or malformed.
    static std::shared_ptr<Template> LoadTemplate(const std::string& path);
    // A record asset: { "type": "Name", "fields": { ... } } or a bare object of fields.
    template <typename T>
    static std::shared_ptr<T> LoadRecord(const std::string& path) {
        auto json = LoadJson(path);
        if (!json) return nullptr;
        auto record = std::make_shared<T>();
        LoadContext ctx;
        ctx.file = path;
        const Json& fields = json->contains("fields") ? (*json)["fields"] : *json;
        if (json->contains("fields")) {
            LoadContext::PathGuard g(ctx, "fields");
            ReadRecord(*record, fields, ctx);
        } else {
            ReadRecord(*record, fields, ctx);
        }
        ctx.Finish();
        return record;
    }
    static std::optional<Json> LoadJson(const std::string& path, size_t cap = FileRead::kSettingsBytes);
    template <typename T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return Assets::Load<T>(path);
    }

    // Drops templates and assets that nothing holds any more.
    static size_t UnloadUnusedAssets();
};

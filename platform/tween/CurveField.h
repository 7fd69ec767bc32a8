// Curves as editor fields: inline ({"keys": [...]}, see Curve::FromJson) or an asset path
// ("Curves/LoadingBar.json"). Include beside a component that declares a Curve field.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/content/FieldTraits.h"
#include "platform/tween/Curve.h"

template <>
struct FieldTraits<Curve> {
    static void Read(Curve& out, const Json& j, LoadContext& ctx) {
        if (j.is_string()) {
            auto asset = Assets::Load<Curve>(j.get<std::string>());
            if (asset)
                out = *asset;
            else
                ctx.Error("curve \"" + j.get<std::string>() + "\" could not be loaded");
            return;
        }
        std::vector<std::string> errors;
        Curve curve = Curve::FromJson(j, &errors);
        for (const std::string& e : errors) ctx.Error(e);
        if (errors.empty()) out = std::move(curve);  // a bad curve leaves the default
    }
    static Json Write(const Curve& c) { return c.ToJson(); }
};

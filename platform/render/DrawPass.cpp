#include "platform/render/DrawPass.h"

#include <algorithm>

namespace {

std::vector<DrawPass>& Passes() {
    static std::vector<DrawPass> passes;
    return passes;
}

}  // namespace

bool DrawPasses::Register(DrawPass pass) {
    auto& all = Passes();
    all.push_back(std::move(pass));
    std::stable_sort(all.begin(), all.end(),
                     [](const DrawPass& a, const DrawPass& b) { return a.order < b.order; });
    return true;
}

const std::vector<DrawPass>& DrawPasses::All() {
    return Passes();
}

bool DrawPasses::Owned(const SceneObject& object) {
    for (const DrawPass& p : Passes())
        if (p.ownsTree && p.ownsTree(object)) return true;
    return false;
}

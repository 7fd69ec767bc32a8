#include "platform/render/DrawPass.h"

#include <algorithm>

#include "platform/run/RunState.h"

namespace {

// Passes registered before any engine (from static initialisers) are the default run's; each engine's
// run starts from a copy of them, so a pass one engine adds reaches no other.
struct PassList {
    bool copied = false;
    std::vector<DrawPass> passes;
};

std::vector<DrawPass>& Passes() {
    PassList& own = CurrentRun<PassList>();
    if (!own.copied && !RunState::Current().IsDefault()) {
        own.passes = RunState::Default().Get<PassList>().passes;
        own.copied = true;
    }
    return own.passes;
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

#include "platform/content/Assets.h"

std::map<Assets::Key, std::shared_ptr<void>>& Assets::Cache() {
    static std::map<Key, std::shared_ptr<void>> cache;
    return cache;
}

std::mutex& Assets::Mutex() {
    static std::mutex m;
    return m;
}

size_t Assets::UnloadUnused() {
    std::lock_guard lock(Mutex());
    size_t dropped = 0;
    for (auto it = Cache().begin(); it != Cache().end();) {
        if (it->second.use_count() == 1) {
            it = Cache().erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

size_t Assets::CachedCount() {
    std::lock_guard lock(Mutex());
    return Cache().size();
}

void Assets::ClearCache() {
    std::lock_guard lock(Mutex());
    Cache().clear();
}

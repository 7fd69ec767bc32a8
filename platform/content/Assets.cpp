/*
 * The non-template half of the asset cache: each function takes the current run's cache and works
 * under its mutex.
 */
#include "platform/content/Assets.h"

#include "platform/run/RunState.h"

Assets::Cache& Assets::RunCache() {
    return CurrentRun<Cache>();
}

size_t Assets::UnloadUnused() {
    Cache& cache = RunCache();
    std::lock_guard lock(cache.mutex);
    size_t dropped = 0;
    for (auto it = cache.assets.begin(); it != cache.assets.end();) {
        // One use means only the cache holds the asset; the lock stops Load from handing out a
        // copy before the erase.
        if (it->second.use_count() == 1) {
            it = cache.assets.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

size_t Assets::CachedCount() {
    Cache& cache = RunCache();
    std::lock_guard lock(cache.mutex);
    return cache.assets.size();
}

void Assets::ClearCache() {
    Cache& cache = RunCache();
    std::lock_guard lock(cache.mutex);
    cache.assets.clear();
}

// Assets loaded by path (sprites, clips, curves, records), cached per type until no longer used, in
// the running engine's run (the default run before any engine). Modules register one loader per asset
// type, for the whole process; content fields of type std::shared_ptr<T> use it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <vector>

class Assets {
  public:
    template <typename T>
    using Loader = std::function<std::shared_ptr<T>(const std::string& path)>;

    template <typename T>
    static void RegisterLoader(Loader<T> loader) {
        Slot<T>() = std::move(loader);
    }
    template <typename T>
    static bool HasLoader() {
        return bool(Slot<T>());
    }

    // The cached asset, or a fresh load; none (the loader logs why) when it cannot be had.
    template <typename T>
    static std::shared_ptr<T> Load(const std::string& path) {
        const Key key{std::type_index(typeid(T)), path};
        Cache& cache = RunCache();
        {
            std::lock_guard lock(cache.mutex);
            auto it = cache.assets.find(key);
            if (it != cache.assets.end()) return std::static_pointer_cast<T>(it->second);
        }
        auto& loader = Slot<T>();
        if (!loader) return nullptr;
        std::shared_ptr<T> asset = loader(path);
        if (!asset) return nullptr;
        std::lock_guard lock(cache.mutex);
        cache.assets[key] = asset;
        return asset;
    }

    // Drops what nothing but the cache holds.
    static size_t UnloadUnused();
    static size_t CachedCount();
    static void ClearCache();

  private:
    using Key = std::pair<std::type_index, std::string>;
    template <typename T>
    static Loader<T>& Slot() {
        static Loader<T> loader;
        return loader;
    }
    struct Cache {
        std::map<Key, std::shared_ptr<void>> assets;
        std::mutex mutex;
    };
    static Cache& RunCache();
};

// One table of EventDispacher: event name -> the handlers registered under it, in order.
//
// Writers (under a mutex) publish a fresh immutable copy of the map; readers take the copy in force
// with plain atomics and no lock, so a dispatch never waits on a registration and a handler may
// register or remove listeners while it runs. A replaced copy is freed by a later writer once no
// reader is between loading a copy and taking its handler list.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/EventHandler.h"

using ListenerId = uint64_t;

template <typename... Args>
class EventTable {
  public:
    struct Entry {
        ListenerId id;
        HandlerKey key;
        Callback<Args...> call;
    };
    using List = std::vector<Entry>;

    static EventTable& Get() {
        static EventTable table;
        return table;
    }

    ~EventTable() {
        delete current_.load();
        for (const Map* m : retired_) delete m;
    }

    // The handlers of `name` as they are now; null when it has no entry.
    std::shared_ptr<const List> Find(std::string_view name) const {
        readers_.fetch_add(1);
        const Map* map = current_.load();
        std::shared_ptr<const List> list;
        if (const auto it = map->find(name); it != map->end()) list = it->second;
        readers_.fetch_sub(1);
        return list;
    }

    void Add(std::string_view name, Entry entry) {
        std::lock_guard lock(mutex_);
        const Map& old = *current_.load();
        auto* map = new Map(old);
        const auto it = old.find(name);
        auto list = it == old.end() ? std::make_shared<List>() : std::make_shared<List>(*it->second);
        list->push_back(std::move(entry));
        (*map)[std::string(name)] = std::move(list);
        Publish(map);
    }

    // Removes the last entry of `name` that `match` accepts.
    template <typename Match>
    bool RemoveLast(std::string_view name, Match match) {
        std::lock_guard lock(mutex_);
        const Map& old = *current_.load();
        const auto it = old.find(name);
        if (it == old.end()) return false;
        const List& entries = *it->second;
        for (size_t i = entries.size(); i-- > 0;) {
            if (!match(entries[i])) continue;
            auto* map = new Map(old);
            if (entries.size() == 1) {
                map->erase(map->find(name));
            } else {
                auto list = std::make_shared<List>(entries);
                list->erase(list->begin() + std::ptrdiff_t(i));
                map->find(name)->second = std::move(list);
            }
            Publish(map);
            return true;
        }
        return false;
    }

  private:
    using Map = std::map<std::string, std::shared_ptr<const List>, std::less<>>;

    EventTable() = default;

    // Caller holds mutex_. A reader that saw the old copy incremented readers_ before loading it, so a
    // count of zero read after the exchange proves no one still walks a retired copy.
    void Publish(const Map* map) {
        retired_.push_back(current_.exchange(map));
        if (readers_.load() != 0) return;
        for (const Map* m : retired_) delete m;
        retired_.clear();
    }

    std::mutex mutex_;
    std::atomic<const Map*> current_{new Map()};
    mutable std::atomic<int> readers_{0};
    std::vector<const Map*> retired_;
};

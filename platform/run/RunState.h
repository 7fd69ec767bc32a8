// The run module (platform/run): the per-run state of the engine's modules (the pointer, the screen, the
// clock, the random generator, forced reachability, the controllers' instance slots, the cameras, the
// settings store, the assets folder and caches, the draw passes, the picture cache). Each module keeps its
// values in a struct of its own; the running engine holds one of each, made on first use, so a new engine
// starts fresh and two engines never see each other's values. Before any engine exists the process keeps a
// fallback set of its own, the default run.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

class RunState {
  public:
    RunState() = default;
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

    template <typename T>
    T& Get() {
        const size_t id = SlotId<T>();
        if (id >= slots_.size()) slots_.resize(id + 1);
        auto& slot = slots_[id];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    // The running engine's state, or the process fallback when no engine runs.
    static RunState& Current() { return current_ ? *current_ : Fallback(); }
    // The engine-less run: what start-up sets before any engine exists (the settings store, the assets
    // folder, the picture cache). A module whose value an engine has not set reads this one's.
    static RunState& Default() { return Fallback(); }
    bool IsDefault() const { return this == &Fallback(); }
    // Set by the engine whenever another one becomes current.
    static void SetCurrent(RunState* run) { current_ = run; }

  private:
    static RunState& Fallback();
    static size_t NextSlotId();
    template <typename T>
    static size_t SlotId() {
        static const size_t id = NextSlotId();
        return id;
    }

    static inline RunState* current_ = nullptr;
    std::vector<std::shared_ptr<void>> slots_;
};

// Shorthand for module code: the current run's `T`.
template <typename T>
T& CurrentRun() {
    return RunState::Current().Get<T>();
}

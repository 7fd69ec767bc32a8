#include "platform/scene/MainThread.h"

#include <atomic>

namespace {

// Read from any thread, so atomic; written when an engine becomes current.
std::atomic<std::thread::id> g_thread{};

}  // namespace

bool MainThread::IsCurrent() {
    const std::thread::id main = g_thread.load(std::memory_order_relaxed);
    return main == std::thread::id() || main == std::this_thread::get_id();
}

void MainThread::Set(std::thread::id thread) {
    g_thread.store(thread, std::memory_order_relaxed);
}

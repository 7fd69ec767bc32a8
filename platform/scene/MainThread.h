// Which thread runs the game: the thread of the engine now current. Scene objects, components, routines
// and the ad adapters' public calls belong to it; other threads (an SDK's) hand work over through
// queues. SLOTFIT_CHECK_MAIN_THREAD() checks it in debug builds, as a failed check of Check.h (logged,
// then the check handler); release builds compile it away.
#pragma once

#include <thread>

#include "platform/log/Check.h"

class MainThread {
  public:
    // True on the current engine's thread, and on any thread while no engine runs.
    static bool IsCurrent();
    // Engine plumbing: the thread of the engine that became current (a default id: none).
    static void Set(std::thread::id thread);
};

#ifdef NDEBUG
#define SLOTFIT_CHECK_MAIN_THREAD() ((void)0)
#else
#define SLOTFIT_CHECK_MAIN_THREAD()                                                  \
    do {                                                                             \
        if (!::MainThread::IsCurrent())                                              \
            ::check_detail::Failed("called on the main thread", __FILE__, __LINE__); \
    } while (0)
#endif

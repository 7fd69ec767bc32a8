/*
 * Counts each reported change and, in the browser build, copies the in-memory file system out to
 * IndexedDB with FS.syncfs. The flags on the page's storage object fold changes that arrive during
 * a copy into one further copy, and a restart polls the same flags until no copy runs or waits
 * before it reloads the page.
 */
#include "platform/storage/PersistentFolder.h"

#include <atomic>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

std::atomic<int> requests{0};

}  // namespace

#ifdef __EMSCRIPTEN__
// Module.slotfitStorage (set by the page) tells how far the copies are: `pending` while one runs or
// waits, `done` after each, `error` when IndexedDB refused one.
EM_JS(void, slotfit_sync_folder, (), {
    const s = Module.slotfitStorage || (Module.slotfitStorage = {pending : 0, done : 0, error : ""});
    if (s.running) {
        // However many changes arrive during a copy, one more run covers them, since it copies
        // what the folder holds when it starts.
        s.again = true;
        return;
    }
    const run = function() {
        s.running = true;
        s.again = false;
        s.pending = 1;
        FS.syncfs(
            false, function(err) {
                s.running = false;
                if (err) s.error = String(err);
                s.done++;
                if (s.again)
                    run();
                else
                    s.pending = 0;
            });
    };
    run();
});

EM_JS(void, slotfit_reload_when_stored, (), {
    const wait = function() {
        const s = Module.slotfitStorage;
        if (s && (s.running || s.pending))
            setTimeout(wait, 50);
        else
            location.reload();
    };
    wait();
});
#endif

void PersistentFolder::Changed() {
    ++requests;
#ifdef __EMSCRIPTEN__
    slotfit_sync_folder();
#endif
}

int PersistentFolder::Requests() {
    return requests;
}

bool PersistentFolder::RestartWhenStored() {
#ifdef __EMSCRIPTEN__
    Changed();
    slotfit_reload_when_stored();
    return true;
#else
    return false;
#endif
}

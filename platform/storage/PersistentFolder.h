// Where the data folder outlives the program. On a desktop the folder is on disk and nothing is to do;
// in the browser it is a file system in memory that the page keeps in IndexedDB, copied out after the
// settings store wrote to it.
#pragma once

class PersistentFolder {
  public:
    // The folder's files changed (a write reached the settings file). The browser build starts a copy
    // to lasting storage; one runs at a time, and a change during it is copied by one more after it.
    static void Changed();
    // Copies started since the run began (0 on a desktop).
    static int Requests();
    // The browser build copies the folder out once more and, when that is done, reloads the page, so
    // the game starts again on what the folder now holds. False on a desktop, where nothing happens.
    static bool RestartWhenStored();
};

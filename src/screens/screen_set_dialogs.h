// The "Load/save screen set" command's dialogs.
#pragma once

// What the command did to the screens. A load that does not complete may
// still have changed them (a header and too few records), as may a load
// that did.
enum class LoadOrSave {
    noLoad,             // saved, or neither chosen
    loadNotCompleted,   // no name, a file that does not open, or fewer than two records
    loaded,             // two or more records read
};

// Asks "load or save", then runs the dialog chosen.
LoadOrSave loadOrSaveScreenSet();
// Saves the set to the last set's file or to a typed name.
void saveScreenSetDialog();
// Loads a set from a typed name; loadNotCompleted or loaded.
LoadOrSave loadScreenSetDialog();

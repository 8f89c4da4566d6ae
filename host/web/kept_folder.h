// The program's folder on the page lives in memory and is kept in the
// browser's storage (IndexedDB). A file is saved only once the storage has
// taken it: the program's file layer is wrapped so that the step that makes
// a save final (the rename of a finished replacement, the flush of the
// printer) also writes the folder back to the storage, and fails, with the
// folder as the storage holds it, when the storage refuses.
#pragma once

// The folder's path in Emscripten's file system.
inline constexpr const char* keptFolder = "/vantoril";

// Fills the folder from the storage (waiting for it) and enters it.
void enterKeptFolder();

// Puts the wrapped steps under the program's file layer.
void keepFilesInStorage();

// Whether a file name stays inside a folder, told from the name alone: the
// web page keeps only its own folder, and a name that leads out of it would
// be kept nowhere.
#pragma once

#include <string_view>

// Whether path (absolute, or relative to the folder) names a file inside
// folder (an absolute path without a trailing '/'), once "." and ".." are
// taken as they lead; the folder itself is not inside.
bool staysInFolder(std::string_view folder, std::string_view path);

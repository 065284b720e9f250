// Creating a folder with its parents, for the facilities that keep files
// under the home folder (the store's prefs/, the writable area).
#pragma once

#include <string>

namespace pf {

// Makes path and every missing parent; true when path is a directory afterwards.
bool makeDirectories(const std::string& path);

}  // namespace pf

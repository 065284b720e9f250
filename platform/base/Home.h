#pragma once
// The per-install home folder: the store lives in <home>/prefs/, the
// writable files in <home>/files/.
#include <string>

namespace pf {

// Default: $ARDELANE_HOME, else ./ardelane-home. Setting it closes the
// store so that the next access opens the new home's store.
void setHomeDirectory(const std::string& dir);
const std::string& homeDirectory();

}  // namespace pf

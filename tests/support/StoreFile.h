// The save store's file read directly, as a relaunch finds it after a kill.
#pragma once

#include <map>
#include <string>

namespace testsupport {

using StoreRows = std::map<std::string, std::string>;  // key -> value as the store's trace writes it

// The rows of <home>/prefs/kv.sqlite3 with what its journal holds; empty when there is no
// file (the process was stopped before its first commit).
StoreRows readStoreFile(const std::string& home);

}  // namespace testsupport

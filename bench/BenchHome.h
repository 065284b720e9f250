// A fresh install's home for a benchmark world: an empty temporary folder as the device's home,
// the store closed, the clock at its start and the shipped resources as the resource root.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Home.h"
#include "base/Log.h"
#include "files/Files.h"
#include "store/KeyValueStore.h"
#include "time/Clock.h"

namespace bench_home {

// A new empty folder "ardelane-bench-<tag>-…" below the system's temporary folder (TMPDIR
// when set); "" when none could be made.
inline std::string makeTempDir(const char* tag) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string("ardelane-bench-") + tag + "-XXXXXX")).string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    return mkdtemp(buf.data()) ? std::string(buf.data()) : std::string();
}

// Answers the new home's path ("" when no folder could be made). Warnings stay on the
// output: a world that makes one is not the game's.
inline std::string freshHome(const char* tag) {
    const std::string home = makeTempDir(tag);
    pf::KeyValueStore::instance().close();
    pf::setHomeDirectory(home);
    pf::Clock::instance().reset();
    pf::Files::instance().setResourceRoot(ARDELANE_RESOURCE_DIR);
    return home;
}

// A table or save file written into the install's writable folder.
inline void writeFile(const std::string& name, const std::string& text) {
    pf::Files::instance().writeText(pf::Files::instance().writablePath() + name, text);
}

}  // namespace bench_home

/*
 * Creates a folder path one prefix at a time, then checks the result.
 */
#include "base/Directories.h"

#include <sys/stat.h>

#include <cerrno>

namespace pf {

bool makeDirectories(const std::string& path) {
    std::string cur;
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Starting at pos + 1 steps past a leading slash: "/a/b" makes "/a", then "/a/b".
        pos = path.find('/', pos + 1);
        cur = path.substr(0, pos);
        if (cur.empty()) continue;
        if (::mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    // EEXIST is also reported for a plain file, so the type is checked here.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace pf

#include "base/Home.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "store/KeyValueStore.h"

namespace pf {

namespace {
std::mutex gHomeMutex;

// A device's home is an absolute path; a relative one given here is taken from the working
// folder once, so paths built on it never depend on where they are resolved later.
std::string absoluteHome(std::string h) {
    std::error_code ec;
    const std::filesystem::path abs = std::filesystem::absolute(h, ec);
    if (!ec) h = abs.lexically_normal().string();
    while (h.size() > 1 && h.back() == '/') h.pop_back();
    return h;
}

std::string& homeRef() {
    static std::string home = [] {
        const char* env = std::getenv("ARDELANE_HOME");
        return absoluteHome((env && *env) ? env : "./ardelane-home");
    }();
    return home;
}
}  // namespace

void setHomeDirectory(const std::string& dir) {
    KeyValueStore::instance().close();
    std::lock_guard<std::mutex> lock(gHomeMutex);
    homeRef() = absoluteHome(dir.empty() ? "." : dir);
}

const std::string& homeDirectory() {
    std::lock_guard<std::mutex> lock(gHomeMutex);
    return homeRef();
}

}  // namespace pf

#include "base/Home.h"

#include <cstdlib>
#include <mutex>

#include "store/KeyValueStore.h"

namespace pf {

namespace {
std::mutex gHomeMutex;
std::string& homeRef() {
  static std::string home = [] {
    const char* env = std::getenv("ARDELANE_HOME");
    std::string h = (env && *env) ? env : "./ardelane-home";
    while (h.size() > 1 && h.back() == '/') h.pop_back();
    return h;
  }();
  return home;
}
}  // namespace

void setHomeDirectory(const std::string& dir) {
  KeyValueStore::instance().close();
  std::lock_guard<std::mutex> lock(gHomeMutex);
  std::string h = dir.empty() ? "." : dir;
  while (h.size() > 1 && h.back() == '/') h.pop_back();
  homeRef() = h;
}

const std::string& homeDirectory() {
  std::lock_guard<std::mutex> lock(gHomeMutex);
  return homeRef();
}

}  // namespace pf

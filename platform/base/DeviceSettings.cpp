/*
 * Looks a setting up first in a mutex-guarded map of handed-in values, then in the process
 * environment. The map outlives static destruction because it is never deleted.
 */
#include "base/DeviceSettings.h"

#include <cstdlib>
#include <map>
#include <mutex>

namespace pf {

namespace {
struct HandedIn {
    std::mutex mutex;
    std::map<std::string, std::string> values;
};

HandedIn& handedIn() {
    static HandedIn* h = new HandedIn();
    return *h;
}
}  // namespace

std::optional<std::string> deviceSetting(const std::string& name) {
    {
        HandedIn& h = handedIn();
        std::lock_guard<std::mutex> lock(h.mutex);
        auto it = h.values.find(name);
        if (it != h.values.end()) {
            // Returning here, rather than falling through, is what lets an empty entry mask the
            // environment.
            if (it->second.empty()) return std::nullopt;
            return it->second;
        }
    }
    const char* env = std::getenv(name.c_str());
    if (env == nullptr || *env == '\0') return std::nullopt;
    // Copied because later changes to the environment may invalidate getenv's pointer.
    return std::string(env);
}

void setDeviceSetting(const std::string& name, const std::string& value) {
    HandedIn& h = handedIn();
    std::lock_guard<std::mutex> lock(h.mutex);
    h.values[name] = value;
}

void resetDeviceSettings() {
    HandedIn& h = handedIn();
    std::lock_guard<std::mutex> lock(h.mutex);
    h.values.clear();
}

}  // namespace pf

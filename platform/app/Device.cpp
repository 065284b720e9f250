#include "app/Device.h"

#include "base/Trace.h"

namespace pf {

Device& Device::instance() {
    static Device* d = new Device();
    return *d;
}

void Device::openUrl(const std::string& url) {
    urls_.push_back(url);
    Trace::instance().record("device.open_url", url);
}

void Device::keepScreenOn(bool on) {
    screenOn_ = on;
    Trace::instance().record("device.keep_screen_on", on ? "1" : "0");
}

void Device::reset() {
    screenOn_ = false;
    urls_.clear();
    version_ = "1.0.0";
    language_ = "ja";
}

}  // namespace pf

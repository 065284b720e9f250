/*
 * Stands in for the phone by writing requests down: an opened URL goes into a list, the screen
 * wish into a flag, and both into the trace. Version and language are kept here and also passed to
 * the Application when there is one.
 */
#include "app/Device.h"

#include "app/Application.h"
#include "base/Trace.h"
#include "sched/MainThread.h"

namespace pf {

Device& Device::instance() {
    static Device* d = new Device();
    return *d;
}

void Device::openUrl(const std::string& url) {
    MainThread::expectMain("Device::openUrl");
    urls_.push_back(url);
    Trace::instance().record("device.open_url", url);
}

void Device::keepScreenOn(bool on) {
    MainThread::expectMain("Device::keepScreenOn");
    screenOn_ = on;
    Trace::instance().record("device.keep_screen_on", on ? "1" : "0");
}

// Returns a reference into the Application or this object, so a later setVersionName() can change
// the text behind it.
const std::string& Device::versionName() const {
    if (const Application* app = Application::instance()) return app->version();
    return version_;
}

void Device::setVersionName(const std::string& v) {
    // The local copy is written too, so the value still holds when no Application exists.
    version_ = v;
    if (Application* app = Application::instance()) app->setVersion(v);
}

const std::string& Device::language() const {
    if (const Application* app = Application::instance()) return app->language();
    return language_;
}

void Device::setLanguage(const std::string& l) {
    language_ = l;
    if (Application* app = Application::instance()) app->setLanguage(l);
}

void Device::reset() {
    screenOn_ = false;
    urls_.clear();
    version_ = "1.0.0";
    language_ = "ja";
}

}  // namespace pf

/*
 * A new application becomes the current one and remembers its predecessor, which its destructor
 * puts back if it is still current, so nested instances unwind in reverse order; opened URLs and
 * log lines become trace records.
 */
#include "app/Application.h"

#include "base/Trace.h"

namespace pf {

namespace {
Application* gApplication = nullptr;
}  // namespace

Application::Application() : previous_(gApplication) {
    gApplication = this;
}

Application::~Application() {
    if (gApplication == this) gApplication = previous_;
}

Application* Application::instance() {
    return gApplication;
}

bool Application::openUrl(const std::string& url) {
    Trace::instance().record("app.open_url", url);
    return true;
}

void androidLog(int priority, const std::string& tag, const std::string& text) {
    Trace::instance().record("android.log", std::to_string(priority) + " " + tag + " " + text);
}

}  // namespace pf

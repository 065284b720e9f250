// Application: the process's one application object and its lifecycle hooks.
#pragma once

#include <string>

#include "app/View.h"

namespace pf {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application constructed last and still alive, or null.
    static Application* instance();

    virtual bool onLaunch() = 0;
    virtual void onBackground() {}
    virtual void onForeground() {}
    virtual void contextAttributes() {}

    void setVersion(const std::string& v) { version_ = v; }
    const std::string& version() const { return version_; }
    // Two-letter code ("ja", "en").
    void setLanguage(const std::string& lang) { language_ = lang; }
    const std::string& language() const { return language_; }

    // Records the URL; a device would open the browser.
    bool openUrl(const std::string& url);

private:
    Application* previous_ = nullptr;
    std::string version_ = "1.0.0";
    std::string language_ = "ja";
};

// The Android log call, as a trace line "android.log <tag> <text>".
void androidLog(int priority, const std::string& tag, const std::string& text);

// Runs fn once at load time (the shared library's load hook on the device).
#define PF_LIBRARY_LOAD_HOOK(fn)                          \
    namespace {                                           \
    [[maybe_unused]] const bool pfLibraryLoadHook_ = [] { \
        fn();                                             \
        return true;                                      \
    }();                                                  \
    }
}  // namespace pf

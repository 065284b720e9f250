// What the phone itself offers the game: opening a URL, keeping the screen on,
// the app's version name as the store knows it, and the device language.
// Every action is recorded ("device.*"); the getters are settable for tests
// and the runner. While an Application exists, its version and language are
// the device's, so the two never disagree.
#pragma once

#include <string>
#include <vector>

namespace pf {

class Device final {
public:
    static Device& instance();

    void openUrl(const std::string& url);
    void keepScreenOn(bool on);

    bool screenKeptOn() const { return screenOn_; }
    const std::vector<std::string>& openedUrls() const { return urls_; }

    const std::string& versionName() const;  // default "1.0.0"
    void setVersionName(const std::string& v);
    const std::string& language() const;  // default "ja"
    void setLanguage(const std::string& l);

    void reset();  // tests: back to the defaults, nothing opened

private:
    Device() = default;
    bool screenOn_ = false;
    std::vector<std::string> urls_;
    std::string version_ = "1.0.0";
    std::string language_ = "ja";
};

}  // namespace pf

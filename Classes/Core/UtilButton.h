#pragma once
// The button factory of the screens: a button from picture files whose callback runs
// when a touch on it ends.

#include <functional>
#include <string>

#include "ui/Button.h"

class UtilButton final {
public:
    UtilButton() = delete;

    // Empty picture names leave those faces out; the pictures are files, not sheet frames.
    static pf::ui::Button* create(const std::string& normal, const std::function<void()>& callback);
    static pf::ui::Button* create(const std::string& normal, const std::string& selected,
                                  const std::function<void()>& callback);
    static pf::ui::Button* create(const std::string& normal, const std::string& selected, const std::string& disabled,
                                  const std::function<void()>& callback);
};

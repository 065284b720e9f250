/*
 * Builds buttons from picture files: the shorter overloads pass empty names for the missing faces
 * to the longest one, which creates the button and attaches the touch handler.
 */
#include "Core/UtilButton.h"

pf::ui::Button* UtilButton::create(const std::string& normal, const std::function<void()>& callback) {
    return create(normal, "", "", callback);
}

pf::ui::Button* UtilButton::create(const std::string& normal, const std::string& selected,
                                   const std::function<void()>& callback) {
    return create(normal, selected, "", callback);
}

pf::ui::Button* UtilButton::create(const std::string& normal, const std::string& selected, const std::string& disabled,
                                   const std::function<void()>& callback) {
    pf::ui::Button* button = pf::ui::Button::create(normal, selected, disabled, pf::ui::Source::File);
    if (!button) return nullptr;
    // The callback is copied: the caller's function object may be gone by the time of the touch.
    std::function<void()> onEnd = callback;
    button->setTouchHandler([onEnd](pf::ui::Widget*, pf::ui::TouchEvent event) {
        // Other touch events are ignored. The onEnd test matters because calling an empty
        // std::function throws.
        if (event == pf::ui::TouchEvent::Ended && onEnd) onEnd();
    });
    return button;
}

// SimpleModalLayer: a message with one OK button; the panel ("nodes/SimpleModalNode.csb")
// grows to fit the text. Other dialogs derive from it: they extend init(text) (calling this
// one first) and show() (calling this one last).
#pragma once

#include <functional>
#include <string>

#include "Framework/BaseModalLayer.h"

namespace pf::ui {
class Button;
class Text;
}  // namespace pf::ui

// Fits a message panel to its text: the label wraps at its own width and grows downwards,
// the container keeps its width and takes label height + 80 + 80 + button height + 40, the
// label sits 80 below the top and the button 80 below the text. Shared by the message and
// confirm dialogs.
void fitMessagePanel(pf::Node* container, pf::ui::Text* label, pf::ui::Button* button, const std::string& text);

class SimpleModalLayer : public BaseModalLayer {
public:
    static SimpleModalLayer* create(std::string text);

    virtual const std::function<void()>& getOnClick() const { return onClick; }
    virtual void setOnClick(const std::function<void()>& fn) { onClick = fn; }
    // False when the panel file or its "container" / "label" / "btn" is missing.
    virtual bool init(std::string text);
    virtual void show();
    void hide();
    void onOk();

    pf::Node* getModalNode() const { return modalNode; }
    bool isClosing() const { return closing; }

    SimpleModalLayer() = default;

protected:
    ~SimpleModalLayer() override;

    std::function<void()> onClick;
    pf::Node* modalNode = nullptr;  // child

private:
    using BaseModalLayer::init;
    bool closing = false;
};

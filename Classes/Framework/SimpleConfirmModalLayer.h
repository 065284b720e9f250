// SimpleConfirmModalLayer: a question with a positive and a negative button whose faces the
// caller chooses ("nodes/SimpleConfirmModalNode.csb"). One question gets one answer: either
// button clears both callbacks and closes the dialog.
#pragma once

#include <functional>
#include <string>

#include "Framework/BaseModalLayer.h"

class SimpleConfirmModalLayer : public BaseModalLayer {
public:
    enum BtnType : int { Ok = 0, Yes = 1, Cancel = 2, No = 3 };

    // The normal picture of a face; "" for a value outside 0 to 3.
    static std::string btnImage(int type);

    static SimpleConfirmModalLayer* create(std::string text, BtnType positive, BtnType negative);

    virtual const std::function<void()>& getOnClickPositive() const { return onClickPositive; }
    virtual void setOnClickPositive(const std::function<void()>& fn) { onClickPositive = fn; }
    virtual const std::function<void()>& getOnClickNegative() const { return onClickNegative; }
    virtual void setOnClickNegative(const std::function<void()>& fn) { onClickNegative = fn; }
    virtual bool init(std::string text, BtnType positive, BtnType negative);

    void show();
    // A second call does nothing.
    void hide();
    void onPositive();
    void onNegative();

    pf::Node* getModalNode() const { return modalNode; }
    bool isClosing() const { return closing; }

    SimpleConfirmModalLayer() = default;

protected:
    ~SimpleConfirmModalLayer() override;

    std::function<void()> onClickPositive;
    std::function<void()> onClickNegative;
    pf::Node* modalNode = nullptr;  // child

private:
    using BaseModalLayer::init;
    void answer(std::function<void()> chosen);
    bool closing = false;
};

// LoginBonusModalLayer: the dialog that presents the login bonus of one day, already granted
// by the screen that opens it. It pops in, and a tap after it has opened closes it; the
// did-hide function runs when the pop-out has ended, just before the dialog leaves.
#pragma once

#include <functional>

#include "Framework/BaseModalLayer.h"

class LoginBonusModalLayer : public BaseModalLayer {
public:
    static LoginBonusModalLayer* create(int day);

    virtual bool init(int day);
    virtual void setDidHide(const std::function<void()>& fn) { didHide = fn; }
    void addListener() override;
    void show();
    void close();

    int getDay() const { return day; }
    pf::Node* getPanel() const { return panel; }
    bool isOpen() const { return open; }

    LoginBonusModalLayer() = default;

protected:
    ~LoginBonusModalLayer() override;

private:
    using BaseModalLayer::init;
    int day = 0;
    pf::Node* panel = nullptr;   // child
    std::function<void()> didHide;
    bool open = false;
    bool closing = false;
};

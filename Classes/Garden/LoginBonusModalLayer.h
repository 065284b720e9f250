// LoginBonusModalLayer: the login-bonus calendar. It shows the days of the cycle, a stamp on
// each day already taken, and stamps the day shown with an animation; the bonus itself was
// granted and saved by the screen before the calendar opened. The first tap after the stamp
// has landed closes it; the did-hide function runs when the pop-out has ended, just before
// the dialog leaves.
#pragma once

#include <functional>
#include <string>

#include "Framework/BaseModalLayer.h"
#include "base/RefCounted.h"

namespace pf {
class Timeline;
}

class LoginBonusModalLayer : public BaseModalLayer {
public:
    static LoginBonusModalLayer* create(int day);

    // The speech text of a day of the cycle; days after the fifth say the fifth day's.
    static std::string speechText(int day);

    virtual const std::function<void()>& getDidHide() const { return didHide; }
    virtual void setDidHide(const std::function<void()>& fn) { didHide = fn; }
    virtual bool init(int day);
    void addListener() override;
    void show();
    void didShow();
    void hide();

    int getDay() const { return day; }
    pf::Node* getPanel() const { return calendar; }
    bool isClosable() const { return closable; }

    LoginBonusModalLayer() = default;

protected:
    ~LoginBonusModalLayer() override;

private:
    using BaseModalLayer::init;
    void becomeClosable(bool withClick);

    std::function<void()> didHide;
    pf::Node* calendar = nullptr;  // child
    int day = 0;
    bool closable = false;
    bool stamped = false;  // the stamp animation has ended one way or another
    bool closing = false;
    pf::Ref<pf::Timeline> stampTimeline;
};

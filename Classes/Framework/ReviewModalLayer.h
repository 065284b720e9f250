// ReviewModalLayer: the request for a store review (OK / no), worded in its scene file
// "nodes/ReviewModalNode.csb". Either button clears both callbacks.
#pragma once

#include <functional>
#include <string>

#include "Framework/PushModalLayer.h"

class ReviewModalLayer : public BaseModalLayer {
public:
    static ReviewModalLayer* create() { return pf::createObject<ReviewModalLayer>(); }

    virtual const std::function<void()>& getOnClickOk() const { return onClickOk; }
    virtual void setOnClickOk(const std::function<void()>& fn) { onClickOk = fn; }
    virtual const std::function<void()>& getOnClickNo() const { return onClickNo; }
    virtual void setOnClickNo(const std::function<void()>& fn) { onClickNo = fn; }

    bool init() override;
    // Plays "modal.mp3" and pops the panel in.
    void show();
    void hide();
    void onOk();
    void onNo();

    pf::Node* getModalNode() const { return modalNode; }
    bool isClosing() const { return closing; }

    ReviewModalLayer() = default;

protected:
    ~ReviewModalLayer() override;

    std::function<void()> onClickOk;
    std::function<void()> onClickNo;
    pf::Node* modalNode = nullptr;   // child

private:
    bool closing = false;
};

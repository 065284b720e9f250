// PushModalLayer: the question whether the player allows local notifications (OK / no),
// worded in its scene file "nodes/PushModalNode.csb". Either button clears both callbacks.
#pragma once

#include <functional>
#include <string>

#include "Framework/BaseModalLayer.h"

// Loads an OK / no panel into a dialog: centred, scale 0, its "text" widget replaced by a
// label of the same look with line height font size + 10, "btn_ok" / "btn_no" bound. Null
// when the file or one of the named children is missing. Shared by the push and review
// dialogs.
pf::Node* buildOkNoPanel(BaseModalLayer* dialog, const std::string& path, std::function<void()> onOk,
                         std::function<void()> onNo);

class PushModalLayer : public BaseModalLayer {
public:
    static PushModalLayer* create() { return pf::createObject<PushModalLayer>(); }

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

    PushModalLayer() = default;

protected:
    ~PushModalLayer() override;

    std::function<void()> onClickOk;
    std::function<void()> onClickNo;
    pf::Node* modalNode = nullptr;   // child

private:
    bool closing = false;
};

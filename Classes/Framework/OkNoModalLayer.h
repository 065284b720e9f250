// OkNoModalLayer: what the OK / no questions (notifications, store review) share. The panel
// comes from a scene file chosen by the subclass; either button clears both callbacks, so one
// question gets one answer.
#pragma once

#include <functional>
#include <string>

#include "Framework/BaseModalLayer.h"

// Loads an OK / no panel into a dialog: centred, scale 0, its "text" widget replaced by a
// label of the same look with line height font size + 10, "btn_ok" / "btn_no" bound. Null
// (and the dialog left as it was) when the file or one of the named children is missing.
pf::Node* buildOkNoPanel(BaseModalLayer* dialog, const std::string& path, std::function<void()> onOk,
                         std::function<void()> onNo);

class OkNoModalLayer : public BaseModalLayer {
public:
    virtual const std::function<void()>& getOnClickOk() const { return onClickOk; }
    virtual void setOnClickOk(const std::function<void()>& fn) { onClickOk = fn; }
    virtual const std::function<void()>& getOnClickNo() const { return onClickNo; }
    virtual void setOnClickNo(const std::function<void()>& fn) { onClickNo = fn; }

    // Plays "modal.mp3" and pops the panel in.
    void show();
    void hide();
    void onOk();
    void onNo();

    pf::Node* getModalNode() const { return modalNode; }
    bool isClosing() const { return closing; }

protected:
    OkNoModalLayer() = default;
    ~OkNoModalLayer() override;

    // The creation step of a subclass: the dim layer, then the panel of the given file.
    bool initWithPanel(const std::string& path);

    std::function<void()> onClickOk;
    std::function<void()> onClickNo;
    pf::Node* modalNode = nullptr;  // child

private:
    void answer(const std::function<void()>& chosen);
    bool closing = false;
};

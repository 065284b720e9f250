// MenuModalLayer: the garden's menu ("設定"), a list of rows. Four rows open a page inside the
// same dialog (sound, gift code, notifications, story skip); the others act at once. The
// dialog is passive: a row only calls the callback the garden set, and the garden carries
// the status changes and closes a page through hideChildModalNode.
#pragma once

#include <functional>
#include <string>

#include "Framework/BaseMenuModalLayer.h"
#include "ui/EditBox.h"

namespace pf::ui {
class Button;
}

class MenuModalLayer : public BaseMenuModalLayer, public pf::ui::EditBoxDelegate {
public:
    static constexpr int kTagPage = 99;
    static constexpr int kMaxCodeLength = 20;

    using Callback = std::function<void(pf::RefCounted* sender)>;
    using SendCallback = std::function<void(pf::RefCounted* sender, const std::string& text)>;

    static MenuModalLayer* create() { return pf::createObject<MenuModalLayer>(); }

    virtual const Callback& getOnClickHelpEden() const { return onClickHelpEden; }
    virtual void setOnClickHelpEden(const Callback& fn) { onClickHelpEden = fn; }
    virtual const Callback& getOnClickHelp() const { return onClickHelp; }
    virtual void setOnClickHelp(const Callback& fn) { onClickHelp = fn; }
    virtual const Callback& getOnClickSetting() const { return onClickSetting; }
    virtual void setOnClickSetting(const Callback& fn) { onClickSetting = fn; }
    virtual const Callback& getOnClickSerialCode() const { return onClickSerialCode; }
    virtual void setOnClickSerialCode(const Callback& fn) { onClickSerialCode = fn; }
    virtual const Callback& getOnClickRule() const { return onClickRule; }
    virtual void setOnClickRule(const Callback& fn) { onClickRule = fn; }
    virtual const Callback& getOnClickStorySkip() const { return onClickStorySkip; }
    virtual void setOnClickStorySkip(const Callback& fn) { onClickStorySkip = fn; }
    virtual const SendCallback& getOnSendSerialCode() const { return onSendSerialCode; }
    virtual void setOnSendSerialCode(const SendCallback& fn) { onSendSerialCode = fn; }
    virtual const Callback& getOnClickPush() const { return onClickPush; }
    virtual void setOnClickPush(const Callback& fn) { onClickPush = fn; }

    void editBoxEditingDidBegin(pf::ui::EditBox* box) override;
    void editBoxEditingDidEnd(pf::ui::EditBox* box) override;
    void editBoxTextChanged(pf::ui::EditBox* box, const std::string& text) override;
    void editBoxReturn(pf::ui::EditBox* box) override;

    bool init() override;
    void showSetting();
    void showSerialCode();
    void showPush();
    void showStorySkip();
    void hideChildModalNode();

    // The page on show (tag 99), or null.
    pf::Node* getPage() const { return childByTag(kTagPage); }
    pf::ui::EditBox* getEditBox() const { return editBox; }

    // A typed gift code, as typed: refused when used, the install's own code (one rare gacha
    // medal), a code of the table (its items and message), else refused. Only a code that
    // matched is marked used; the text itself is never logged.
    struct SerialResult {
        bool granted = false;
        std::string message;
    };
    static SerialResult redeemSerialCode(const std::string& text);

    MenuModalLayer() = default;

protected:
    ~MenuModalLayer() override;

private:
    // Hides the menu panel and shows a page file in its place; null when it does not load.
    BaseMenuModalNode* placePage(const std::string& csb, const std::string& title);
    void run(const Callback& fn);

    Callback onClickHelpEden;
    Callback onClickHelp;
    Callback onClickSetting;
    Callback onClickSerialCode;
    Callback onClickRule;
    Callback onClickStorySkip;
    SendCallback onSendSerialCode;
    Callback onClickPush;
    pf::ui::EditBox* editBox = nullptr;  // inside the gift-code page while it shows
};

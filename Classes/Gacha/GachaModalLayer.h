// GachaModalLayer: the gacha menu ("nodes/menu_modal/GachaModalNode.csb"): one draw and ten
// draws for crystals, a draw for a gacha medal and one for a rare gacha medal, and the medals
// and crystals held (read once, when the menu is built). While the first draw is unused the
// one-draw button shows "gm_btn_first.png" and the price "0". A medal button is disabled
// while no medal of its kind is held. The buttons act on the end of a touch, play
// "click.mp3" and run their callback with the menu as sender; nothing while the menu closes.
#pragma once

#include <functional>

#include "Framework/BaseMenuModalLayer.h"

namespace pf::ui {
class Button;
}

class GachaModalLayer : public BaseMenuModalLayer {
public:
    using Callback = std::function<void(pf::Node* sender)>;

    static GachaModalLayer* create() { return pf::createObject<GachaModalLayer>(); }
    bool init() override;

    virtual const Callback& getOnClickOne() const { return onClickOne; }
    virtual void setOnClickOne(const Callback& fn) { onClickOne = fn; }
    virtual const Callback& getOnClickTen() const { return onClickTen; }
    virtual void setOnClickTen(const Callback& fn) { onClickTen = fn; }
    virtual const Callback& getOnClickTicket() const { return onClickTicket; }
    virtual void setOnClickTicket(const Callback& fn) { onClickTicket = fn; }
    virtual const Callback& getOnClickRareTicket() const { return onClickRareTicket; }
    virtual void setOnClickRareTicket(const Callback& fn) { onClickRareTicket = fn; }

    pf::ui::Button* getButton(const char* name) const;

    GachaModalLayer() = default;

protected:
    ~GachaModalLayer() override = default;

private:
    void attach(pf::ui::Button* button, Callback GachaModalLayer::*which);

    Callback onClickOne;
    Callback onClickTen;
    Callback onClickTicket;
    Callback onClickRareTicket;
};

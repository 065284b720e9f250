/*
 * Builds the gacha menu from its node file and wires its four buttons. init fills in the prices
 * and counts and passes each usable button to attach. attach keeps only which callback member
 * belongs to the button and reads that member when a tap ends, so the owner may set or replace
 * callbacks after init.
 */
#include "Gacha/GachaModalLayer.h"

#include <string>

#include "Core/Const.h"
#include "Core/SoundManager.h"
#include "Core/UtilNumber.h"
#include "Manager/UserDataManager.h"
#include "scene/Sprite.h"
#include "ui/BitmapText.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace {

const char* const kCsb = "nodes/menu_modal/GachaModalNode.csb";

void setButtonText(pf::ui::Button* button, const std::string& text) {
    if (button == nullptr) return;
    if (auto* label = dynamic_cast<pf::ui::Text*>(button->childByName("text"))) label->setString(text);
}

void setCounter(pf::Node* panel, const char* name, int value) {
    pf::Node* box = panel->childByName(name);
    if (box == nullptr) return;
    if (auto* label = dynamic_cast<pf::ui::BitmapText*>(box->childByName("text")))
        label->setString(UtilNumber::stringWithDigit(value));
}

}  // namespace

pf::ui::Button* GachaModalLayer::getButton(const char* name) const {
    return modalNode == nullptr ? nullptr : dynamic_cast<pf::ui::Button*>(modalNode->childByName(name));
}

bool GachaModalLayer::init() {
    if (!BaseMenuModalLayer::init()) return false;
    createModalNode(kCsb);
    // With no modal node the layer still counts as initialised; it is just left without a menu,
    // and getButton then returns null.
    if (modalNode == nullptr) return true;
    modalNode->setTitle("ガチャ");

    if (UtilNumber::getRandomInteger(0, 1) == 1) {
        if (auto* frame = dynamic_cast<pf::Sprite*>(modalNode->childByName("image_frame")))
            frame->setFrame("gm_frame_1.png");
    }

    UserDataManager* user = UserDataManager::getInstance();
    pf::ui::Button* one = getButton("btn_one");
    attach(one, &GachaModalLayer::onClickOne);
    if (!user->alreadyLotGacha()) {
        if (one != nullptr) one->setNormalImage("gm_btn_first.png", pf::ui::Source::Frame);
        setButtonText(one, "0");
    } else {
        setButtonText(one, std::to_string(Const::PRICE_GACHA_ONE));
    }

    pf::ui::Button* ten = getButton("btn_ten");
    attach(ten, &GachaModalLayer::onClickTen);
    setButtonText(ten, std::to_string(Const::PRICE_GACHA_TEN));

    const int medals = user->getHasGachaTicket(ConstEnum::GachaTicketType::Normal);
    const int rareMedals = user->getHasGachaTicket(ConstEnum::GachaTicketType::Rare);
    // The table holds pointers to the callback members, not their values, so a callback set after
    // this loop is still found.
    const struct {
        const char* name;
        int held;
        Callback GachaModalLayer::*which;
    } medalButtons[] = {{"btn_ticket", medals, &GachaModalLayer::onClickTicket},
                        {"btn_rare_ticket", rareMedals, &GachaModalLayer::onClickRareTicket}};
    for (const auto& b : medalButtons) {
        pf::ui::Button* button = getButton(b.name);
        if (button == nullptr) continue;
        // With 0 medals the button is disabled and gets no touch handler; from 1 medal on it is
        // wired. The price "1" is written in both cases.
        if (b.held < 1)
            button->setEnabled(false);
        else
            attach(button, b.which);
        setButtonText(button, "1");
    }

    setCounter(modalNode, "ticket", medals);
    setCounter(modalNode, "rare_ticket", rareMedals);
    setCounter(modalNode, "crystal", user->getHasCrystal());
    addChild(modalNode);
    return true;
}

void GachaModalLayer::attach(pf::ui::Button* button, Callback GachaModalLayer::*which) {
    if (button == nullptr) return;
    button->setTouchHandler([this, which](pf::ui::Widget*, pf::ui::TouchEvent event) {
        if (event != pf::ui::TouchEvent::Ended || isClosing()) return;
        SoundManager::getInstance()->playSoundEffect("click.mp3");
        // Calling a copy lets the callback replace its own member while it runs.
        Callback fn = this->*which;
        if (fn) {
            // The callback may remove the menu from its parent; this reference keeps the menu
            // alive until the call returns.
            pf::Ref<GachaModalLayer> keep(this);
            fn(this);
        }
    });
}

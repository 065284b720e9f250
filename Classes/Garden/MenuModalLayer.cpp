/*
 * Turns taps on the menu's rows into calls of the callbacks its owner set, and builds the pages
 * those callbacks ask for. placePage swaps a page in for the menu panel, the show method wires its
 * controls and adds it, and hideChildModalNode undoes the swap. Switches write straight to their
 * managers and are redrawn from what the manager then reports. The gift-code page hands its text
 * to onSendSerialCode instead; redeemSerialCode, which is static and touches no dialog state, does
 * the granting. editBox points into the page, so both places that remove the page also clear it.
 */
#include "Garden/MenuModalLayer.h"

#include <vector>

#include "Core/Const.h"
#include "Core/SoundManager.h"
#include "Core/UtilColor.h"
#include "Framework/NodeText.h"
#include "Manager/SaveStore.h"
#include "Manager/SerialTableDataManager.h"
#include "Manager/TutorialManager.h"
#include "Manager/UserDataKey.h"
#include "Manager/UserDataManager.h"
#include "SDK/GAVocabulary.h"
#include "SDK/GoogleAnalytics.h"
#include "SDK/PushManager.h"
#include "base/Trace.h"
#include "scenefile/SceneLoader.h"
#include "store/KeyValueStore.h"
#include "ui/Button.h"
#include "ui/ListView.h"
#include "ui/NineSlice.h"

namespace {

// A null node, or one that is not a Button, is left alone, so callers may pass the result of a
// failed lookup.
void drawSwitch(pf::Node* btn, bool on) {
    if (auto* b = dynamic_cast<pf::ui::Button*>(btn))
        b->setNormalImage(on ? "c_btn_on.png" : "c_btn_off.png", pf::ui::Source::Frame);
}

// Runs fn at the end of a touch on the widget.
void onTouchEnded(pf::Node* node, std::function<void()> fn) {
    // The cast also gives null for a null node, so a page whose scene file lacks a control still
    // opens, without that control.
    auto* w = dynamic_cast<pf::ui::Widget*>(node);
    if (w == nullptr) return;
    w->setTouchHandler([fn](pf::ui::Widget*, pf::ui::TouchEvent e) {
        if (e == pf::ui::TouchEvent::Ended) fn();
    });
}

// The switches all carry the name "btn", so the lookup has to go through the named row first. Null
// when the page, the row or the button is missing; drawSwitch and onTouchEnded both accept that.
pf::Node* switchOf(pf::Node* page, const char* row) {
    pf::Node* r = page ? page->childByName(row) : nullptr;
    return r ? r->childByName("btn") : nullptr;
}

}  // namespace

MenuModalLayer::~MenuModalLayer() = default;

bool MenuModalLayer::init() {
    if (!BaseMenuModalLayer::init()) return false;
    setName("menu_modal");
    createModalNode("nodes/menu_modal/MenuModalNode.csb");
    if (modalNode == nullptr) return false;
    modalNode->setTitle("設定");
    auto* list = dynamic_cast<pf::ui::ListView*>(modalNode->childByName("list_view"));
    if (list == nullptr) {
        pf::warn("scene_file", "nodes/menu_modal/MenuModalNode.csb: list_view missing");
        return false;
    }
    list->setScrollBarEnabled(false);
    // The gift-code box exists only once the tutorial is over.
    if (TutorialManager::getInstance()->currentRoute() < TutorialManager::RouteEnd) {
        // The loop stops at the first match, as the removal changes the list it is walking. The
        // select handler below goes by row name, not by index, so the remaining rows keep their
        // actions.
        for (size_t i = 0; i < list->items().size(); ++i) {
            if (list->item(i)->name() == "serial_code") {
                list->removeItem(i);
                break;
            }
        }
    }
    // The list is captured as a plain pointer: the handler belongs to the list itself, which sits
    // inside modalNode.
    list->setSelectHandler([this, list](long index) {
        pf::ui::Widget* row = index >= 0 ? list->item(static_cast<size_t>(index)) : nullptr;
        if (row == nullptr) return;
        const std::string& name = row->name();
        // Takes the address of the member and not its value, so a callback set after init is still
        // found at the tap. A row with another name gives null and stays silent.
        const Callback* fn = name == "setting"       ? &onClickSetting
                             : name == "serial_code" ? &onClickSerialCode
                             : name == "help_eden"   ? &onClickHelpEden
                             : name == "help"        ? &onClickHelp
                             : name == "rule"        ? &onClickRule
                             : name == "push"        ? &onClickPush
                             : name == "story_skip"  ? &onClickStorySkip
                                                     : nullptr;
        if (fn == nullptr) return;
        SoundManager::getInstance()->playSoundEffect("click.mp3");
        run(*fn);
    });
    addChild(modalNode);
    return true;
}

// An unset callback does nothing, so its row only clicks. Since the call may close the dialog, no
// member is read after it.
void MenuModalLayer::run(const Callback& fn) {
    Callback copy = fn;  // the callback may replace itself or close the dialog
    if (copy) copy(this);
}

// The page comes back without a parent: the caller wires its controls and then adds it.
BaseMenuModalNode* MenuModalLayer::placePage(const std::string& csb, const std::string& title) {
    // Loading comes before anything is taken down, so when the file fails the menu, or the page
    // already up, stays as it was.
    auto* page = dynamic_cast<BaseMenuModalNode*>(pf::SceneLoader::load(csb));
    if (page == nullptr) {
        pf::warn("menu_panel", csb + ": root is not a BaseMenuModalNode");
        return nullptr;
    }
    // A page already on show is replaced, which keeps one page at most under the tag. The edit box
    // goes with its page, so the pointer must be cleared here too.
    removeChildWithTag(kTagPage, true);
    editBox = nullptr;
    if (modalNode != nullptr) modalNode->setVisible(false);
    page->setCascadeOpacityEnabled(true);
    page->setPosition(visibleSize.width / 2, visibleSize.height / 2 + 100);
    page->setTitle(title);
    // getPage, hideChildModalNode and the next placePage find the page by this tag alone.
    page->setTag(kTagPage);
    return page;
}

void MenuModalLayer::showSetting() {
    BaseMenuModalNode* page = placePage("nodes/menu_modal/SettingModalNode.csb", "サウンド");
    if (page == nullptr) return;
    SoundManager* sound = SoundManager::getInstance();
    pf::Node* se = switchOf(page, "se");
    pf::Node* bgm = switchOf(page, "bgm");
    pf::Node* vibration = switchOf(page, "vibration");
    // The switches start from the saved state; the picture in the scene file does not count.
    drawSwitch(se, sound->getSeEnable());
    drawSwitch(bgm, sound->getBgmEnable());
    drawSwitch(vibration, sound->getVibrationEnable());
    // Effects: the click comes after the switch, so it is heard only when they were switched on.
    onTouchEnded(se, [se, sound]() {
        sound->setSeEnable(!sound->getSeEnable());
        drawSwitch(se, sound->getSeEnable());
        sound->playSoundEffect("click.mp3");
    });
    onTouchEnded(bgm, [bgm, sound]() {
        sound->playSoundEffect("click.mp3");
        // Flips the setting, then reads it back for the drawing, so the switch shows what the
        // manager really holds.
        sound->setBgmEnable(!sound->getBgmEnable());
        drawSwitch(bgm, sound->getBgmEnable());
    });
    onTouchEnded(vibration, [vibration, sound]() {
        sound->playSoundEffect("click.mp3");
        sound->setVibrationEnable(!sound->getVibrationEnable());
        drawSwitch(vibration, sound->getVibrationEnable());
    });
    addChild(page);
}

void MenuModalLayer::showSerialCode() {
    BaseMenuModalNode* page = placePage("nodes/menu_modal/SerialModalNode.csb", "シリアルコード入力");
    if (page == nullptr) return;
    pf::Node* field = page->childByName("bg_text_field");
    pf::Node* holder = page->childByName("text_field_container");
    auto* send = dynamic_cast<pf::ui::Button*>(page->childByName("btn"));
    if (field != nullptr && holder != nullptr) {
        // The box is 40 narrower than its background: a field 500 wide gives a box of 460.
        const pf::Size size(field->contentSize().width - 40, field->contentSize().height);
        // placePage has cleared editBox, so below it is non-null only if both nodes were found;
        // that is why holder is used there without a check.
        editBox = pf::ui::EditBox::create(size, pf::ui::NineSlice::create("images/common/empty.png"));
    }
    if (editBox != nullptr) {
        editBox->setName("text_field");
        // As delegate this layer hears of text changes, and editBoxTextChanged turns the send
        // button on and off by them.
        editBox->setDelegate(this);
        editBox->setFont(Const::FONT_BOLD_NAME, 30);
        editBox->setPlaceholderFontSize(30);
        editBox->setMaxLength(kMaxCodeLength);
        editBox->setFontColor(pf::Rgba(UtilColor::getColorForHex(0x111111)));
        editBox->setPlaceholder("シリアルコードを入力してください");
        editBox->setReturnType(pf::ui::ReturnType::Done);
        editBox->setInputMode(pf::ui::InputMode::SingleLine);
        holder->addChild(editBox);
    }
    if (send != nullptr) {
        // The field starts empty, so the button starts disabled until the first text change.
        send->setEnabled(false);
        onTouchEnded(send, [this]() {
            if (editBox == nullptr) return;
            // Text and callback are copied to locals before the call: the callback may close the
            // page through hideChildModalNode, which takes the edit box and this button with it.
            const std::string text = editBox->getText();
            if (text.empty()) return;
            SoundManager::getInstance()->playSoundEffect("click.mp3");
            SendCallback fn = onSendSerialCode;
            if (fn) fn(this, text);
        });
    }
    addChild(page);
}

void MenuModalLayer::editBoxEditingDidBegin(pf::ui::EditBox*) {}
void MenuModalLayer::editBoxEditingDidEnd(pf::ui::EditBox*) {}
// Return sends nothing; a code leaves only through the send button.
void MenuModalLayer::editBoxReturn(pf::ui::EditBox*) {}

// Looks the button up in the current page at each change, so no pointer to it has to be kept and
// cleared. Without a page the cast gives null and nothing happens.
void MenuModalLayer::editBoxTextChanged(pf::ui::EditBox*, const std::string& text) {
    pf::Node* page = getPage();
    if (auto* send = dynamic_cast<pf::ui::Button*>(page ? page->childByName("btn") : nullptr))
        send->setEnabled(!text.empty());
}

void MenuModalLayer::showPush() {
    BaseMenuModalNode* page = placePage("nodes/menu_modal/PushModalNode.csb", "PUSU通知");
    if (page == nullptr) return;
    auto* list = dynamic_cast<pf::ui::ListView*>(page->childByName("list_view"));
    if (list != nullptr) {
        list->setScrollBarEnabled(false);
        PushManager* push = PushManager::getInstance();
        // Row 0 holds no switch. From row 1 on the row index is itself the PushType value, so the
        // rows of the scene file must keep the order of the enum: row 2 shows and flips the type
        // with value 2.
        for (size_t i = 1; i < list->items().size(); ++i) {
            const auto type = static_cast<PushManager::PushType>(i);
            pf::ui::Widget* row = list->item(i);
            setNodeText(row->childByName("text"), PushManager::getTitle(type));
            drawSwitch(row->childByName("btn"), push->getEnable(type));
        }
        list->setSelectHandler([list](long index) {
            // Drops both a negative index, which names no row, and the switchless row 0.
            if (index <= 0) return;
            pf::ui::Widget* row = list->item(static_cast<size_t>(index));
            if (row == nullptr) return;
            SoundManager::getInstance()->playSoundEffect("click.mp3");
            PushManager* push = PushManager::getInstance();
            const auto type = static_cast<PushManager::PushType>(index);
            push->setEnable(type, !push->getEnable(type));
            drawSwitch(row->childByName("btn"), push->getEnable(type));
        });
    }
    addChild(page);
}

void MenuModalLayer::showStorySkip() {
    BaseMenuModalNode* page = placePage("nodes/menu_modal/StorySkipModalNode.csb", "ストーリー");
    if (page == nullptr) return;
    pf::Node* btn = switchOf(page, "skip");
    drawSwitch(btn, UserDataManager::getInstance()->isStorySkip());
    // Captures only the button; the user data is fetched again at the tap, and the flag is read
    // back for the drawing.
    onTouchEnded(btn, [btn]() {
        UserDataManager* user = UserDataManager::getInstance();
        user->setIsStorySkip(!user->isStorySkip());
        drawSwitch(btn, user->isStorySkip());
        SoundManager::getInstance()->playSoundEffect("click.mp3");
    });
    addChild(page);
}

// The counterpart of placePage. The panel was only hidden, so its list and select handler return
// as they were.
void MenuModalLayer::hideChildModalNode() {
    removeChildWithTag(kTagPage, true);
    editBox = nullptr;
    if (modalNode != nullptr) modalNode->setVisible(true);
}

// The order decides the answer: used codes first, then the install's own code, then the table. The
// comparison is exact, with no trimming or change of case.
MenuModalLayer::SerialResult MenuModalLayer::redeemSerialCode(const std::string& text) {
    SerialTableDataManager* serial = SerialTableDataManager::getInstance();
    UserDataManager* user = UserDataManager::getInstance();
    pf::KeyValueStore& store = pf::KeyValueStore::instance();
    const bool secret = text == user->getSecretCode();
    // The install's own code is marked under a key that does not spell it out (a key name is
    // traced when written); an install that redeemed it before under its own name stays used.
    if (serial->isUseCode(text) || (secret && store.getBool(UserDataKey::UsedSecretCode, false)))
        return {false, "このコードは既に使用されています"};
    // This branch returns before the table is looked at, and it records its use in the flag rather
    // than through useCode. A second try with the same code ends at the check above.
    if (secret) {
        GoogleAnalytics::trackEvent(GAEventCategory::Secret, GAEventAction::None, GAEventLabel::None, 0);
        user->addBonus(ConstEnum::BounusItemType::GachaRareTicket, 1);
        store.setBool(UserDataKey::UsedSecretCode, true);
        SaveStore::flush();
        return {true, "あなたのようなユーザーに\n出会えて嬉しいです！\n\n" + Const::GACHA_RARE_TICKET +
                          " 1枚\nプレゼントいたします！"};
    }
    const SerialTableData row = serial->getData(text);
    // An unknown text is not marked, so it gets the same answer each time it is typed.
    if (row.isNull()) return {false, "不正なコードです"};
    for (const BounusData& item : row.items) user->addBonus(item);
    // Marked after the items are granted; a row without items is still used up and still answers
    // its message.
    serial->useCode(text);
    return {true, row.message};
}

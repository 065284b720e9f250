/*
 * Fills and runs the deck-edit list. init() loads the scene file, and onEnter() wires the buttons
 * and the page view, then draws the cards in the player's stored order. Sorting replaces the cards
 * through redrawCharaList(), which ends by renewing the deck marks; redrawSelectedDeckChara() can
 * also be called alone after a deck change. Drags are passed on to the owner's callback, while a
 * tap on a card opens the detail panel here.
 */
#include "Battle/DeckCharaSelectNode.h"

#include <algorithm>

#include "Gacha/CharaDetailNode.h"
#include "Gacha/CharaListPageView.h"
#include "Manager/CharaTableDataManager.h"
#include "Manager/PlaySceneDataManager.h"
#include "Manager/UserDataManager.h"
#include "actions/Actions.h"
#include "app/Device.h"
#include "scene/SpriteFrames.h"
#include "scenefile/SceneLoader.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace {
const char* const kSheet = "images/play/deck_bar.plist";
}

bool DeckCharaSelectNode::init() {
    if (!pf::Node::init()) return false;
    pf::SpriteFrames& frames = pf::SpriteFrames::instance();
    if (!frames.hasSheet(kSheet)) frames.addSheet(kSheet);
    // Must come before the load, which uses this reader to build "page_view" as a
    // CharaListPageView; the cast in getPageView() depends on that.
    pf::SceneLoader::registerReader("CharaListPageViewReader", CharaListPageViewReader::getInstance);
    root = pf::SceneLoader::load(kCsb);
    // A failed load leaves root null, yet init() still succeeds with an empty node, so root has to
    // be checked before use.
    if (root != nullptr) {
        root->setCascadeOpacityEnabled(true);
        addChild(root);
    }
    return true;
}

CharaListPageView* DeckCharaSelectNode::getPageView() const {
    return root != nullptr ? dynamic_cast<CharaListPageView*>(root->childByName("page_view")) : nullptr;
}

void DeckCharaSelectNode::onEnter() {
    pf::Node::onEnter();
    if (root == nullptr) return;
    if (auto* sort = dynamic_cast<pf::ui::Button*>(root->childByName("btn_sort"))) {
        sort->setPressZoom(0.f);
        sort->setTouchHandler([this](pf::ui::Widget*, pf::ui::TouchEvent event) {
            if (event == pf::ui::TouchEvent::Ended) redrawCharaList(UserDataManager::getInstance()->nextSortType());
        });
        // The two need flags are read here, so the owner has to set them before the node enters
        // the scene.
        sort->setVisible(needBtnSort);
    }
    if (auto* suicide = dynamic_cast<pf::ui::Button*>(root->childByName("btn_use_suicide"))) {
        suicide->setPressZoom(0.f);
        if (needBtnSuicide) {
            // Shows the stored setting first; after that each tap flips it and draws the value it
            // now has.
            drawSuicideButton(PlaySceneDataManager::getInstance()->useSuicide());
            suicide->setTouchHandler([this](pf::ui::Widget*, pf::ui::TouchEvent event) {
                if (event != pf::ui::TouchEvent::Ended) return;
                PlaySceneDataManager* play = PlaySceneDataManager::getInstance();
                drawSuicideButton(play->toggleUseSuicide());
                // The screen is kept awake just as long as the setting is on.
                pf::Device::instance().keepScreenOn(play->useSuicide());
            });
        } else {
            suicide->setVisible(false);
        }
    }
    if (CharaListPageView* pages = getPageView()) {
        pages->setEnableCharaDrag(true);
        pages->setOnSelected([this](int, int id) { showDetail(id); });
        pages->setOnDragEnd([this](const pf::Point& at, int id) {
            // The callback is looked up at the time of the drop, so it may be set or replaced
            // after onEnter().
            if (onDragEnd) onDragEnd(at, id);
        });
    }
    redrawCharaList(UserDataManager::getInstance()->getSortType());
}

// Uses root unchecked: its calls come from onEnter(), past the null check, and from the button's
// own handler.
void DeckCharaSelectNode::drawSuicideButton(bool on) {
    if (auto* suicide = dynamic_cast<pf::ui::Button*>(root->childByName("btn_use_suicide")))
        suicide->setNormalImage(on ? "play_btn_use_suicide_on.png" : "play_btn_use_suicide_off.png",
                                pf::ImageSource::Frame);
}

void DeckCharaSelectNode::redrawCharaList(ConstEnum::Sort sort) {
    UserDataManager* user = UserDataManager::getInstance();
    // "Using" is no order for this list, so it is stepped on to the next type.
    if (sort == ConstEnum::Sort::Using) sort = user->nextSortType();
    if (root == nullptr) return;
    if (pf::Node* button = root->childByName("btn_sort"))
        if (auto* text = dynamic_cast<pf::ui::Text*>(button->childByName("text")))
            text->setString(getSortTypeName(sort));
    if (CharaListPageView* pages = getPageView()) pages->setCharaIds(user->getCharaIds(sort));
    // The marks come after setCharaIds(), since they belong to the cards now in the list.
    redrawSelectedDeckChara();
}

// Goes through the whole life table, not just the deck, so that a life that has left it loses its
// mark. With a deck of 3 and 5, those two are marked and all other ids are cleared. The counter
// goes up even when there is no page view.
void DeckCharaSelectNode::redrawSelectedDeckChara() {
    ++selectedRedraws;
    CharaListPageView* pages = getPageView();
    if (pages == nullptr) return;
    std::vector<int> deck;
    for (const pf::Value& v : UserDataManager::getInstance()->getDeck()) deck.push_back(v.toInt());
    for (const pf::Value& v : CharaTableDataManager::getInstance()->getCharaIds()) {
        const int id = v.toInt();
        if (std::find(deck.begin(), deck.end(), id) != deck.end()) {
            pages->setSelectedFromCharaId(id);
        } else {
            pages->unSelectedFromCharaId(id);
        }
    }
}

// The panel hangs on a button that serves as its backdrop, so removing the button takes the panel
// along. Nothing is added to the screen unless both could be made.
void DeckCharaSelectNode::showDetail(int charaId) {
    if (root == nullptr) return;
    CharaDetailNode* detail = CharaDetailNode::createFromCsb();
    if (detail == nullptr) return;
    detail->drawCharaData(charaId);
    pf::ui::Button* button = pf::ui::Button::create("images/chara_select/chara_select_bg_block_click.png");
    if (button == nullptr) return;
    button->setPressZoom(0.f);
    button->setPosition(pf::Point(0.f, 5.f));
    button->setName(kDetailButton);
    // Measured in the button's own space, which centres the panel on it.
    detail->setPosition(pf::Point(button->contentSize().width / 2.f, button->contentSize().height / 2.f));
    button->addChild(detail);
    button->setTouchHandler([button](pf::ui::Widget*, pf::ui::TouchEvent event) {
        // Removal goes through an action, so the button is not taken away from inside its own
        // touch handler.
        if (event == pf::ui::TouchEvent::Ended) button->runAction(pf::RemoveSelf::create());
    });
    root->addChild(button);
}

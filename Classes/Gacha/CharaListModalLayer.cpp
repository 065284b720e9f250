/*
 * Runs a dialog that pairs a paged card list with a detail panel. init() loads both as parts of
 * one scene node, onEnter() fills the list and selects the first owned life, and later taps come
 * back through onSelect(), which moves the mark and redraws the panel. selectedIndex links the
 * steps: a position in the master id list, -1 until something is selected.
 */
#include "Gacha/CharaListModalLayer.h"

#include "Core/SoundManager.h"
#include "Gacha/CharaDetailNode.h"
#include "Gacha/CharaListPageView.h"
#include "Gacha/CharaProfileNode.h"
#include "Manager/CharaTableDataManager.h"
#include "Manager/UserDataManager.h"
#include "actions/Actions.h"
#include "base/Log.h"
#include "scenefile/SceneLoader.h"

namespace {
const char* const kCsb = "nodes/eden/CharaListNode.csb";
}

bool CharaListModalLayer::init() {
    if (!BaseModalLayer::init()) return false;
    registerNodeReaders({
        {"CharaProfileNodeReader", CharaProfileNodeReader::getInstance},
        {"CharaDetailNodeReader", CharaDetailNodeReader::getInstance},
        {"CharaListPageViewReader", CharaListPageViewReader::getInstance},
    });
    listNode = pf::SceneLoader::load(kCsb);
    // Still a success: the layer exists without its list, and the getters, show() and
    // drawCharaDetail() all cope with a null listNode.
    if (listNode == nullptr) {
        pf::log(pf::LogLevel::Error, "gacha", std::string(kCsb) + " did not load");
        return true;
    }
    listNode->setCascadeOpacityEnabled(true);
    listNode->setPosition(visibleSize.width / 2.f, visibleSize.height / 2.f + 40.f);
    // Stays invisible until show() fades it in, children included.
    listNode->setOpacity(0);
    addChild(listNode);
    return true;
}

CharaListPageView* CharaListModalLayer::getPageView() const {
    return listNode == nullptr ? nullptr : dynamic_cast<CharaListPageView*>(listNode->childByName("page_view"));
}

CharaDetailNode* CharaListModalLayer::getDetail() const {
    return listNode == nullptr ? nullptr : dynamic_cast<CharaDetailNode*>(listNode->childByName("detail"));
}

void CharaListModalLayer::onEnter() {
    BaseModalLayer::onEnter();
    CharaListPageView* list = getPageView();
    if (list == nullptr) return;
    // Filled once: a re-entry (the garden coming back on screen) keeps page and selection.
    if (list->getPageCount() > 0) return;
    const pf::ValueList all = CharaTableDataManager::getInstance()->getCharaIds();
    const pf::ValueList owned = UserDataManager::getInstance()->getHasCharaIds();
    // The ids go in first because setCharaIds() builds the cards that setSelected() marks below.
    list->setCharaIds(all);
    list->setOnSelected([this](int index, int id) { onSelect(index, id); });
    for (size_t i = 0; i < all.size(); ++i) {
        const int id = all[i].toInt();
        bool isOwned = false;
        // With ids 1, 2, 3 and only 2 and 3 owned, the loop stops at i = 1 and shows life 2; with
        // none owned, selectedIndex stays -1.
        for (const pf::Value& v : owned) isOwned = isOwned || v.toInt() == id;
        if (!isOwned) continue;
        selectedIndex = static_cast<int>(i);
        list->setSelected(selectedIndex);
        drawCharaDetail(id);
        break;
    }
}

void CharaListModalLayer::onSelect(int index, int charaId) {
    SoundManager::getInstance()->playSoundEffect("click.mp3");
    if (CharaListPageView* list = getPageView()) {
        // Unmark before selectedIndex is overwritten; the initial -1 is out of range there and
        // does nothing.
        list->unSelected(selectedIndex);
        selectedIndex = index;
        list->setSelected(index);
    }
    drawCharaDetail(charaId);
}

void CharaListModalLayer::show() {
    if (listNode != nullptr) listNode->runAction(pf::FadeIn::create(0.5f));
}

void CharaListModalLayer::drawCharaDetail(int charaId) {
    if (CharaDetailNode* detail = getDetail()) detail->drawCharaData(charaId);
}

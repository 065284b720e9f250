/*
 * Builds a list of stories by cloning one template row taken from the dialog's scene file, and
 * reports the picked story id to a callback. init fills the list and tags each row with its id;
 * taps and pick both end in onPicked, which plays the click and calls back. The picked_ flag
 * blocks further picks until onEnter clears it.
 */
#include "Story/StoryModalLayer.h"

#include "Core/Const.h"
#include "Core/SoundManager.h"
#include "Framework/NodeText.h"
#include "Manager/StoryDataManager.h"
#include "base/Log.h"
#include "ui/ListView.h"
#include "ui/Widget.h"

namespace {
const char* const kSeClick = "click.mp3";

// Depth first below root, with root itself not tested: a child's whole subtree is searched before
// its next sibling.
pf::Node* findNamed(pf::Node* root, const std::string& name) {
    if (root == nullptr) return nullptr;
    for (pf::Node* c : root->children()) {
        if (c->name() == name) return c;
        if (pf::Node* found = findNamed(c, name)) return found;
    }
    return nullptr;
}
}  // namespace

std::string StoryModalLayer::rowText(int id) {
    if (id == Const::OPENDING_ID_0) return "オープニング";
    if (id == Const::ENDING_ID) return "エンディング";
    return "ストーリー" + std::to_string(id - 1);
}

bool StoryModalLayer::init() {
    if (!BaseMenuModalLayer::init()) return false;
    createModalNode(kCsb);
    if (modalNode == nullptr) return true;  // the dialog still opens and closes
    modalNode->setTitle("ストーリー一覧");
    addChild(modalNode);

    list_ = dynamic_cast<pf::ui::ListView*>(findNamed(modalNode, "list_view"));
    // The Ref keeps the template alive once it has left its parent, as the rows are cloned from it
    // below.
    pf::Ref<pf::ui::Widget> rowTemplate(dynamic_cast<pf::ui::Widget*>(findNamed(modalNode, "list_item")));
    if (rowTemplate) rowTemplate->removeFromParent();
    if (list_ == nullptr || !rowTemplate) {
        pf::log(pf::LogLevel::Warn, "StoryModalLayer", std::string(kCsb) + ": no list_view or list_item");
        return true;
    }
    list_->setScrollBarEnabled(false);
    StoryDataManager* stories = StoryDataManager::getInstance();
    for (int id = Const::OPENDING_ID_0; id <= Const::ENDING_ID; ++id) {
        if (id == Const::OPENDING_ID_1) continue;  // played as part of the first opening
        pf::ui::Widget* row = rowTemplate->clone();
        if (row == nullptr) continue;
        // The tag carries the story id to the select handler, since the skipped opening shifts a
        // row's place in the list against its id.
        row->setTag(id);
        setNodeText(row->childByName("text"), rowText(id));
        // The opening can be picked from the start; the stories and the ending must have been read
        // before.
        if (id >= Const::OPENDING_ID_1 + 1 && !stories->alreadyReadStory(id)) {
            row->setEnabled(false);
            row->setColor(pf::Rgb::Grey);
        }
        list_->pushBackItem(row);
    }
    list_->setSelectHandler([this](long index) {
        pf::ui::Widget* row = list_->item(static_cast<size_t>(index));
        if (row != nullptr) onPicked(row->tag());
    });
    return true;
}

void StoryModalLayer::onEnter() {
    BaseMenuModalLayer::onEnter();
    // Back from the story picked last time (or opened anew): the list takes a pick again.
    picked_ = false;
}

void StoryModalLayer::pick(int id) {
    if (list_ == nullptr) return;
    for (pf::ui::Widget* row : list_->items()) {
        if (row->tag() == id && row->isEnabled()) {
            onPicked(id);
            return;
        }
    }
}

void StoryModalLayer::onPicked(int id) {
    if (picked_) return;
    // Set before the callback, so a second tap while the story is opening does nothing.
    picked_ = true;
    SoundManager::getInstance()->playSoundEffect(kSeClick);
    if (onClick_) onClick_(id);
}

/*
 * Shows the saved missions as rows cloned from a template in the scene file, and handles their
 * claim and share buttons. A claim pays, then removes the mission and its row; a share posts first
 * and counts later, after which the row is redrawn. The button handlers hold copies of the mission
 * as it was drawn, so code that pays or redraws reads the saved list again. Rows and missions are
 * matched by position alone, so both lists must change together and keep the same order.
 */
#include "Garden/MissionModalLayer.h"

#include <string>
#include <vector>

#include "Core/Const.h"
#include "Core/SoundManager.h"
#include "Core/UtilNumber.h"
#include "Framework/NodeText.h"
#include "Manager/MissionTableDataManager.h"
#include "Manager/UserDataManager.h"
#include "SDK/GAVocabulary.h"
#include "SDK/GoogleAnalytics.h"
#include "SDK/Share.h"
#include "base/RefCounted.h"
#include "base/Trace.h"
#include "scene/NodeBound.h"
#include "scene/Sprite.h"
#include "sched/MainThread.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"

namespace {

// Searching backwards from position 0 can match only at the start: "share_1" passes for "share",
// "my_share" does not.
bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// A child the row does not have is skipped without a word.
void showChild(pf::Node* row, const char* name, bool visible) {
    if (pf::Node* n = row->childByName(name)) n->setVisible(visible);
}

// Writes the counts as they stand, such as "2/5", with no cap. It does not change visibility, so a
// progress node hidden by fillRow stays hidden.
void drawProgress(pf::Node* row, const MissionTableData& m) {
    if (pf::Node* progress = row->childByName("progress"))
        setNodeText(progress->childByName("text"), std::to_string(m.currentCount) + "/" + std::to_string(m.needCount));
}

// A saved mission by uuid; false when the list no longer holds it.
bool savedMission(const std::string& uuid, MissionTableData& out) {
    // Hands out a copy, which stays valid after the mission is removed from the list. When nothing
    // matches, out is left untouched.
    for (const MissionTableData& m : MissionTableDataManager::getInstance()->getDatas()) {
        if (m.uuid == uuid) {
            out = m;
            return true;
        }
    }
    return false;
}

}  // namespace

MissionModalLayer::~MissionModalLayer() = default;

bool MissionModalLayer::init() {
    if (!BaseMenuModalLayer::init()) return false;
    setName("mission_modal");
    createModalNode("nodes/menu_modal/MissionModalNode.csb");
    if (modalNode == nullptr) return false;
    modalNode->setTitle("デイリーミッション");

    // The Ref keeps the template alive once it has left the panel; it is released when init
    // returns, after the rows have been made from it.
    pf::Ref<pf::ui::Widget> rowTemplate(dynamic_cast<pf::ui::Widget*>(modalNode->childByName("list_item")));
    if (rowTemplate) modalNode->removeChild(rowTemplate.get(), true);
    listView = dynamic_cast<pf::ui::ListView*>(modalNode->childByName("list_view"));
    if (listView == nullptr || !rowTemplate) {
        pf::warn("scene_file", "nodes/menu_modal/MissionModalNode.csb: list_view or list_item missing");
        return false;
    }
    listView->setScrollBarEnabled(false);

    // Rows are appended in the order of the saved list, after the one the panel already has.
    // rowOf, the claim and redrawComplateRows all rely on that order.
    for (const MissionTableData& mission : MissionTableDataManager::getInstance()->getDatas()) {
        pf::ui::Widget* row = listView->appendItem(rowTemplate.get());
        if (row == nullptr) continue;
        row->setVisible(true);
        fillRow(row, mission);
    }
    addChild(modalNode);
    return true;
}

void MissionModalLayer::fillRow(pf::ui::Widget* row, const MissionTableData& mission) {
    setNodeText(row->childByName("text"), mission.getDisplayTitle());
    if (pf::Node* icon = row->childByName("icon")) {
        // The number of the reward type picks the picture, so type 3 needs a frame
        // "mission_icon_3.png"; renumbering the enum would change the icons.
        const std::string frame = "mission_icon_" + std::to_string(static_cast<int>(mission.type)) + ".png";
        if (auto* image = dynamic_cast<pf::ui::ImageView*>(icon)) {
            image->setImage(frame, pf::ImageSource::Frame);
        } else if (auto* sprite = dynamic_cast<pf::Sprite*>(icon)) {
            sprite->setFrame(frame);
        }
        setNodeText(icon->childByName("value"), "×" + std::to_string(mission.value));
    }
    // Both buttons get their handlers whatever the mission's state, because later redraws only
    // show or hide them.
    if (auto* claim = dynamic_cast<pf::ui::Widget*>(row->childByName("btn_complate"))) {
        claim->setTouchHandler([this, mission](pf::ui::Widget*, pf::ui::TouchEvent e) {
            if (e == pf::ui::TouchEvent::Ended) onClickComplate(mission);
        });
    }
    if (auto* share = dynamic_cast<pf::ui::Widget*>(row->childByName("btn_challenge"))) {
        share->setTouchHandler([this, mission](pf::ui::Widget*, pf::ui::TouchEvent e) {
            if (e == pf::ui::TouchEvent::Ended) onClickChallenge(mission);
        });
    }
    if (mission.isComplate()) {
        showChild(row, "reach", true);
        showChild(row, "btn_complate", true);
        showChild(row, "btn_challenge", false);
        return;
    }
    // Of the unfinished missions, only those whose key begins with "share" offer this button.
    showChild(row, "btn_challenge", startsWith(mission.key, "share"));
    showChild(row, "reach", false);
    showChild(row, "btn_complate", false);
    // A mission done in one step would only ever read "0/1" here, so its progress is hidden.
    if (mission.needCount == 1) {
        showChild(row, "progress", false);
    } else {
        drawProgress(row, mission);
    }
}

// The position is looked up afresh, since a claim moves the later missions up by one. Index 0 is
// item 1, behind the panel's own row; a negative index means the uuid is no longer saved.
pf::ui::Widget* MissionModalLayer::rowOf(const std::string& uuid) const {
    const int index = MissionTableDataManager::getInstance()->getIndex(uuid);
    return index < 0 || listView == nullptr ? nullptr : listView->item(static_cast<size_t>(index) + 1);
}

// The mission is taken by value: removing the row at the end can destroy the handler that holds
// the captured copy.
void MissionModalLayer::onClickComplate(MissionTableData mission) {
    // The row was drawn from an earlier read: a second tap, or a list changed since, must
    // not pay twice.
    MissionTableData saved;
    if (!savedMission(mission.uuid, saved) || !saved.isComplate()) return;
    SoundManager::getInstance()->playSoundEffect("coin.mp3");
    const std::string title = saved.getDisplayTitle();
    GoogleAnalytics::trackEvent(GAEventCategory::Mission, GAEventAction::Receipt, title, 0);
    // Pays by the saved entry, not by the copy the row was drawn from.
    UserDataManager::getInstance()->addBonus(saved.type, saved.value);
    // The removal's answer is the mission's old position, so position 2 takes away item 3.
    // Dropping both in one step keeps the later rows matched to their missions.
    const int position = MissionTableDataManager::getInstance()->removeData(saved.uuid);
    if (position >= 0 && listView != nullptr) listView->removeItem(static_cast<size_t>(position) + 1);
}

void MissionModalLayer::onClickChallenge(MissionTableData mission) {
    SoundManager::getInstance()->playSoundEffect("click.mp3");
    if (startsWith(mission.key, "share")) {
        // The count is the share's whatever happens to the dialog; the row is redrawn only
        // while the dialog is still on screen.
        const std::string uuid = mission.uuid;
        auto redraw = pf::whileOnStage(this, [this, uuid]() { redrawShared(uuid); });
        // Holds the guarded redraw but not the layer itself, so it may run after the dialog has
        // gone.
        auto done = [redraw]() {
            // The count and the row are changed on the main thread, and in this order, as the
            // redraw reads the new count.
            pf::MainThread::post([redraw]() mutable {
                MissionTableDataManager::getInstance()->incrementShare();
                redraw();
            });
        };
        // Picks one of two posts at random; text, picture and link belong together by number.
        if (UtilNumber::getRandomInteger(0, 1) == 0) {
            Share::twitter(Const::SHARE_TEXT_0, "share_0.png", Const::SHARE_URL_0, done);
        } else {
            Share::twitter(Const::SHARE_TEXT_1, "share_1.png", Const::SHARE_URL_1, done);
        }
    }
    // Runs at once, without waiting for the share, whose count comes through done.
    redrawComplateRows();
}

// Works from the uuid because missions may have been claimed, and rows moved, between the tap and
// the count. A mission claimed meanwhile has no row and is skipped.
void MissionModalLayer::redrawShared(const std::string& uuid) {
    MissionTableData saved;
    pf::ui::Widget* row = rowOf(uuid);
    if (row == nullptr || !savedMission(uuid, saved)) return;
    if (saved.isComplate()) {
        showChild(row, "btn_complate", true);
        showChild(row, "btn_challenge", false);
    } else {
        drawProgress(row, saved);
    }
}

void MissionModalLayer::redrawComplateRows() {
    const std::vector<MissionTableData> list = MissionTableDataManager::getInstance()->getDatas();
    // The index counts the skipped missions too, so i + 1 stays the right item: mission 3 is item
    // 4 even if the ones before it are not redrawn.
    for (size_t i = 0; i < list.size(); ++i) {
        const MissionTableData& m = list[i];
        // Touches only today's missions whose key begins with "complate"; the other rows keep what
        // they show.
        if (!m.isToday() || !startsWith(m.key, "complate")) continue;
        pf::ui::Widget* row = listView ? listView->item(i + 1) : nullptr;
        if (row == nullptr) continue;
        if (m.isComplate()) {
            showChild(row, "reach", true);
            showChild(row, "btn_complate", true);
        } else {
            drawProgress(row, m);
        }
    }
}

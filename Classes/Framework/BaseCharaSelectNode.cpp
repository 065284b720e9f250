/*
 * Keeps a list of life ids in the chosen sort order and feeds it to a table view, which asks back
 * for the cell count, the cell size and each cell. The table also forwards its touches here:
 * touch-down picks the level-up button under the finger, movement or scrolling cancels the press,
 * and a release that is still a tap goes to the delegate. Cell rows sit one row width to the right
 * of their cell's origin, and the table's offset, the cell layout and the hit test all depend on
 * that same shift.
 */
#include "Framework/BaseCharaSelectNode.h"

#include <cmath>
#include <vector>

#include "Core/SoundManager.h"
#include "Manager/PlaySceneDataManager.h"
#include "Manager/UserDataManager.h"
#include "actions/IntervalActions.h"
#include "app/Device.h"
#include "scene/Particles.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrames.h"
#include "scenefile/SceneLoader.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace {

const float kRowWidth = BaseCharaSelectCellLayer::CellSize.width;

void setText(pf::Node* node, const std::string& text) {
    if (auto* t = dynamic_cast<pf::ui::Text*>(node)) t->setString(text);
}

// Stops the running scale first, so that a quick press and release do not leave two 0.05 s actions
// pulling the button towards different sizes.
void scaleButton(pf::Node* button, float to) {
    button->stopAllActions();
    button->runAction(pf::ScaleTo::create(0.05f, to));
}

}  // namespace

// The delegate is a borrowed pointer: it is cleared here, not deleted.
BaseCharaSelectNode::~BaseCharaSelectNode() {
    delegate = nullptr;
}

bool BaseCharaSelectNode::init() {
    if (!pf::Node::init()) return false;
    setCascadeOpacityEnabled(true);

    // The switch's faces are frames of the list's own sheet.
    pf::SpriteFrames& frames = pf::SpriteFrames::instance();
    // The sheet is shared through the global frame cache, so a second list does not add it again.
    if (!frames.hasSheet(kSheetFile)) frames.addSheet(kSheetFile);

    pf::Node* frame = pf::SceneLoader::load(kFrameFile);
    if (frame != nullptr) {
        const pf::Size size = frame->contentSize();
        frame->setPosition(-size.width / 2, -size.height / 2);
        frame->setTag(kFrameTag);
        addChild(frame);
        setContentSize(size);
        sortButton = dynamic_cast<pf::ui::Button*>(frame->childByName("btn_sort"));
    }
    if (sortButton != nullptr) {
        sortButton->setPressZoom(0.f);
        sortButton->setTouchHandler([this](pf::ui::Widget*, pf::ui::TouchEvent event) {
            if (event != pf::ui::TouchEvent::Ended) return;
            SoundManager::getInstance()->playSoundEffect("click.mp3");
            redrawCharaList(UserDataManager::getInstance()->nextSortType());
        });
    }

    // The width comes from the frame, so the frame has to be loaded and its size taken over before
    // the table is created.
    const float width = contentSize().width;
    tableView = CharaSelectTableView::create(this, pf::Size(width, kTableHeight));
    if (tableView == nullptr) return false;
    tableView->setFillOrder(pf::ui::FillOrder::TopDown);
    tableView->setAnchor(pf::Point(0.5f, 0.5f));
    tableView->setPosition(-width / 2, kTableY);
    tableView->setDelegate(this);
    tableView->setOnTouchBegan([this](pf::Touch* t) { return onTouchBegan(t); });
    tableView->setOnTouchMoved([this](pf::Touch* t) { onTouchMoved(t); });
    tableView->setOnTouchEnded([this](pf::Touch* t) { onTouchEnded(t); });
    tableView->setOnTouchCancelled([this](pf::Touch* t) { onTouchCancelled(t); });
    addChild(tableView);

    // Comes last because it writes the sort button's text and reloads the table, which both have
    // to exist by now. The reload may call createCellNode(), which works here because init() runs
    // after the subclass has been constructed.
    redrawCharaList(UserDataManager::getInstance()->getSortType());
    return true;
}

// Applies the two need flags, so setNeedBtnSuicide() and setNeedBtnSort() take effect at the next
// entry, not at once. The switch's face is read from PlaySceneDataManager on each entry, so it
// follows a change made while this node was off screen.
void BaseCharaSelectNode::onEnter() {
    pf::Node::onEnter();
    pf::Node* frame = childByTag(kFrameTag);
    auto* suicide = frame != nullptr ? dynamic_cast<pf::ui::Button*>(frame->childByName("btn_use_suicide")) : nullptr;
    if (suicide != nullptr) {
        suicide->setPressZoom(0.f);
        if (needBtnSuicide) {
            suicide->setVisible(true);
            showSuicideFace(suicide, PlaySceneDataManager::getInstance()->useSuicide());
            suicide->setTouchHandler([this, suicide](pf::ui::Widget*, pf::ui::TouchEvent event) {
                if (event != pf::ui::TouchEvent::Ended) return;
                SoundManager::getInstance()->playSoundEffect("click.mp3");
                PlaySceneDataManager* play = PlaySceneDataManager::getInstance();
                play->toggleUseSuicide();
                const bool on = play->useSuicide();
                showSuicideFace(suicide, on);
                // The screen is kept on for as long as the switch is on, and the setting is
                // released again when it is turned off.
                pf::Device::instance().keepScreenOn(on);
            });
        } else {
            suicide->setVisible(false);
        }
    }
    if (sortButton != nullptr) sortButton->setVisible(needBtnSort);
}

void BaseCharaSelectNode::showSuicideFace(pf::ui::Button* button, bool on) {
    button->loadImages(on ? "play_btn_use_suicide_on.png" : "play_btn_use_suicide_off.png", "", "",
                       pf::ui::Source::Frame);
}

// Rebuilds the ids before reloading, because numberOfCells() and cellAtIndex() read charaIds
// during the reload. The swap with an empty vector also gives up the old storage. Without a table
// the label and the ids are still updated.
void BaseCharaSelectNode::redrawCharaList(ConstEnum::Sort sort) {
    if (sortButton != nullptr) setText(sortButton->childByName("text"), getSortTypeName(sort));
    std::vector<int>().swap(charaIds);
    for (const pf::Value& id : UserDataManager::getInstance()->getCharaIds(sort)) charaIds.push_back(id.toInt());
    if (tableView == nullptr) return;
    tableView->reload();
    // Set after the reload, so that the vertical offset read by getContentOffset() is the one the
    // reload left; only the horizontal part is being corrected.
    tableView->setOffset(getContentOffset(1), false);
}

// Gives the table offset that centres column `index` and keeps the current vertical position. Rows
// sit in column 1: with a content width of 640 the result is (640 - 620) / 2 - 620 = -610, and a
// row at x 620 then appears at 10, leaving 10 points on either side.
pf::Point BaseCharaSelectNode::getContentOffset(int index) const {
    const float y = tableView != nullptr ? tableView->offset().y : 0.f;
    return pf::Point((contentSize().width - kRowWidth) / 2 - static_cast<float>(index) * kRowWidth, y);
}

pf::Size BaseCharaSelectNode::cellSize(pf::ui::TableView*, size_t) {
    return BaseCharaSelectCellLayer::CellSize;
}

size_t BaseCharaSelectNode::numberOfCells(pf::ui::TableView*) {
    return charaIds.size();
}

pf::ui::TableCell* BaseCharaSelectNode::cellAtIndex(pf::ui::TableView* table, size_t index) {
    // An index past the end gets an empty cell, so charaIds is not read out of range.
    if (index >= charaIds.size()) return pf::ui::TableCell::create();
    // A cell that scrolled away keeps its row and is bound to the new life: a new row
    // would cost a scene-file load for every row that comes into view.
    if (pf::ui::TableCell* cell = table->reuseCell()) {
        auto* row =
            cell->children().empty() ? nullptr : dynamic_cast<BaseCharaSelectCellLayer*>(cell->children().front());
        // A reused cell without a row as its first child, such as the empty cell above, is not
        // used; a new cell is built instead.
        if (row != nullptr) {
            dropLevelUpBurst(row);
            row->setCharaId(charaIds[index]);
            row->redrawStatusParameter();
            return cell;
        }
    }
    pf::ui::TableCell* cell = pf::ui::TableCell::create();
    if (cell == nullptr) return nullptr;
    BaseCharaSelectCellLayer* row = createCellNode();
    if (row != nullptr) {
        // The shift by one row width is undone by the offset for column 1, and getTouchCell() adds
        // it back when testing touches.
        row->setPosition(kRowWidth, 0);
        row->setCharaId(charaIds[index]);
        row->redrawStatusParameter();
        cell->addChild(row);
    }
    return cell;
}

void BaseCharaSelectNode::dropLevelUpBurst(BaseCharaSelectCellLayer* row) {
    // The burst celebrates the life the row showed; it must not play over the next one.
    pf::Node* chara = row->childByName("chara");
    if (chara == nullptr) return;
    // Iterates over a copy, because removing a child changes the list of children being walked.
    for (pf::Node* child : std::vector<pf::Node*>(chara->children()))
        if (dynamic_cast<pf::Particles*>(child) != nullptr) child->removeFromParent();
}

void BaseCharaSelectNode::cellTouched(pf::ui::TableView*, pf::ui::TableCell*) {}

void BaseCharaSelectNode::redrawCell(BaseCharaSelectCellLayer* cell) {
    if (cell != nullptr) cell->redrawStatusParameter();
}

// Returns the row whose visible level-up button lies under a screen position, else null. The first
// visible cell containing the point decides, even when its button is missing, hidden or not hit.
// Both tests add the row shift of 620: a button whose box starts at x 480 in the row is tested
// from x 1100 in the cell.
BaseCharaSelectCellLayer* BaseCharaSelectNode::getTouchCell(const pf::Point& location) {
    if (tableView == nullptr || tableView->container() == nullptr) return nullptr;
    const pf::Point p = tableView->container()->toNodeSpace(location);
    for (size_t i = 0; i < charaIds.size(); ++i) {
        // Cells outside the view are null here and are skipped, so the cost of the box tests
        // depends on the visible rows only.
        pf::ui::TableCell* cell = tableView->cellAtIndexIfVisible(i);
        if (cell == nullptr) continue;
        pf::Rect box = cell->boundingBox();
        box.origin.x += kRowWidth;
        box.size = BaseCharaSelectCellLayer::CellSize;
        if (!box.contains(p)) continue;
        if (cell->children().empty()) return nullptr;
        auto* row = dynamic_cast<BaseCharaSelectCellLayer*>(cell->children().front());
        if (row == nullptr) return nullptr;
        pf::Node* button = row->childByName("btn_levelup");
        if (button == nullptr || !button->isVisible()) return nullptr;
        const pf::Point inCell = cell->toNodeSpace(location);
        pf::Rect hit = button->boundingBox();
        hit.origin.x += kRowWidth;
        return hit.contains(inCell) ? row : nullptr;
    }
    return nullptr;
}

void BaseCharaSelectNode::releasePressedButton() {
    if (pressedLevelUpButton == nullptr) return;
    scaleButton(pressedLevelUpButton, 1.0f);
    pressedLevelUpButton = nullptr;
}

// Without a delegate the touch is declined, since nobody could carry out a level-up. A button
// still enlarged by an earlier touch is released before a new one is picked.
bool BaseCharaSelectNode::onTouchBegan(pf::Touch* touch) {
    if (delegate == nullptr) return false;
    touching = true;
    touchMoved = false;
    touchBeganLocation = touch->location();
    releasePressedButton();
    if (BaseCharaSelectCellLayer* row = getTouchCell(touchBeganLocation)) {
        pressedLevelUpButton = row->childByName("btn_levelup");
        if (pressedLevelUpButton != nullptr) scaleButton(pressedLevelUpButton, 1.05f);
    }
    return true;
}

void BaseCharaSelectNode::onTouchMoved(pf::Touch* touch) {
    if (touchMoved) return;
    // Any direction counts: the list scrolls vertically, and a scroll must never turn into
    // a level-up that spends the player's coins.
    const pf::Point d = touch->location() - touchBeganLocation;
    const bool scrolled = tableView != nullptr && tableView->scrolledDuringTouch();
    // The limit itself counts as movement: a shift of (3, 4) has length 5 and cancels the press.
    // Once touchMoved is set it stays set until the next touch-down, so moving back to the start
    // does not restore the tap.
    if (std::hypot(d.x, d.y) < kMoveThreshold && !scrolled) return;
    touchMoved = true;
    releasePressedButton();
}

void BaseCharaSelectNode::onTouchEnded(pf::Touch* touch) {
    touching = false;
    releasePressedButton();
    // Movement is checked again on release, because the last stretch may not have been reported by
    // a move event. The row is then looked up at the release point, so the finger must still be on
    // a level-up button.
    if (tableView != nullptr && tableView->scrolledDuringTouch()) touchMoved = true;
    if (touchMoved) return;
    const pf::Point d = touch->location() - touchBeganLocation;
    if (std::hypot(d.x, d.y) >= kMoveThreshold) return;
    BaseCharaSelectCellLayer* row = getTouchCell(touch->location());
    if (row == nullptr || delegate == nullptr) return;
    // Holds the row through the delegate call, which may redraw the list and detach it; the row is
    // still needed afterwards for the burst.
    pf::Ref<BaseCharaSelectCellLayer> keep(row);
    if (!delegate->onClickLevelUp_BaseCharaSelectNodeDelegate(row)) return;
    SoundManager::getInstance()->playSoundEffect("levelup.mp3");
    auto* chara = dynamic_cast<pf::Sprite*>(row->childByName("chara"));
    if (chara == nullptr) return;
    pf::Particles* particle = pf::Particles::create("particle/levelup.plist");
    if (particle == nullptr) return;
    particle->setAutoRemove(true);
    particle->setPosition(chara->contentSize().width / 2, chara->contentSize().height / 2);
    chara->addChild(particle);
}

// Only restores the button's size; a cancelled touch does not reach the delegate.
void BaseCharaSelectNode::onTouchCancelled(pf::Touch* touch) {
    (void)touch;
    touching = false;
    releasePressedButton();
}

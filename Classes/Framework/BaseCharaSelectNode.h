// BaseCharaSelectNode: the scrolling list of the player's lives, one row per life, in the
// saved sort order, with a sort button, an optional auto-attack switch and a level-up button
// on every row. Subclasses supply the row (createCellNode()); a tap on a row's level-up
// button goes to the delegate.
#pragma once

#include <vector>

#include "Core/ConstEnum.h"
#include "Framework/BaseCharaSelectCellLayer.h"
#include "Framework/CharaSelectTableView.h"
#include "base/Geometry.h"
#include "scene/Node.h"

namespace pf::ui {
class Button;
}

class BaseCharaSelectNodeDelegate {
public:
    // The level-up button of cell was tapped; true when a level-up took place.
    virtual bool onClickLevelUp_BaseCharaSelectNodeDelegate(BaseCharaSelectCellLayer* cell) {
        (void)cell;
        return false;
    }

protected:
    ~BaseCharaSelectNodeDelegate() = default;
};

class BaseCharaSelectNode : public pf::Node, public pf::ui::TableDataSource, public pf::ui::TableDelegate {
public:
    static constexpr const char* kFrameFile = "nodes/CharaSelectLayer.csb";
    static constexpr const char* kSheetFile = "images/chara_select/chara_select.plist";
    static constexpr int kFrameTag = 77;
    static constexpr float kTableHeight = 582.f;
    static constexpr float kTableY = -285.f;
    // A finger that travels this far from its touch-down point is scrolling, not pressing.
    static constexpr float kMoveThreshold = 5.f;

    bool init() override;
    void onEnter() override;

    virtual BaseCharaSelectNodeDelegate* getDelegate() const { return delegate; }
    virtual void setDelegate(BaseCharaSelectNodeDelegate* d) { delegate = d; }
    virtual BaseCharaSelectCellLayer* createCellNode() = 0;
    virtual void redrawCharaList(ConstEnum::Sort sort);

    pf::Size cellSize(pf::ui::TableView* table, size_t index) override;
    pf::ui::TableCell* cellAtIndex(pf::ui::TableView* table, size_t index) override;
    size_t numberOfCells(pf::ui::TableView* table) override;
    void cellTouched(pf::ui::TableView* table, pf::ui::TableCell* cell) override;

    void setNeedBtnSuicide(bool need) { needBtnSuicide = need; }
    void setNeedBtnSort(bool need) { needBtnSort = need; }
    void redrawCell(BaseCharaSelectCellLayer* cell);
    BaseCharaSelectCellLayer* getTouchCell(const pf::Point& location);
    pf::Point getContentOffset(int index) const;

    CharaSelectTableView* getTableView() const { return tableView; }
    pf::ui::Button* getSortButton() const { return sortButton; }
    const std::vector<int>& getCharaIds() const { return charaIds; }
    pf::Node* getPressedLevelUpButton() const { return pressedLevelUpButton; }

    BaseCharaSelectNode() = default;

protected:
    ~BaseCharaSelectNode() override;

private:
    bool onTouchBegan(pf::Touch* touch);
    void onTouchMoved(pf::Touch* touch);
    void onTouchEnded(pf::Touch* touch);
    void onTouchCancelled(pf::Touch* touch);
    void releasePressedButton();
    static void dropLevelUpBurst(BaseCharaSelectCellLayer* row);
    void showSuicideFace(pf::ui::Button* button, bool on);

    BaseCharaSelectNodeDelegate* delegate = nullptr;
    pf::ui::Button* sortButton = nullptr;
    CharaSelectTableView* tableView = nullptr;
    std::vector<int> charaIds;
    pf::Node* pressedLevelUpButton = nullptr;
    bool needBtnSuicide = false;
    bool needBtnSort = false;
    bool touching = false;
    bool touchMoved = false;
    pf::Point touchBeganLocation;
};

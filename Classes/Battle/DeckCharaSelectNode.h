// DeckCharaSelectNode: the battle's deck-edit list. A life dragged out of the list and let go
// is handed to the drop callback with the release point (screen coordinates) and its id.
#pragma once

#include <functional>

#include "Framework/BaseCharaSelectNode.h"
#include "base/Geometry.h"

class DeckCharaSelectNode : public BaseCharaSelectNode {
public:
    using DropFn = std::function<void(const pf::Point&, int)>;

    static DeckCharaSelectNode* create() { return pf::createObject<DeckCharaSelectNode>(); }

    BaseCharaSelectCellLayer* createCellNode() override;

    virtual const DropFn& getOnDrop() const { return onDrop; }
    virtual void setOnDrop(DropFn fn) { onDrop = std::move(fn); }
    // Hands a drop to the callback (when set).
    void drop(const pf::Point& point, int charaId) {
        if (onDrop) onDrop(point, charaId);
    }
    // Redraws which rows stand in the deck; counted for tests.
    void redrawSelectedDeckChara() { ++selectedRedraws; }
    int getSelectedRedraws() const { return selectedRedraws; }

    DeckCharaSelectNode() = default;

protected:
    ~DeckCharaSelectNode() override = default;

private:
    DropFn onDrop;
    int selectedRedraws = 0;
};

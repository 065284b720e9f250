// DeckCharaSelectNode: the battle's deck-edit list, a paged grid of the player's lives
// ("nodes/play/DeckCharaSelectNode.csb") where the deck's lives carry the selected mark. A card
// dragged up out of the grid and let go is handed to the drag-end callback with the release
// point (screen coordinates) and its life id; a tap on a card shows the life's detail panel,
// which a tap anywhere closes. The list never sorts by "in use": the marks show the deck.
#pragma once

#include <functional>

#include "Core/ConstEnum.h"
#include "base/Geometry.h"
#include "scene/Node.h"

class CharaListPageView;

class DeckCharaSelectNode : public pf::Node {
public:
    using DragEndFn = std::function<void(const pf::Point&, int)>;
    static constexpr const char* kCsb = "nodes/play/DeckCharaSelectNode.csb";
    static constexpr const char* kDetailButton = "detail_button";

    static DeckCharaSelectNode* create() { return pf::createObject<DeckCharaSelectNode>(); }

    bool init() override;
    void onEnter() override;

    virtual const DragEndFn& getOnDragEnd() const { return onDragEnd; }
    virtual void setOnDragEnd(DragEndFn fn) { onDragEnd = std::move(fn); }
    void setNeedBtnSuicide(bool need) { needBtnSuicide = need; }
    void setNeedBtnSort(bool need) { needBtnSort = need; }

    void redrawCharaList(ConstEnum::Sort sort);
    void redrawSelectedDeckChara();
    void showDetail(int charaId);

    CharaListPageView* getPageView() const;
    pf::Node* getRoot() const { return root; }
    int getSelectedRedraws() const { return selectedRedraws; }

    DeckCharaSelectNode() = default;

protected:
    ~DeckCharaSelectNode() override = default;

private:
    void drawSuicideButton(bool on);

    DragEndFn onDragEnd;
    pf::Node* root = nullptr;  // child
    bool needBtnSuicide = false;
    bool needBtnSort = false;
    int selectedRedraws = 0;
};

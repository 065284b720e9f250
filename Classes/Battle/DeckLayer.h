// DeckLayer: the deck bar of the battle, with its delegate (the battle screen). Five balls, one
// per deck slot, with a skill gauge above each: a tap on a ball uses the slot's skill, holding
// it shows the life's detail panel, and while the deck-edit list is open a life dragged from the
// list (or a ball) onto a ball takes that slot. The bar hosts the attack level-up and deck-edit
// lists in its "chara_select_container".
#pragma once

#include <string>
#include <vector>

#include "Battle/DeckLayerDelegate.h"
#include "Framework/BaseCharaSelectNode.h"
#include "Framework/T_NodeReader.h"
#include "base/Geometry.h"
#include "events/Events.h"
#include "scene/Layer.h"
#include "scenefile/CallbackHandler.h"

namespace pf {
class Sprite;
class Touch;
}  // namespace pf

class DeckLayer : public pf::Layer, public pf::CallbackHandler, public BaseCharaSelectNodeDelegate {
public:
    enum kStatus : int { kStatusNormal = 0, kStatusLevelUp = 1, kStatusDeck = 2 };

    // Frames a ball is held before its detail panel shows (it shows on the next one).
    static constexpr int kLongTapFrames = 10;
    static constexpr const char* kDetailName = "CharaStatusForLongTap";
    static constexpr const char* kSheetFile = "images/play/deck_bar.plist";
    static constexpr int kListTag = 0;

    static DeckLayer* create() { return pf::createObject<DeckLayer>(); }

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    virtual DeckLayerDelegate* getDelegate() const { return delegate; }
    virtual void setDelegate(DeckLayerDelegate* d) { delegate = d; }
    pf::CallbackHandler::ClickFn onLocateClickCallback(const std::string&) override { return {}; }
    bool onClickLevelUp_BaseCharaSelectNodeDelegate(BaseCharaSelectCellLayer* cell) override;

    void showLevelUpCharaSelectNode(bool needBtnSuicide, bool needBtnSort);
    void showDeckCharaSelectNode(bool needBtnSuicide, bool needBtnSort);
    void hideCharaSelectNode();
    void setStatus(kStatus s);
    kStatus getStatus() const { return status; }

    void redrawDeckBall();
    void redrawSkillCharge();
    // The running-skill gauge of a slot; the emptied gauge once the skill has ended.
    void drawUseSkill(int slot, float remaining, float total);
    void stopUseSkill(int slot);
    std::vector<pf::Point> getDeckBallPositions() const;

    // Drops the life at a point in screen coordinates onto the ball under it.
    void onDragEnd(const pf::Point& point, int charaId);
    void onClickDeckBall(pf::Node* sender);
    void resetLongTap();

    int getLongTapSlot() const { return longTapSlot; }
    bool isDetailShown() const { return detailShown; }
    pf::Node* getListContainer() const { return childByName("chara_select_container"); }

    DeckLayer() = default;

protected:
    ~DeckLayer() override = default;

private:
    bool onBallTouchBegan(pf::Node* ball, pf::Touch* touch);
    void onBallTouchMoved(pf::Touch* touch);
    void onBallTouchEnded(pf::Node* ball, pf::Touch* touch);
    void removeDetail();
    int deckId(int slot);

    DeckLayerDelegate* delegate = nullptr;  // not owned
    kStatus status = kStatusNormal;
    int longTapSlot = -1;
    int longTapFrames = 0;
    bool detailShown = false;
    pf::Sprite* draggedBall = nullptr;  // child of the bar while a ball is dragged
    pf::Events::Handle chargeListener = 0;
};

class DeckLayerReader : public T_NodeReader<DeckLayerReader, DeckLayer> {
public:
    DeckLayerReader() {}
    ~DeckLayerReader() override {}
};

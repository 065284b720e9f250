// CharaNode: one life standing on the battle field: its body over its shadow, the chain
// weight while it is part of a traced chain, the attack-up icon, and two frame counters
// (the idle hop and the auto-attack countdown) that the battle's frame step asks once a frame.
#pragma once

#include "Core/ConstEnum.h"
#include "Manager/Column.h"
#include "scene/Node.h"

namespace pf {
class Sprite;
}

class CharaNode : public pf::Node {
public:
    // Null when a picture of the life is missing.
    static CharaNode* create(int charaId, ConstEnum::CharaGrade grade, ConstEnum::Attribute attribute);

    static constexpr float kBodyScale = 0.35f;
    static constexpr int kTagChainWeight = 0;
    static constexpr int kTagAttackUpIcon = 1;

    virtual bool getSelect() const { return selected; }
    virtual bool getDeath() const { return dead; }
    virtual void setDeath(bool d) { dead = d; }
    virtual int getCharaId() const { return charaId; }
    virtual ConstEnum::CharaGrade getCharaGrade() const { return charaGrade; }
    virtual ConstEnum::Attribute getAttribute() const { return attribute; }
    virtual Column getCurrentColumn() const { return currentColumn; }
    virtual void setCurrentColumn(Column c) { currentColumn = c; }
    virtual bool init(int charaId, ConstEnum::CharaGrade grade, ConstEnum::Attribute attribute);

    void select(float weight);
    void deselect();
    void drawChainWeight(float weight);
    void removeChainWeight();
    void resetBodyAnimation();
    // False (the life keeps its old look and kind) when a picture of the new id is missing.
    bool changeBody(int charaId, ConstEnum::CharaGrade grade, ConstEnum::Attribute attribute);
    void showAttackUpIcon(bool force);
    void hideAttackUpIcon();
    // True once every actionTurnFrames calls.
    bool canActionTurn();
    // Counts down one frame; true once the countdown has run out.
    bool needSuicide();

    pf::Sprite* getBodySprite() const { return bodySprite; }
    pf::Sprite* getShadowSprite() const { return shadowSprite; }
    int getActionTurnFrames() const { return actionTurnFrames; }
    int getSuicideCount() const { return suicideCount; }

    CharaNode() = default;

protected:
    ~CharaNode() override = default;

private:
    bool buildPictures(int id);

    bool selected = false;
    bool dead = false;
    int charaId = 0;
    ConstEnum::CharaGrade charaGrade = ConstEnum::CharaGrade::None;
    ConstEnum::Attribute attribute = ConstEnum::Attribute::None;
    Column currentColumn;
    pf::Sprite* bodySprite = nullptr;    // child
    pf::Sprite* shadowSprite = nullptr;  // child
    int actionTurnFrames = 0;
    int actionTurnCount = 0;
    int suicideFrames = 0;
    int suicideCount = 0;
};

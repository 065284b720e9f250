// BaseCharaSelectCellLayer: the base of a row of the life list. Bound to one life id, it
// draws the life's ball picture, name, grade stars, level and skill; subclasses supply the
// row's scene file and extend the redraw.
#pragma once

#include <string>

#include "Core/ConstEnum.h"
#include "base/Geometry.h"
#include "scene/Node.h"
#include "scenefile/CallbackHandler.h"

class BaseCharaSelectCellLayer : public pf::Node, public pf::CallbackHandler {
public:
    static const pf::Size CellSize;  // 620 × 174

    static BaseCharaSelectCellLayer* create() { return pf::createObject<BaseCharaSelectCellLayer>(); }

    bool init() override;
    void onEnter() override;

    virtual int getCharaId() const { return charaId; }
    // Binds the row to a life and draws what does not change with the player's progress.
    virtual void setCharaId(int id);
    virtual ConstEnum::CharaGrade getGrade() const { return grade; }
    pf::CallbackHandler::ClickFn onLocateClickCallback(const std::string& callbackName) override;
    // Redraws what changes with the player's progress; subclasses call this first.
    virtual void redrawStatusParameter();

    pf::Node* getClickableContainer() const { return childByName("clickable_container"); }

    BaseCharaSelectCellLayer() = default;

protected:
    ~BaseCharaSelectCellLayer() override = default;

    int charaId = 0;
    ConstEnum::CharaGrade grade = ConstEnum::CharaGrade::None;
};

// EdenCharaSelectModalLayer: the choice of a life for a level-up machine (the garden puts it
// in its dialog container with tag 0). It dims the screen below it and takes every touch until
// it closes; it shows an explanation of the life level and the list of the player's lives, and
// a tap on a row's level-up button hands that life's id to the function set with
// setOnSelectedCell. While it hides it ignores the rows.
#pragma once

#include <functional>

#include "Framework/BaseCharaSelectNode.h"
#include "Framework/BaseModalLayer.h"

class EdenCharaSelectNode;

namespace pf::ui {
class Text;
}

class EdenCharaSelectModalLayer : public BaseModalLayer, public BaseCharaSelectNodeDelegate {
public:
    static constexpr float kExplanationY = 370.f;
    static constexpr float kListY = -73.f;

    static EdenCharaSelectModalLayer* create() { return pf::createObject<EdenCharaSelectModalLayer>(); }
    bool init() override;
    // The panel pops in.
    void show();
    // The panel pops out and the dialog removes itself; a second call does nothing.
    void hide();
    bool isClosing() const { return closing; }

    // Called with the id of the life whose level-up button was tapped.
    virtual const std::function<void(int)>& getOnSelectedCell() const { return onSelectedCell; }
    virtual void setOnSelectedCell(std::function<void(int)> fn) { onSelectedCell = std::move(fn); }
    // Hands the row's life to the selection function; always false, so the list plays no
    // level-up sound or particle of its own.
    bool onClickLevelUp_BaseCharaSelectNodeDelegate(BaseCharaSelectCellLayer* row) override;

    pf::Node* getContainer() const { return container; }
    EdenCharaSelectNode* getCharaSelectNode() const { return list; }
    pf::ui::Text* getExplanation() const { return explanation; }

    EdenCharaSelectModalLayer() = default;

protected:
    ~EdenCharaSelectModalLayer() override = default;

private:
    bool closing = false;
    std::function<void(int)> onSelectedCell;
    pf::Node* container = nullptr;        // child; holds everything the dialog shows
    EdenCharaSelectNode* list = nullptr;  // in the container
    pf::ui::Text* explanation = nullptr;  // in the container
};

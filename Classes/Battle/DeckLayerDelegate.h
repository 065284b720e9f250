// DeckLayerDelegate: what the deck bar reports to the battle screen. Apart from DeckLayer.h
// so that the screen's header need not bring in the bar and its lists.
#pragma once

class DeckLayerDelegate {
public:
    virtual void onTapUseSkill_DeckLayerDelegate(int slot) = 0;
    virtual void errorChangeDeckWithUsingSkill_DeckLayerDelegate() = 0;
    virtual void onChangeDeckChara_DeckLayerDelegate() = 0;
    virtual void onAttackLevelUp_DeckLayerDelegate(bool succeeded) = 0;
    virtual void onTapSecret_DeckLayerDelegate() = 0;

protected:
    ~DeckLayerDelegate() = default;
};

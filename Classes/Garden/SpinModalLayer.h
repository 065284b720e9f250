// SpinModalLayer: the roulette. A wheel of eight prize slots for the player's roulette level;
// after a rewarded video the player starts the wheel, stops it, and it brakes onto a prize
// drawn beforehand from the level's rates. One slot kind raises the roulette level instead
// of paying. The dialog lives in the garden's modal container until its pop-out ends.
#pragma once

#include <functional>
#include <vector>

#include "Framework/BaseModalLayer.h"
#include "Manager/RouletteTableData.h"

namespace pf::ui {
class Button;
}

class SpinModalLayer : public BaseModalLayer {
public:
    static constexpr int kSlotCount = 8;
    static constexpr int kTagInfo = 77;

    // 0 appearing, 1 ready, 2 video showing, 3 prize drawn, 4 turning, 5 stop shown,
    // 6 stopped at full speed, 7 braking, 8 result shown.
    enum State : int {
        Appearing = 0,
        Ready = 1,
        Watching = 2,
        Drawn = 3,
        Turning = 4,
        Stoppable = 5,
        Stopping = 6,
        Braking = 7,
        Done = 8,
    };

    // Null when the dialog cannot be built, among others when neither the player's level nor
    // level 1 has a row to draw.
    static SpinModalLayer* create() { return pf::createObject<SpinModalLayer>(); }

    virtual const std::function<void()>& getDidRulette() const { return didRulette; }
    virtual void setDidRulette(const std::function<void()>& fn) { didRulette = fn; }
    virtual const std::function<void()>& getOnHide() const { return onHide; }
    virtual void setOnHide(const std::function<void()>& fn) { onHide = fn; }
    virtual const std::function<void()>& getOnStartSpin() const { return onStartSpin; }
    virtual void setOnStartSpin(const std::function<void()>& fn) { onStartSpin = fn; }

    bool init() override;
    void show();
    // Closes the information dialog when it is open and answers false (the roulette stays);
    // otherwise pops the roulette out and answers true.
    bool hide();
    void update(float dt) override;
    void watchMovie();
    void didWatchMovie();
    void showGetItem();
    void onClick();
    void onClickInfo();

    // Late video reports must find nothing of a dialog that has left.
    void onExit() override;

    // The rows the roulette turns with: those of the player's level, else those of level 1
    // (which then becomes the saved level); at most the first eight. Empty when level 1 has
    // none either.
    static std::vector<RouletteTableData> rowsForPlayer();
    // The index of the row that p (0 to 100) draws: row i before the last when
    // s <= p < s + rate with s the truncated running sum of the earlier rates, else the last.
    static int chooseRow(const std::vector<RouletteTableData>& rows, int p);
    // Where the wheel stops for the chosen slot: 360 - 45 * chosen, the jitter subtracted on
    // coin 0 and added on 1, brought back into 0 .. 360.
    static float stopAngle(int chosen, int coin, int jitter);
    // A saved spin time later than now (the clock was turned back) counts, and is saved, as
    // now, so the cool-down never shows more than its configured length.
    static void settleTurnedBackClock();

    bool isClosing() const { return closing; }
    int getState() const { return state; }
    int getChosen() const { return chosen; }
    float getTargetAngle() const { return targetAngle; }
    const std::vector<RouletteTableData>& getRows() const { return rows; }
    pf::Node* getSpinNode() const { return spinNode; }
    pf::Node* getRoulette() const { return roulette; }

    SpinModalLayer() = default;

protected:
    ~SpinModalLayer() override;

private:
    void turn();
    void brake();
    void releaseVideo();

    std::function<void()> didRulette;
    std::function<void()> onHide;
    std::function<void()> onStartSpin;
    int state = Appearing;
    int chosen = -1;
    float targetAngle = 0.f;
    pf::Node* spinNode = nullptr;   // child
    pf::ui::Button* btn = nullptr;  // inside the spin node
    pf::ui::Button* btnMovie = nullptr;
    pf::ui::Button* btnInfo = nullptr;
    pf::Node* roulette = nullptr;
    std::vector<RouletteTableData> rows;
    bool closing = false;
    bool videoHeld = false;  // our callbacks sit on the network ad object
};

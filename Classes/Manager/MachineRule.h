// The rules of the garden's level-up machines: which life may go into which machine and at
// what price, putting it in, the wait to shorten, the level-up that empties the machine
// with the messages it brings, and buying a locked slot. The garden screen asks these,
// animates and shows the answers; every change here is one store transaction.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Manager/GardenPayment.h"

namespace MachineRule {

// The life may go in: the slot is empty, and the life is owned and not in a machine.
bool canPutIn(int slot, int charaId);

// The life's level is below the highest level the machines of the trainer level accept.
bool belowTrainerCap(int charaId);

// Apples and diamonds for raising a life from that level (never coins).
GardenPayment::Price price(int charaLevel);

// The question before the life goes in: its multiplier, its attack and the wait, each now
// and after the rise.
std::string confirmText(int charaId);

// Puts the life in and starts its wait; false (nothing changed) when it may not go in.
bool start(int slot, int charaId);

enum class Finishable {
    Yes,      // working or done, with a life the player owns
    No,       // locked or empty: nothing to finish
    Emptied,  // it held a life the player does not own (a damaged save): now empty
};

// Whether the machine holds a level-up to finish; a machine holding a life that is not
// owned is emptied on the way.
Finishable finishable(int slot);

// The wait of a working machine, for shortening it.
struct Wait {
    int charaId = -1;
    int64_t start = 0;
    float duration = 0;
};
// charaId -1 when the machine is not working with an owned life.
Wait wait(int slot);

// Marks a working machine's wait as over (done), for a wait shortened with crystals: saved
// with the crystals, the level-up stays owed when the game stops before it is finished.
// False when the machine is not working.
bool endWait(int slot);

struct Finish {
    bool done = false;  // false: nothing was finished (see finishable)
    int charaId = -1;
    int lifeLevel = 0;  // the life's new level
    bool godChanged = false;
    int godBefore = 0;
    int godAfter = 0;
    // What the player is told, in order: with a new god level its coin cap and each
    // facility it opens, then the life's level-up, then a skill level the rise opens.
    std::vector<std::string> messages;
};

// Raises the life's level, ends its wait and empties the machine, saved together. Acts
// once, on a machine still holding an owned life.
Finish finish(int slot);

// Crystals to unlock the slot; -1 when the slot is not for sale (no price row).
int slotPrice(int slot);

enum class Bought {
    Done,
    NotForSale,     // no price row
    NotLocked,      // unlocked meanwhile: not paid for again
    CrystalsShort,  // fewer crystals held than the price
};

// Takes the slot's price and unlocks it (empty), in one store transaction.
Bought buySlot(int slot);

}  // namespace MachineRule

// The numbers of the player's progress read most often, cached from the store by
// UserDataManager::reset() and kept equal to the store by every setter.
#pragma once

struct UserData {
    int godLevel = 0;
    int farmLevel = 0;
    int fridgeLevel = 0;
    int trainerLevel = 0;
    int hasApple = 0;
    int hasCoin = 0;
    int hasDiamond = 0;
    int hasCrystal = 0;
    int hasBronzeTicket = 0;
    int hasSilverTicket = 0;
    int hasGoldTicket = 0;
    int currentStageId = 0;
    int currentSubStageId = 0;
    int currentEnemyCountInStage = 0;
    int hasGachaTicket = 0;
    int hasGachaRareTicket = 0;
    bool needPlayMovie = true;  // debug switch only; never saved
};

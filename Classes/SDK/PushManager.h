#pragma once
// Local notifications: the player's switch per kind, the titles and texts,
// and the schedule handed to the device's Android side. The schedule is built
// on the main thread (when the app goes to the background); the Java thread's
// request only hands that snapshot over, so it never reads the game's state.

#include <mutex>
#include <string>
#include <vector>

#include "Template/TemplateSingleton.h"
#include "base/RefCounted.h"

class PushData;

// The running timers the schedule is made of, in whole seconds (0 or less:
// not running).
struct PushTimers {
    int coinMax = 0;  // idle souls reach the cap
    int farmConstruction = 0;
    int appleMax = 0;  // every tree full
    int fridgeConstruction = 0;
    int trainerConstruction = 0;
    std::vector<int> charaLevelUps;  // one per machine with a running level-up
    int roulette = 0;
    int boost = 0;
};

class PushManager : public Singleton<PushManager>, public pf::RefCounted {
public:
    enum class PushType : int {
        None = 0,
        Apple = 1,
        Coin = 2,
        CharaLevelUp = 3,
        TrainerConstruction = 4,
        FarmConstruction = 5,
        FridgeConstruction = 6,
        Roulette = 7,
        BoostEnd = 8,
    };

    ~PushManager() override;

    bool getEnable(PushType type) const;
    void setEnable(PushType type, bool on);
    static std::string getTitle(PushType type);
    static std::string getPushText(PushType type);

    // The whole schedule as of now, from the player state. Main thread.
    std::vector<PushData> getPushDatas() const;
    // The player state's timers as of now. Main thread.
    static PushTimers readTimers();
    // The schedule for given timers, by the switches.
    std::vector<PushData> buildPushDatas(const PushTimers& timers) const;
    // Whether anything is handed over at all: the player data is set up and
    // the tutorial is over.
    static bool scheduleAllowed();
    // Main thread, before the Java side may ask: takes the snapshot that
    // handOverSchedule will hand over (nothing before the player data is set
    // up or while the tutorial runs).
    void prepareSchedule();
    // Any thread: one addPushData per snapshot entry, ids 1, 2, 3, ...
    void handOverSchedule();
    // One addPushData per entry, ids 1, 2, 3, ... in list order; the type
    // stays on this side.
    static void handOver(const std::vector<PushData>& schedule);

private:
    friend class Singleton<PushManager>;
    PushManager();

    mutable std::mutex _mutex;
    bool _prepared = false;
    std::vector<PushData> _snapshot;  // PushData is complete wherever this is used
};

// The native GameActivity.doSetPushData as a plain entry function: any thread.
void nativeDoSetPushData();

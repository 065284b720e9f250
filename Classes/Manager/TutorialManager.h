// How far the player has come through the guided first hours: the route of the
// main tutorial (16 = over) and the status of the fourteen extra steps.
#pragma once

#include "Template/TemplateSingleton.h"
#include "base/RefCounted.h"

// Main thread only, no locks. Everything lives in the save store.
class TutorialManager : public Singleton<TutorialManager>, public pf::RefCounted {
public:
    using Route = int;  // 1 ... 16; a saved value outside reads clamped (0 after debug_reset reads 1)
    using Extra = int;  // 0 ... 13

    static constexpr Route RouteEnd = 16;
    static constexpr Extra ExtraCount = 14;
    enum ExtraStatus : int { NotStarted = 0, Doing = 1, Done = 2 };

    TutorialManager();
    ~TutorialManager() override;

    int currentRoute() const;
    void setCurrentRoute(Route route);
    // One step on; stays at 16.
    void nextRoute();
    int getExtraStatus(Extra extra) const;
    bool doingExtraStatus(Extra extra) const;
    bool doneExtraStatus(Extra extra) const;
    void setDoingExtraStatus(Extra extra);
    void setDoneExtraStatus(Extra extra);
    void debug_allEnd();
    void debug_reset();
};

// The garden view (zoom and scroll, kept for the run) and the roulette's first-spin
// flag and cool-down (saved).
#pragma once

#include <cstdint>

#include "Manager/EdenSceneDataKey.h"
#include "Template/TemplateSingleton.h"
#include "base/RefCounted.h"

// Main thread only, no locks.
class EdenSceneDataManager : public Singleton<EdenSceneDataManager>, public pf::RefCounted {
public:
    EdenSceneDataManager();
    ~EdenSceneDataManager() override;

    virtual float getFieldPercentHorizontal() const;
    virtual void setFieldPercentHorizontal(float percent);
    virtual float getFieldScale() const;
    virtual void setFieldScale(float scale);

    // Zoom 1 / FIELD_SCALE and the scroll in the middle.
    void setup();

    bool isFirstTimeRoulette() const;
    void setIsFirstTimeRoulette();
    void saveLastPlayRouletteTime();
    int64_t getLastPlayRouletteTime() const;
    // Strictly more than the configured time has passed since the last spin.
    bool canPlayRoulette() const;
    // Whole seconds left of the cool-down, 0 once it is over.
    int getRestPlayRouletteTime() const;

private:
    float _fieldPercentHorizontal = 0.f;
    float _fieldScale = 0.f;
};

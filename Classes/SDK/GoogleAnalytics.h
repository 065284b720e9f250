#pragma once
// The analytics facade: screen views and events, each one static call of the
// Java class GoogleAnalytics. Analytics never affects the game: a missing
// method makes every call a silent no-op.

#include <string>

#include "SDK/GAVocabulary.h"

class GoogleAnalytics {
public:
    static void setup(std::string trackingId);
    static void trackView(std::string screenName);
    static void trackEvent(std::string category, std::string action, std::string label, int value);
};

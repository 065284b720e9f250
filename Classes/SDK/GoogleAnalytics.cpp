/*
 * Hands each analytics call to Java through the bridge, moving the texts along since they were
 * taken by value.
 */
#include "SDK/GoogleAnalytics.h"

#include "SDK/JniBridge.h"

namespace {
constexpr const char* kClass = "GoogleAnalytics";
constexpr const char* kText = "(Ljava/lang/String;)V";
}  // namespace

void GoogleAnalytics::setup(std::string trackingId) {
    SDK::JniBridge::callVoid(kClass, "setup", kText, {std::move(trackingId)});
}

void GoogleAnalytics::trackView(std::string screenName) {
    SDK::JniBridge::callVoid(kClass, "trackView", kText, {std::move(screenName)});
}

void GoogleAnalytics::trackEvent(std::string category, std::string action, std::string label, int value) {
    // The braces must list the arguments in the signature's order, three texts and then the int,
    // because the bridge does not compare the two.
    SDK::JniBridge::callVoid(kClass, "trackEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
                             {std::move(category), std::move(action), std::move(label), value});
}

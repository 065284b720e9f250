#pragma once
// Static calls into the Java activity GameActivity: the browser, UUIDs, the
// attribution report of a purchase and one local notification; plus three
// operations that do nothing on this device.

#include <string>

class NativeLauncher {
public:
    // Opens only https URLs (and the store's market: scheme) whose host is on
    // the browser allow-list setting; anything else is refused and logged.
    static void launchBrowser(const char* url);
    static bool isBrowserUrlAllowed(const std::string& url);
    static std::string createUUID();  // "" when the activity has no such method
    static void sendAdBrixPurchase(std::string orderId, std::string productId, std::string productName, double first,
                                   double second, int quantity, std::string category);
    static void addPushData(int id, int delaySeconds, std::string text);
    static void playLightVibration();
    static void removeAllUserDefault();
    static void registPushNotification();
};

#include "SDK/HouseAd.h"

#include <cstdarg>

#include "SDK/JniBridge.h"

namespace SDK {

namespace {
constexpr const char* kClass = "HouseAd";
}

void HouseAd::initInterstitial(const char* unitId, ...) {
    va_list args;
    va_start(args, unitId);
    const char* key = va_arg(args, const char*);
    va_end(args);
    // The key is a secret: it goes to the Java side and nowhere else.
    JniBridge::callVoid(kClass, "initInterstitial", "(Ljava/lang/String;Ljava/lang/String;)V",
                        {unitId ? unitId : "", key ? key : ""});
}

void HouseAd::showInterstitial() {
    JniBridge::callVoid(kClass, "showInterstitial", "()V");
}
void HouseAd::cancelInterstitial() {
    JniBridge::callVoid(kClass, "cancelInterstitial", "()V");
}

}  // namespace SDK

/*
 * Forwards requests to static methods of one Java class through JniBridge. Opening a URL is the
 * guarded one: launchBrowser asks isBrowserUrlAllowed, which takes a lower-cased copy of the URL
 * apart and gives the bare host to hostAllowed to compare with the configured list.
 */
#include "SDK/NativeLauncher.h"

#include <algorithm>
#include <cctype>

#include "SDK/JniBridge.h"
#include "SDK/ServiceSettings.h"
#include "base/Log.h"

namespace {

constexpr const char* kClass = "GameActivity";

std::string lower(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Expects a lower-case host without a port. With "allowed.host" listed, "shop.allowed.host"
// passes, but "notallowed.host" fails because no dot precedes the matching tail.
bool hostAllowed(const std::string& host) {
    if (host.empty()) return false;
    for (std::string allowed : ServiceSettings::browserAllowedHosts()) {
        allowed = lower(allowed);
        if (host == allowed) return true;
        // The strict size test keeps the index of the dot from going below zero.
        if (host.size() > allowed.size() && host.compare(host.size() - allowed.size(), allowed.size(), allowed) == 0 &&
            host[host.size() - allowed.size() - 1] == '.')
            return true;
    }
    return false;
}

}  // namespace

bool NativeLauncher::isBrowserUrlAllowed(const std::string& url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f || c == '\\') return false;  // no whitespace or control tricks
    // Used for the checks only: launchBrowser passes the URL on as given, since its path may be
    // case-sensitive.
    const std::string l = lower(url);
    // The store's own scheme opens the store app, never a web page.
    if (l.rfind("market://", 0) == 0) return true;
    if (l.rfind("https://", 0) != 0) return false;
    const size_t start = 8;
    size_t end = l.find_first_of("/?#", start);
    if (end == std::string::npos) end = l.size();
    std::string authority = l.substr(start, end - start);
    // "https://allowed.host@evil.example/" names evil.example as the host.
    if (authority.find('@') != std::string::npos) return false;
    const size_t colon = authority.find(':');
    if (colon != std::string::npos) {
        // "allowed.host:443" gives "443" and passes; a bare colon or a non-digit is refused. The
        // port is then cut off for the host comparison.
        const std::string port = authority.substr(colon + 1);
        if (port.empty() || !std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); }))
            return false;
        authority.resize(colon);
    }
    return hostAllowed(authority);
}

void NativeLauncher::launchBrowser(const char* url) {
    // Null becomes an empty text, which matches neither scheme and is refused.
    const std::string u = url ? url : "";
    if (!isBrowserUrlAllowed(u)) {
        pf::log(pf::LogLevel::Warn, "NativeLauncher", "browser refused: " + u);
        return;
    }
    SDK::JniBridge::callVoid(kClass, "launchBrowser_NativeLauncher", "(Ljava/lang/String;)V", {u});
}

std::string NativeLauncher::createUUID() {
    return SDK::JniBridge::callString(kClass, "createUUID_NativeLauncher", "()Ljava/lang/String;");
}

void NativeLauncher::sendAdBrixPurchase(std::string orderId, std::string productId, std::string productName,
                                        double first, double second, int quantity, std::string category) {
    // Each argument's C++ type picks its Param kind, so order and types here must match the
    // signature.
    SDK::JniBridge::callVoid(kClass, "sendAdBrixPurchase_NativeLauncher",
                             "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;DDILjava/lang/String;)V",
                             {std::move(orderId), std::move(productId), std::move(productName), first, second, quantity,
                              std::move(category)});
}

void NativeLauncher::addPushData(int id, int delaySeconds, std::string text) {
    SDK::JniBridge::callVoid(kClass, "addPushData_NativeLauncher", "(IILjava/lang/String;)V",
                             {id, delaySeconds, std::move(text)});
}

void NativeLauncher::playLightVibration() {}
void NativeLauncher::removeAllUserDefault() {}
void NativeLauncher::registPushNotification() {}

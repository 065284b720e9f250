/*
 * Hands text, images and links to other apps, either through a static Java call or by opening a
 * URL with the content encoded into it. The done callbacks run as soon as that call returns; no
 * result of the share is read.
 */
#include "SDK/Share.h"

#include "SDK/JniBridge.h"
#include "app/Device.h"

std::string url_encode(const std::string& text) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() * 3);
    // The unsigned type keeps c >> 4 within 0 to 15 for bytes above 127. A space becomes "%20",
    // and the two UTF-8 bytes of "é" become "%c3%a9".
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == '~';
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0x0f]);
        }
    }
    return out;
}

void Share::twitter(const std::string& text, const std::string& image, const std::string& url,
                    std::function<void()> done) {
    SDK::JniBridge::callVoid("Share", "twitter", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                             {text, image, url});
    if (done) done();
}

// The text parameter is unnamed because it is not passed on; just the image and the link reach
// Java.
void Share::facebook(const std::string&, const std::string& image, const std::string& url, std::function<void()> done) {
    if (image.empty() && url.empty()) return;
    SDK::JniBridge::callVoid("Share", "facebook", "(Ljava/lang/String;Ljava/lang/String;)V", {image, url});
    if (done) done();
}

void Share::lineSendMessage(const std::string& text, std::function<void()> done) {
    pf::Device::instance().openUrl("line://msg/text/" + url_encode(text));
    if (done) done();
}

void Share::lineSendImage(const std::string& path, std::function<void()> done) {
    // Encoded like the message: a raw path could end the URL early or add a
    // query of its own.
    pf::Device::instance().openUrl("line://msg/image/" + url_encode(path));
    if (done) done();
}

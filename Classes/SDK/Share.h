#pragma once
// Sharing: twitter and facebook through the Java class Share, LINE through
// its URL scheme.

#include <functional>
#include <string>

// Percent-encodes every byte except ASCII letters, digits and "-_.~", in
// lower-case hexadecimal.
std::string url_encode(const std::string& text);

class Share {
public:
    static void twitter(const std::string& text, const std::string& image, const std::string& url,
                        std::function<void()> done);
    // Nothing at all (not even done) when image and url are both empty.
    static void facebook(const std::string& text, const std::string& image, const std::string& url,
                         std::function<void()> done);
    static void lineSendMessage(const std::string& text, std::function<void()> done);
    static void lineSendImage(const std::string& path, std::function<void()> done);
};

/*
 * Expands placeholders by walking through the text one character at a time. formatOne and
 * formatNone share fill, which receives a null value from the latter; formatTexts has its own loop
 * because it takes several texts in order. An Arg keeps its value in the type it was given and
 * converts it only when a placeholder asks for it.
 */
#include "Core/UtilFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace UtilFormat {

int64_t Arg::asInteger() const {
    if (const auto* i = std::get_if<int64_t>(&_v)) {
        return *i;
    }
    if (const auto* d = std::get_if<double>(&_v)) {
        const double v = *d;
        // NaN fails both comparisons below and would reach the cast, which is undefined for it.
        if (std::isnan(v)) {
            return 0;
        }
        // 2^63 itself is not representable: clamp before converting.
        if (v >= 9223372036854775807.0) {
            return std::numeric_limits<int64_t>::max();
        }
        if (v <= -9223372036854775808.0) {
            return std::numeric_limits<int64_t>::min();
        }
        return static_cast<int64_t>(v);
    }
    // Only a text gets this far, and it is not parsed: "12" reads as 0 as well.
    return 0;
}

double Arg::asDouble() const {
    if (const auto* i = std::get_if<int64_t>(&_v)) {
        return static_cast<double>(*i);
    }
    if (const auto* d = std::get_if<double>(&_v)) {
        return *d;
    }
    return 0.0;
}

std::string Arg::asText() const {
    if (const auto* s = std::get_if<std::string>(&_v)) {
        return *s;
    }
    if (const auto* i = std::get_if<int64_t>(&_v)) {
        return std::to_string(*i);
    }
    char buf[64];
    // Only a double is left here, so std::get cannot throw. to_chars without a precision writes
    // the fewest digits that read back as the same double, which fits well within 64 characters.
    const double d = std::get<double>(_v);
    auto res = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, res.ptr);
}

namespace {

std::string fixed(double v, int decimals) {
    char buf[512];
    // A fixed precision and a bounded buffer: even 1e308 with 20 decimals fits.
    const int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    if (n < 0) {
        return "";
    }
    return std::string(buf, static_cast<size_t>(n) < sizeof buf ? static_cast<size_t>(n) : sizeof buf - 1);
}

// Length of a placeholder starting at text[i] == '%', or 0 when it is not one we fill.
size_t placeholderLength(std::string_view text, size_t i, int* decimals, char* conv) {
    if (i + 1 >= text.size()) {
        return 0;
    }
    const char c = text[i + 1];
    // The precision counts only for 'f'; 6 is what printf uses when none is given.
    if (c == 'd' || c == 's' || c == 'f') {
        *conv = c;
        *decimals = 6;
        return 2;
    }
    if (c != '.') {
        return 0;
    }
    size_t j = i + 2;
    int n = 0;
    size_t digits = 0;
    // At most two digits are taken, so a third one fails the 'f' test below. "%.2f" gives length 4
    // with n = 2, while "%.21f" and "%.123f" give 0.
    while (j < text.size() && digits < 2 && text[j] >= '0' && text[j] <= '9') {
        n = n * 10 + (text[j] - '0');
        ++j;
        ++digits;
    }
    if (digits == 0 || n > 20 || j >= text.size() || text[j] != 'f') {
        return 0;
    }
    *conv = 'f';
    *decimals = n;
    return j + 1 - i;
}

std::string fill(std::string_view text, const Arg* value) {
    std::string out;
    out.reserve(text.size() + 16);
    // Without a value the text counts as already filled, so no placeholder is looked for and value
    // is never dereferenced.
    bool filled = value == nullptr;
    for (size_t i = 0; i < text.size();) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            ++i;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '%') {
            out.push_back('%');
            i += 2;
            continue;
        }
        int decimals = 0;
        char conv = 0;
        // After the first substitution the length stays 0: the '%' is copied alone and the rest
        // follows as ordinary characters. With 5, "%d/%d" becomes "5/%d".
        const size_t len = filled ? 0 : placeholderLength(text, i, &decimals, &conv);
        if (len == 0) {
            out.push_back('%');
            ++i;
            continue;
        }
        if (conv == 'd') {
            out += std::to_string(value->asInteger());
        } else if (conv == 's') {
            out += value->asText();
        } else {
            out += fixed(value->asDouble(), decimals);
        }
        filled = true;
        i += len;
    }
    return out;
}

}  // namespace

std::string formatOne(std::string_view text, const Arg& value) {
    return fill(text, &value);
}

std::string formatNone(std::string_view text) {
    return fill(text, nullptr);
}

std::string formatTexts(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string out;
    out.reserve(text.size() + 16);
    const std::string_view* next = values.begin();
    for (size_t i = 0; i < text.size(); ++i) {
        // Both branches step over the second character themselves, and the loop steps over the
        // first. A '%' at the very end is copied as it is.
        if (text[i] == '%' && i + 1 < text.size()) {
            if (text[i + 1] == '%') {
                out.push_back('%');
                ++i;
                continue;
            }
            if (text[i + 1] == 's') {
                // When the texts have run out the placeholder still disappears: "%s-%s" with only
                // "3" gives "3-".
                if (next != values.end()) {
                    out.append(*next);
                    ++next;
                }
                ++i;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

}  // namespace UtilFormat

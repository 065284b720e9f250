/*
 * Looks up localized texts and offers the string helpers this needs, among others. The first
 * lookup adds a search path chosen by the device language, reads the strings file and fills a
 * table kept between calls. split cuts the file into entries and then each entry into key and
 * value, using trim to strip the quotes. resetLocalizedTable empties the table, which makes the
 * next lookup load it again.
 */
#include "Core/UtilString.h"

#include <cstring>
#include <map>

#include "app/Device.h"
#include "files/Files.h"
#include "time/Random.h"

namespace {

// Quotes are included so that "key" = "value" yields the bare words. Every piece from split is
// trimmed this way, so callers cannot rely on quotes or blanks at its edges.
constexpr const char* kSplitTrim = " \t\v\r\n\"'";

std::map<std::string, std::string>& localizedTable() {
    static std::map<std::string, std::string> table;
    return table;
}

}  // namespace

std::string UtilString::LocalizedString(const char* key, const char* fallback) {
    const std::string fallbackText = fallback != nullptr ? fallback : "";
    if (key == nullptr) {
        return fallbackText;
    }
    auto& table = localizedTable();
    // An empty table is the only sign that nothing is loaded, so after a failed read the next call
    // tries again.
    if (table.empty()) {
        pf::Files& files = pf::Files::instance();
        // Searching backwards from position 0 is a prefix test: "ja" and "ja-JP" both match.
        if (pf::Device::instance().language().rfind("ja", 0) == 0) {
            files.addSearchPath("ja.lproj");
        } else {
            const std::string en = files.resolve("en.lproj");
            // English is chosen only if its folder really holds the strings file; otherwise the
            // Japanese texts serve every language.
            if (!en.empty() && files.isDirectory(en) && files.exists(en + "/Localizable.strings")) {
                files.addSearchPath("en.lproj");
            } else {
                files.addSearchPath("ja.lproj");
            }
        }
        const std::string text = files.readText("Localizable.strings");
        if (text.empty()) {
            return fallbackText;
        }
        for (const std::string& entry : split(text, ";")) {
            // Only the first two pieces are used, so a key or value must not contain '=' or ';'.
            // If a key occurs twice, emplace keeps the first value.
            const std::vector<std::string> pair = split(entry, "=");
            if (pair.size() >= 2) {
                table.emplace(pair[0], pair[1]);
            }
        }
    }
    const auto it = table.find(key);
    return it != table.end() ? it->second : fallbackText;
}

void UtilString::resetLocalizedTable() {
    localizedTable().clear();
}

std::string& UtilString::trim(std::string& s, const char* chars) {
    if (chars == nullptr) {
        return s;
    }
    const size_t first = s.find_first_not_of(chars);
    // A text made up only of trimmed characters becomes empty.
    if (first == std::string::npos) {
        s.clear();
        return s;
    }
    const size_t last = s.find_last_not_of(chars);
    s = s.substr(first, last - first + 1);
    return s;
}

std::vector<std::string> UtilString::split(const std::string& s, const std::string& delimiters) {
    std::vector<std::string> pieces;
    size_t pos = 0;
    while (pos < s.size()) {
        // Each delimiter character separates on its own, so "\r\n" cuts at either one.
        // Neighbouring delimiters yield no piece, but blanks between them yield an empty one: "a;
        // ;b" cut at ";" gives "a", "" and "b".
        const size_t at = delimiters.empty() ? std::string::npos : s.find_first_of(delimiters, pos);
        const size_t end = at == std::string::npos ? s.size() : at;
        if (end > pos) {
            std::string piece = s.substr(pos, end - pos);
            pieces.push_back(trim(piece, kSplitTrim));
        }
        if (at == std::string::npos) {
            break;
        }
        pos = at + 1;
    }
    return pieces;
}

std::string UtilString::replace(const std::string& s, const std::string& from, const std::string& to) {
    // An empty pattern would match without moving pos forward, and the loop would never end.
    if (from.empty()) {
        return s;
    }
    std::string out;
    out.reserve(s.size());
    size_t pos = 0;
    while (true) {
        const size_t at = s.find(from, pos);
        if (at == std::string::npos) {
            out.append(s, pos, std::string::npos);
            break;
        }
        out.append(s, pos, at - pos);
        out += to;
        // The search goes on behind the match in s, so inserted text is not searched again:
        // replacing "a" with "aa" ends normally.
        pos = at + from.size();
    }
    return out;
}

int UtilString::getUTF8StringLength(const std::string& s) {
    int count = 0;
    size_t i = 0;
    while (i < s.size()) {
        const auto lead = static_cast<unsigned char>(s[i]);
        // The first byte of a character tells its length in bytes, so valid UTF-8 is expected: "é"
        // takes two bytes and counts once.
        size_t step = 4;
        if (lead < 0x80) {
            step = 1;
        } else if (lead <= 0xDF) {
            step = 2;
        } else if (lead <= 0xEF) {
            step = 3;
        }
        ++count;
        // A last character that is cut short still counts, and i never runs past the end.
        if (step >= s.size() - i) {
            break;
        }
        i += step;
    }
    return count;
}

std::string UtilString::getRandomString(int n) {
    std::string out;
    if (n <= 0) {
        return out;
    }
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Gives decimal digits only, and the first may be '0', so the text always has n
        // characters.
        out += static_cast<char>('0' + pf::Random::secure32() % 10);
    }
    return out;
}

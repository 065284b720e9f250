/*
 * Looks up named settings in the downloaded table and decides from them whether the app needs an
 * update. The typed getters scan the rows for a matching "type" and read "value", giving the
 * caller's default when no row matches. needVersionUp() combines the store link, the released
 * version and the force flag, and compareVersionName() orders versions through splitString().
 */
#include "Manager/ConfigDataManager.h"

#include <cstdlib>
#include <sstream>

const char* const ConfigDataManager::SERVER_FILE = "config_data.json";
const char* const ConfigDataManager::CACHE_NAME = "figcon";

ConfigDataManager::ConfigDataManager()
    : MasterTable(SERVER_FILE, CACHE_NAME, TableSource::Downloaded, EmptyRows::Refused) {}

const JsonSchema& ConfigDataManager::rowSchema() {
    // "value" differs in type by key; each read checks it and falls back to the default.
    static const JsonSchema schema{{"type", JsonSchema::Kind::String}};
    return schema;
}

// The first row with the key wins, and later duplicates are ignored. The table is requested anew
// on each call, so a caller holds no stale copy.
std::string ConfigDataManager::getString(std::string key, std::string def) const {
    const JsonTable table = readTable(CACHE_NAME, rowSchema());
    for (const auto& row : table.rows()) {
        if (row.getString("type") == key) {
            return row.getString("value", def);
        }
    }
    return def;
}

int ConfigDataManager::getInt(std::string key, int def) const {
    const JsonTable table = readTable(CACHE_NAME, rowSchema());
    for (const auto& row : table.rows()) {
        if (row.getString("type") == key) {
            return row.getInt("value", def);
        }
    }
    return def;
}

float ConfigDataManager::getTime(std::string key, float def) const {
    const JsonTable table = readTable(CACHE_NAME, rowSchema());
    for (const auto& row : table.rows()) {
        if (row.getString("type") == key) {
            return row.getFloat("value", def);
        }
    }
    return def;
}

std::string ConfigDataManager::getAppUrl() const {
    return getString("app_url", "");
}

float ConfigDataManager::getRouletteTime() const {
    return getTime("roulette_time", 300.0f);
}

float ConfigDataManager::getBoostTime() const {
    return getTime("boost_time", 1800.0f);
}

float ConfigDataManager::getWaitingPresentBoxTime() const {
    return getTime("waiting_present_box_time", 420.0f);
}

// Without a store link there is nowhere to send the player, so the answer is 2 whatever the
// versions say. With "1.2.0" released and "1.1.9" installed, the second piece decides (2 > 1),
// giving 0 if the force flag is nonzero and 1 if not. An equal or newer installed version gives 2.
int ConfigDataManager::needVersionUp(std::string appVersion) const {
    if (getAppUrl().empty()) {
        return 2;
    }
    const std::string released = getString("release_version_android", "1.0.0");
    if (compareVersionName(released, appVersion, '.') == 1) {
        return getInt("force_update_android", 0) != 0 ? 0 : 1;
    }
    return 2;
}

// Compares piece by piece as numbers, and the first difference decides: "1.10" is above "1.9"
// because 10 > 9. Missing pieces count as 0, so "1.2" equals "1.2.0".
int ConfigDataManager::compareVersionName(const std::string& a, const std::string& b, char delimiter) {
    const auto pa = splitString(a, delimiter);
    const auto pb = splitString(b, delimiter);
    const size_t n = pa.size() > pb.size() ? pa.size() : pb.size();
    for (size_t i = 0; i < n; ++i) {
        // Leading digits only, like atoi, but saturating instead of overflowing.
        auto number = [](const std::vector<std::string>& parts, size_t i) -> long long {
            if (i >= parts.size()) {
                return 0;
            }
            const std::string& s = parts[i];
            size_t j = 0;
            while (j < s.size() && (s[j] == ' ' || s[j] == '\t')) {
                ++j;
            }
            bool negative = false;
            if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
                negative = s[j] == '-';
                ++j;
            }
            long long v = 0;
            while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
                // Once the value reaches 10^12 further digits are skipped, which keeps it below
                // 10^13 and far from overflow. Numbers that differ only in the skipped digits
                // compare equal.
                if (v < 1000000000000LL) {
                    v = v * 10 + (s[j] - '0');
                }
                ++j;
            }
            return negative ? -v : v;
        };
        const long long x = number(pa, i);
        const long long y = number(pb, i);
        if (x != y) {
            return x > y ? 1 : -1;
        }
    }
    return 0;
}

std::vector<std::string> ConfigDataManager::splitString(const std::string& text, char delimiter) {
    std::vector<std::string> pieces;
    std::stringstream stream(text);
    std::string piece;
    // Empty text gives no pieces, and "1..2" gives an empty middle piece that compares as 0. A
    // trailing delimiter adds no piece.
    while (std::getline(stream, piece, delimiter)) {
        pieces.push_back(piece);
    }
    return pieces;
}

#pragma once
// The downloaded configuration table: named settings (version gate, store link and three
// timings), each read with a default, and the version gate itself.

#include <string>
#include <vector>

#include "Manager/MasterTable.h"

class ConfigDataManager final : public MasterTable<ConfigDataManager, std::string> {
public:
    ConfigDataManager();

    std::string getString(std::string key, std::string def) const;
    int getInt(std::string key, int def) const;
    float getTime(std::string key, float def) const;

    std::string getAppUrl() const;
    float getRouletteTime() const;
    float getBoostTime() const;
    float getWaitingPresentBoxTime() const;

    // 0 update required, 1 update offered, 2 no update.
    int needVersionUp(std::string appVersion) const;

    static int compareVersionName(const std::string& a, const std::string& b, char delimiter);
    static std::vector<std::string> splitString(const std::string& text, char delimiter);

    static const char* const SERVER_FILE;
    static const char* const CACHE_NAME;
    static const JsonSchema& rowSchema();
};

#include "time/Calendar.h"

#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace pf {

namespace {
const char* const kZoneDatabase = "/usr/share/zoneinfo";
std::mutex gZoneMutex;
std::string gZone;
bool gZoneApplied = false;

// Applies the zone to the C library once; callers hold gZoneMutex.
void applyZoneLocked() {
    if (gZoneApplied) return;
    if (gZone.empty()) {
        const char* env = std::getenv("TZ");
        gZone = (env && Calendar::knownZone(env)) ? env : "Asia/Tokyo";
    }
    ::setenv("TZ", gZone.c_str(), 1);
    ::tzset();
    gZoneApplied = true;
}
}  // namespace

bool Calendar::knownZone(const std::string& tz) {
    if (tz.empty() || tz.size() > 64 || tz.front() == '/' || tz.back() == '/') return false;
    // Names in the database are words of letters, digits, '_', '-' and '+' joined by '/'; no
    // dot, so a name never climbs out of the database's folder.
    for (size_t i = 0; i < tz.size(); ++i) {
        const char c = tz[i];
        const bool word = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                          c == '-' || c == '+';
        if (!word && !(c == '/' && tz[i - 1] != '/')) return false;
        if (c == '-' && (i == 0 || tz[i - 1] == '/')) return false;  // never an option-like word
    }
    // The database's own folders are not zones: the file must be a compiled zone ("TZif").
    const std::string path = std::string(kZoneDatabase) + "/" + tz;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char magic[4] = {};
    struct stat st {};
    const bool zone =
        ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::read(fd, magic, 4) == 4 && std::memcmp(magic, "TZif", 4) == 0;
    ::close(fd);
    return zone;
}

bool Calendar::setTimeZone(const std::string& tz) {
    std::lock_guard<std::mutex> lock(gZoneMutex);
    std::string zone = tz.empty() ? "Asia/Tokyo" : tz;
    if (!knownZone(zone)) return false;
    // setenv races with getenv on other threads: touch the environment only
    // when the zone really changes.
    if (gZoneApplied && zone == gZone) return true;
    gZone = zone;
    gZoneApplied = false;
    applyZoneLocked();
    return true;
}

std::string Calendar::timeZone() {
    std::lock_guard<std::mutex> lock(gZoneMutex);
    applyZoneLocked();
    return gZone;
}

std::tm Calendar::localTime(int64_t unixSeconds) {
    std::lock_guard<std::mutex> lock(gZoneMutex);
    applyZoneLocked();
    time_t t = static_cast<time_t>(unixSeconds);
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

std::tm Calendar::utcTime(int64_t unixSeconds) {
    time_t t = static_cast<time_t>(unixSeconds);
    std::tm out{};
    gmtime_r(&t, &out);
    return out;
}

int64_t Calendar::utcFromTm(const std::tm& tm) {
    std::tm copy = tm;
    return static_cast<int64_t>(timegm(&copy));
}

int64_t Calendar::localFromTm(const std::tm& tm) {
    std::lock_guard<std::mutex> lock(gZoneMutex);
    applyZoneLocked();
    std::tm copy = tm;
    copy.tm_isdst = -1;  // let the zone decide; a stale flag would shift the answer by an hour
    return static_cast<int64_t>(mktime(&copy));
}

bool Calendar::parseUtc(const std::string& text, const char* fmt, int64_t* out) {
    if (!fmt) return false;
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    locale_t previous = uselocale(cLocale);
    std::tm tm{};
    const char* end = strptime(text.c_str(), fmt, &tm);
    uselocale(previous);
    if (!end) return false;
    while (*end && std::isspace(static_cast<unsigned char>(*end))) ++end;
    if (*end) return false;
    if (out) *out = utcFromTm(tm);
    return true;
}

std::string Calendar::httpDate(int64_t unixSeconds) {
    static const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm tm = utcTime(unixSeconds);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[tm.tm_wday % 7], tm.tm_mday,
                  kMonths[tm.tm_mon % 12], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

}  // namespace pf

#pragma once
// The local calendar in a settable zone. The zone defaults to $TZ when set,
// else Asia/Tokyo. All conversions are thread-safe.
#include <cstdint>
#include <ctime>
#include <string>

namespace pf {

class Calendar {
public:
    // False, and the zone kept, for a name the zone database does not hold (see knownZone).
    static bool setTimeZone(const std::string& tz);
    // Whether tz names a zone of the system's zone database ("Asia/Tokyo", "UTC"). Only a
    // plain name is looked up, and only inside the database: no absolute or relative path,
    // no POSIX rule text, nothing the C library would read as a file elsewhere.
    static bool knownZone(const std::string& tz);
    static std::string timeZone();

    static std::tm localTime(int64_t unixSeconds);
    static std::tm utcTime(int64_t unixSeconds);
    static int64_t utcFromTm(const std::tm& tm);    // like timegm; fields normalised
    static int64_t localFromTm(const std::tm& tm);  // like mktime in the zone
    // strptime in the C locale, read as UTC. The whole text must match
    // (trailing blanks allowed); false otherwise and *out untouched.
    static bool parseUtc(const std::string& text, const char* fmt, int64_t* out);
    // RFC 7231 date: "Thu, 15 Jan 2026 03:00:00 GMT".
    static std::string httpDate(int64_t unixSeconds);
};

}  // namespace pf

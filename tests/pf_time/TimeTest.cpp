/*
 * Checks time and randomness against fixed instants, scripted draws and separate processes. The
 * clock, the calendar's zone and the system random source are shared by the whole process, so a
 * test that changes one sets it back or relies on the fixture for its starting state. The fixture
 * tests expect a virtual clock at 1768446000 and the Tokyo zone. What depends on a process's own
 * start is checked by running this same program again in a child mode and reading the marked line
 * it prints.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

#include "support/ChildMode.h"
#include "support/PlatformFixture.h"
#include "testing/Hooks.h"
#include "time/Calendar.h"
#include "time/Clock.h"
#include "time/Random.h"

using namespace pf;

namespace {

class TimeTest : public testsupport::PlatformFixture {};

TEST_F(TimeTest, VirtualClockStartsAtTheDefaultInstantAndMovesWithSteps) {
    Clock& c = Clock::instance();
    EXPECT_EQ(c.wallSeconds(), 1768446000);
    std::tm local = Calendar::localTime(c.wallSeconds());
    EXPECT_EQ(local.tm_year + 1900, 2026);
    EXPECT_EQ(local.tm_mon + 1, 1);
    EXPECT_EQ(local.tm_mday, 15);
    // The instant is 03:00 UTC, so hour 12 also shows that the fixture's zone is nine hours ahead.
    EXPECT_EQ(local.tm_hour, 12);
    step(60);
    EXPECT_EQ(c.frame(), 60u);
    EXPECT_NEAR(c.uptime(), 1.0, 1e-6);
    EXPECT_EQ(c.wallSeconds(), 1768446001);
    // 36000 steps of 1/60 s stay on the second (no summed-double drift).
    for (int i = 0; i < 36000; ++i) c.advance(1.0 / 60.0);
    // 36000 steps are 600 seconds, taking 1768446001 to 1768446601.
    EXPECT_NEAR(c.wallNow(), 1768446601.0, 1e-3);
    c.advanceWall(-3600.5);  // a clock turned back
    EXPECT_NEAR(c.wallNow(), 1768443000.5, 1e-3);
    // Moving the wall clock counts no frame: 60 + 36000 steps, with nothing added by advanceWall.
    EXPECT_EQ(c.frame(), 36060u);
    timeval tv = c.wallTimeval();
    EXPECT_EQ(tv.tv_sec, 1768443000);
    // Half a second is 500000 microseconds; the 2 ms of slack allows for rounding on the way from
    // a double.
    EXPECT_NEAR(tv.tv_usec, 500000, 2000);
    EXPECT_EQ(c.wallMicros() / 1000000, 1768443000);
    c.setWall(-1.5);  // before 1970: floors, not truncates
    // Truncating would give -1, a second that has not been reached yet at -1.5.
    EXPECT_EQ(c.wallSeconds(), -2);
    c.advance(-5);  // a negative step does not run time backwards
    EXPECT_EQ(c.wallSeconds(), -2);
}

TEST_F(TimeTest, SystemClockFollowsTheRealTime) {
    Clock& c = Clock::instance();
    c.setVirtual(false);
    EXPECT_FALSE(c.isVirtual());
    EXPECT_GT(c.wallSeconds(), 1700000000);
    EXPECT_NE(c.wallSeconds(), 1768446000 + 0 * c.wallSeconds());
    c.setVirtual(true);
    // Taken after the switch back to virtual time, so that only the advance below lies between the
    // two readings; real time passing cannot add to the difference.
    int64_t now = c.wallSeconds();
    c.advance(1.0);
    EXPECT_EQ(c.wallSeconds(), now + 1);
}

// Tokyo is nine hours ahead of UTC all year, so 15:00 UTC is the next local midnight. Each case
// sits on or just before such a midnight: 2028-02-28 15:00 UTC must read as 29 February 00:00,
// which a calendar without the leap day would call 1 March.
TEST_F(TimeTest, LocalCalendarCrossesDayMonthAndYearEnds) {
    struct Case {
        const char* utc;  // parsed as UTC
        int y, mo, d, h, mi;
    };
    const Case cases[] = {
        {"2026-01-15 14:59:59", 2026, 1, 15, 23, 59},  {"2026-01-15 15:00:00", 2026, 1, 16, 0, 0},  // midnight in Tokyo
        {"2026-01-31 15:00:00", 2026, 2, 1, 0, 0},                                                  // month end
        {"2028-02-28 15:00:00", 2028, 2, 29, 0, 0},                                                 // leap day
        {"2026-12-31 14:59:00", 2026, 12, 31, 23, 59}, {"2026-12-31 15:00:00", 2027, 1, 1, 0, 0},   // year end
    };
    for (const auto& c : cases) {
        int64_t t = 0;
        ASSERT_TRUE(Calendar::parseUtc(c.utc, "%Y-%m-%d %H:%M:%S", &t)) << c.utc;
        std::tm tm = Calendar::localTime(t);
        EXPECT_EQ(tm.tm_year + 1900, c.y) << c.utc;
        EXPECT_EQ(tm.tm_mon + 1, c.mo) << c.utc;
        EXPECT_EQ(tm.tm_mday, c.d) << c.utc;
        EXPECT_EQ(tm.tm_hour, c.h) << c.utc;
        EXPECT_EQ(tm.tm_min, c.mi) << c.utc;
        // The way back must give the same second, so an error made alike in all the fields above
        // would still show here.
        EXPECT_EQ(Calendar::localFromTm(tm), t) << c.utc;
    }
    std::tm midnight{};
    midnight.tm_year = 2027 - 1900;
    midnight.tm_mon = 0;
    midnight.tm_mday = 1;
    // The same fields are read once as local time and once as UTC. Local midnight of 1 January
    // 2027 comes at 15:00 UTC on 31 December, 9 * 3600 seconds before UTC midnight.
    EXPECT_EQ(Calendar::localFromTm(midnight), Calendar::utcFromTm(midnight) - 9 * 3600);
}

TEST_F(TimeTest, ZoneCanBeChangedAndHttpDatesRoundTrip) {
    Calendar::setTimeZone("UTC");
    EXPECT_EQ(Calendar::localTime(1768446000).tm_hour, 3);
    Calendar::setTimeZone("America/New_York");
    // New York is five hours behind UTC in January, so 03:00 UTC is 22:00 on the evening before.
    EXPECT_EQ(Calendar::localTime(1768446000).tm_hour, 22);
    Calendar::setTimeZone("Asia/Tokyo");
    EXPECT_EQ(Calendar::timeZone(), "Asia/Tokyo");

    EXPECT_EQ(Calendar::httpDate(1768446000), "Thu, 15 Jan 2026 03:00:00 GMT");
    int64_t t = 0;
    ASSERT_TRUE(Calendar::parseUtc("Thu, 15 Jan 2026 03:00:00 GMT", "%a, %d %b %Y %H:%M:%S %Z", &t));
    EXPECT_EQ(t, 1768446000);
    // A failed parse must not write its result. The 7 would be lost if a date cut short stored the
    // part it had read, or if text after a complete date were noticed only after storing.
    int64_t untouched = 7;
    for (const char* bad : {"", "Thu, 15 Jan 2026", "garbage", "Thu, 15 Jan 2026 03:00:00 GMT extra"}) {
        EXPECT_FALSE(Calendar::parseUtc(bad, "%a, %d %b %Y %H:%M:%S %Z", &untouched)) << bad;
    }
    EXPECT_EQ(untouched, 7);
}

TEST_F(TimeTest, TheWallClockStopsAtTheEdgesOfWhatItHolds) {
    Clock& c = Clock::instance();
    EXPECT_TRUE(Clock::holdsWall(static_cast<double>(Clock::kLatestWallSeconds)));
    EXPECT_TRUE(Clock::holdsWall(static_cast<double>(Clock::kEarliestWallSeconds)));
    // Doubles of this size still hold whole seconds exactly, so adding 1 really steps past the
    // edge instead of rounding back onto it.
    EXPECT_FALSE(Clock::holdsWall(static_cast<double>(Clock::kLatestWallSeconds) + 1));
    EXPECT_FALSE(Clock::holdsWall(static_cast<double>(Clock::kEarliestWallSeconds) - 1));
    // 2262-04-10T00:00:00Z and 1677-09-22T00:00:00Z, as the calendar reads them.
    std::tm latest = Calendar::utcTime(Clock::kLatestWallSeconds);
    std::tm earliest = Calendar::utcTime(Clock::kEarliestWallSeconds);
    EXPECT_EQ((std::vector<int>{latest.tm_year + 1900, latest.tm_mon + 1, latest.tm_mday, latest.tm_hour}),
              (std::vector<int>{2262, 4, 10, 0}));
    EXPECT_EQ((std::vector<int>{earliest.tm_year + 1900, earliest.tm_mon + 1, earliest.tm_mday, earliest.tm_hour}),
              (std::vector<int>{1677, 9, 22, 0}));
    // Beyond the edges the clock stops there, never wrapping to the other end (UBSan sees any
    // overflow); a move inside the range stays exact.
    struct Case {
        double start, move;
        int64_t seconds;
    };
    // The first four cases leave the range, two at each end: 9.2e9 plus about 9.46e9 is far past
    // the latest second. The last two stay inside and must not be clamped; 1768446000 - 0.5 floors
    // to 1768445999.
    const Case cases[] = {
        {9.2e9, 36500.0 * 86400 * 3, Clock::kLatestWallSeconds},
        {static_cast<double>(Clock::kLatestWallSeconds), 1e300, Clock::kLatestWallSeconds},
        {-9.2e9, -100.0 * 365 * 86400, Clock::kEarliestWallSeconds},
        {0, -1e300, Clock::kEarliestWallSeconds},
        {946684800.0, 36500.0 * 86400, 946684800 + 36500LL * 86400},
        {1768446000.0, -0.5, 1768445999},
    };
    for (const Case& k : cases) {
        c.setWall(k.start);
        c.advanceWall(k.move);
        EXPECT_EQ(c.wallSeconds(), k.seconds) << k.start << " + " << k.move;
    }
    c.setWall(1e300);
    EXPECT_EQ(c.wallSeconds(), Clock::kLatestWallSeconds);
    for (int i = 0; i < 10; ++i) c.advance(3600);
    EXPECT_GE(c.wallSeconds(), Clock::kLatestWallSeconds);  // frames stepped past the edge do not wrap
    c.setWall(-1e300);
    EXPECT_EQ(c.wallSeconds(), Clock::kEarliestWallSeconds);
}

TEST_F(TimeTest, OnlyNamesOfTheZoneDatabaseAreZones) {
    struct Case {
        const char* name;
        bool known;
    };
    // Some refused names would work elsewhere: "Asia/../Asia/Tokyo" leads to a real zone file,
    // "Asia" is a folder of them, and "JST-9" and ":Asia/Tokyo" are forms the TZ variable accepts.
    // A check that only asked whether a path exists, or left the choice to the C library, would
    // let them through.
    const Case cases[] = {
        {"Asia/Tokyo", true},
        {"UTC", true},
        {"America/New_York", true},
        {"Etc/GMT+9", true},
        {"Nowhere/Bogus", false},
        {"../../etc/passwd", false},
        {"/etc/passwd", false},
        {"Asia/../Asia/Tokyo", false},
        {"Asia//Tokyo", false},
        {"Asia", false},
        {"JST-9", false},
        {":Asia/Tokyo", false},
        {"", false},
        {"Asia/Tokyo/", false},
    };
    for (const Case& k : cases) EXPECT_EQ(Calendar::knownZone(k.name), k.known) << k.name;
    // An unknown zone leaves the calendar where it was.
    ASSERT_TRUE(Calendar::setTimeZone("Asia/Tokyo"));
    EXPECT_FALSE(Calendar::setTimeZone("../../etc/passwd"));
    EXPECT_EQ(Calendar::timeZone(), "Asia/Tokyo");
    EXPECT_EQ(Calendar::localTime(1768446000).tm_hour, 12);
}

TEST_F(TimeTest, RandomPlaysScriptedValuesFirstThenASeededStream) {
    Random& r = Random::system();
    r.script({0u, 0xFFFFFFFFu, 7u});
    EXPECT_EQ(r.next32(), 0u);
    EXPECT_EQ(r.next32(), 0xFFFFFFFFu);
    EXPECT_EQ(r.next32(), 7u);
    EXPECT_EQ(r.scriptedLeft(), 0u);
    // The script is used up by now. Values left in it would be drawn before the seeded stream and
    // hide it.
    r.seed(99);
    std::vector<uint32_t> a;
    for (int i = 0; i < 8; ++i) a.push_back(r.next32());
    r.seed(99);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(r.next32(), a[static_cast<size_t>(i)]);
    r.seed(100);
    EXPECT_NE(r.next32(), a[0]);
    r.script({1u, 2u});
    r.clearScript();
    EXPECT_EQ(r.scriptedLeft(), 0u);
}

TEST_F(TimeTest, SecureSourceGivesVersion4Uuids) {
    // xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx, lower-case hex, y one of 8 9 a b (std::regex is
    // left out: GCC's warnings about its insides stop the sanitizer build).
    auto shaped = [](const std::string& u) {
        // The length comes first because u[14] and u[19] are read right after it. Index 14 holds
        // the version digit and index 19 the variant digit.
        if (u.size() != 36 || u[14] != '4' || std::string("89ab").find(u[19]) == std::string::npos) return false;
        for (size_t i = 0; i < u.size(); ++i) {
            // These are the ends of the groups of 8, 4, 4 and 4 digits: 8, then 8 + 1 + 4 = 13,
            // then 18 and 23.
            const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
            if (dash ? u[i] != '-' : std::string("0123456789abcdef").find(u[i]) == std::string::npos) return false;
        }
        return true;
    };
    std::set<std::string> seen;
    Random::system().script({1, 1, 1, 1, 1, 1, 1, 1});  // never used by the secure source
    for (int i = 0; i < 50; ++i) {
        std::string u = Random::uuid4();
        EXPECT_TRUE(shaped(u)) << u;
        seen.insert(u);
    }
    EXPECT_EQ(seen.size(), 50u);
    // All eight scripted values are still waiting, which shows that no secure draw took from the
    // scripted source.
    EXPECT_EQ(Random::system().scriptedLeft(), 8u);
    std::set<uint32_t> words;
    for (int i = 0; i < 20; ++i) words.insert(Random::secure32());
    // Twenty draws should all differ; the bound leaves room for a chance repeat but fails a source
    // that is stuck or has a short cycle.
    EXPECT_GT(words.size(), 15u);
}

// The child of the test below: prints the first draw of an unseeded source.
ARDELANE_CHILD_MODE(FirstUnseededDraw) {
    // The prefix lets the parent find this line among anything else the process prints.
    std::printf("draw=%u\n", Random::system().next32());
    return 0;
}

TEST(RandomTest, EachProcessStartsFromItsOwnSeed) {
    char self[4096] = {};
    // readlink writes no terminating zero. The zeroed buffer and the one byte held back provide
    // it.
    ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
    const std::string command = std::string(testsupport::kChildModeVariable) + "=FirstUnseededDraw '" + self + "' 2>&1";
    std::set<std::string> draws;
    for (int i = 0; i < 3; ++i) {
        FILE* p = popen(command.c_str(), "r");
        ASSERT_NE(p, nullptr);
        char line[256];
        std::string draw;
        while (std::fgets(line, sizeof line, p)) {
            // rfind from position 0 can match only at the start of the line, so this tests for the
            // prefix.
            if (std::string(line).rfind("draw=", 0) == 0) draw = line;
        }
        pclose(p);
        ASSERT_FALSE(draw.empty());
        draws.insert(draw);
    }
    // A seed fixed in the program would give the same draw three times and leave one entry in the
    // set.
    EXPECT_EQ(draws.size(), 3u);
}

// The child of the test below: the secure draws of a process, after seeding the stand-in
// device's secure source with $ARDELANE_SECURE_SEED when it is set.
ARDELANE_CHILD_MODE(SecureDraws) {
    // Seeding has to come before the first secure draw, or that draw would not follow the seed.
    if (const char* seed = std::getenv("ARDELANE_SECURE_SEED"))
        pf::testing::seedSecureSource(std::strtoull(seed, nullptr, 10));
    // C++ leaves open in which order these three arguments are drawn. The parent therefore
    // compares whole lines from the same program and expects no particular value in any place.
    std::printf("draws=%s %08x %08x\n", Random::uuid4().c_str(), Random::secure32(), Random::secure32());
    return 0;
}

TEST(RandomTest, AReplaySeedMakesTheSecureDrawsRepeat) {
    char self[4096] = {};
    ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
    auto draws = [&](const std::string& seed) {
        // With an empty seed the variable is not put before the command, so the child skips
        // seeding.
        const std::string command = (seed.empty() ? "" : "ARDELANE_SECURE_SEED=" + seed + " ") +
                                    testsupport::kChildModeVariable + "=SecureDraws '" + self + "' 2>&1";
        FILE* p = popen(command.c_str(), "r");
        std::string out;
        char line[256];
        while (p && std::fgets(line, sizeof line, p))
            if (std::string(line).rfind("draws=", 0) == 0) out = line;
        if (p) pclose(p);
        return out;
    };
    const std::string first = draws("21");
    // A child that failed to start gives an empty string, and two of those would pass the equality
    // below.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(draws("21"), first);
    EXPECT_NE(draws("22"), first);
    // Without a replay each process draws its own.
    EXPECT_NE(draws(""), draws(""));
}

}  // namespace

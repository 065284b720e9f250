// ardelane: runs the game from launch, headless, on the shipped resources — offline by
// default, with an embedded loopback server standing in for the master-data folder and the
// clock page — and prints what happens as trace lines.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Core/BuildInfo.h"
#include "Core/GameApplication.h"
#include "Manager/BaseLoadDataManager.h"
#include "Manager/GodLevelDataManager.h"
#include "PreparedPlayer.h"
#include "SDK/ServiceSettings.h"
#include "ScreenDialogs.h"
#include "app/Stage.h"
#include "base/Home.h"
#include "base/Trace.h"
#include "files/Files.h"
#include "net/HttpClient.h"
#include "sched/MainThread.h"
#include "sched/ServiceStep.h"
#include "store/KeyValueStore.h"
#include "testing/AndroidApp.h"
#include "testing/Driver.h"
#include "testing/Hooks.h"
#include "testing/LoopbackServer.h"
#include "testing/Scenario.h"
#include "testing/StallingTransport.h"
#include "testing/StoreScript.h"
#include "testing/TreeDump.h"
#include "time/Calendar.h"
#include "time/Clock.h"
#include "time/Random.h"

namespace {

// When several apply at the end of a run, a failed step wins over a missing resource, and that
// wins over --strict.
constexpr int kExitOk = 0;
constexpr int kExitStep = 1;  // a scenario step could not be done or a check failed
constexpr int kExitUsage = 2;
constexpr int kExitResource = 3;  // a resource is missing
constexpr int kExitStrict = 4;    // --strict and a warning was recorded

const char* const kUsage =
    "usage: ardelane [options]\n"
    "Runs the game from launch, headless, on the virtual clock (frames of 1/60 s), offline:\n"
    "an embedded server on 127.0.0.1 serves <res>/server/ (or --server DIR) and the\n"
    "clock page. At the end it records runner.time: the run's wall time against the time\n"
    "the game lived through (virtual: the frames stepped and the time in the background,\n"
    "not the moves of the device's clock), and how many times faster than real time.\n"
    "\n"
    "  --help               this text\n"
    "  --frames N           run N frames (after the script, if any)\n"
    "  --seconds S          run S seconds (after the script, if any); default without a\n"
    "                       script: 3 seconds\n"
    "  --script FILE        a scenario of user actions and checks (see below)\n"
    "  --trace CHANNELS     print only records whose channel starts with one of these\n"
    "                       (comma separated, e.g. scene,sound,http); 'none' prints nothing,\n"
    "                       'all' everything; the default is every channel but read.*\n"
    "  --strict             fail (exit 4) when any warn.* or thread.violation is recorded\n"
    "  --dump               print the scene tree at the end\n"
    "  --res DIR            the resource folder (default: the shipped Resources)\n"
    "  --server DIR         the folder the embedded server serves, master data by the\n"
    "                       same relative paths (default: <res>/server)\n"
    "  --home DIR           the install's home folder: store and writable files\n"
    "                       (default: $ARDELANE_HOME or ./ardelane-home)\n"
    "  --save FILE          before launch, write the player FILE describes into the home\n"
    "                       (which must hold no player yet) through the game's managers;\n"
    "                       see the keys below\n"
    "  --seed N             seed of the game's random source (default: drawn from the\n"
    "                       system's secure source and printed as runner.seed N)\n"
    "  --tz ZONE            time zone of the local calendar, a name of the system's zone\n"
    "                       database (default Asia/Tokyo); any other is refused\n"
    "  --start WHEN         the wall clock's starting instant: Unix seconds, or\n"
    "                       YYYY-MM-DD[THH:MM[:SS]] in the --tz zone, or with Z or\n"
    "                       +HH:MM after it (default 2026-01-15T12:00:00+09:00), from\n"
    "                       1970 on. The clock holds 1677-09-22 to 2262-04-10 (UTC): a\n"
    "                       --start, background or clock that leaves it is refused (exit 2)\n"
    "  --app-version V      the version name the store knows\n"
    "  --realtime           step in real time instead of as fast as possible\n"
    "  --online             no embedded server: the game's own addresses (settings and\n"
    "                       their environment variables) are used, off loopback too\n"
    "\n"
    "Scenario (--script FILE): one command a line:\n";

const char* const kScreenUsage =
    "\n"
    "Coordinates: X,Y are points of the design screen, 640 wide and 1136 high, with the\n"
    "origin at the bottom left and y going up: 320,568 is the centre, 320,100 near the\n"
    "bottom edge. To find a point, 'dump tree' (or --dump) prints each node's box on the\n"
    "screen as box=X,Y WxH (its bottom-left corner and its size, in the same points); tap\n"
    "inside it, or name the node and let the runner aim at its centre.\n"
    "Nodes: PATH names nodes from the screen's root, a/b/c, each part a child's name; a\n"
    "part may also name a child by its class (the dialogs have no names: GodMenuLayer/\n"
    "btn_close), and the first part may name a dialog open anywhere on the screen by its\n"
    "class. @name is a node of that name that is shown, inside the screen and not clipped\n"
    "away, and takes touches (a touch listener of its own or of a node it lies in; the dump\n"
    "marks the listeners' own nodes 'touches'): the one in the dialog opened last, else the\n"
    "first in the tree. When none is, the step fails and lists the nodes of that name with\n"
    "why each was passed\n"
    "over. A tap that lands on nothing that takes touches is traced as touch.miss X,Y.\n"
    "Trace: each line is [f=FRAME t=UPTIME] CHANNEL TEXT. Besides what the game records,\n"
    "the runner records screen.show and dialog.open/dialog.close (what a dialog shows),\n"
    "and what the player reads, each on a channel of its own that --trace names: read.guide\n"
    "(the guide's lines), read.story (a story's lines), read.loading (the loading texts),\n"
    "read.header (the header's counters), read.enemy (the enemy's name), each when its text\n"
    "changes. The default shows every channel but read.*; --trace all or a list naming read\n"
    "(or read.story, ...) shows them.\n"
    "Replays: with the same --seed and the same options and scenario, a run repeats its trace\n"
    "byte for byte, but for the embedded server's port and runner.time's wall times: the\n"
    "stand-in device's random sources, also the one the game keeps for secrets and ids,\n"
    "follow the seed.\n"
    "\n"
    "Exit status: 0 done, 1 a step failed, 2 bad usage, 3 a resource is missing,\n"
    "4 a warning under --strict.\n";

const char* const kSaveUsage =
    "\n"
    "Player description (--save FILE), one key a line ('#' starts a comment); each key at\n"
    "most once; written in this order whatever the order of the lines. N: a whole number;\n"
    "TIME: now, now-2h, now+30m (from the --start instant) or Unix seconds. An unknown\n"
    "key or a value out of range stops the runner (exit 2) naming the line.\n";

// The order matters: kUsage ends with the heading of the scenario commands, and kSaveUsage ends
// where the list of keys must follow.
std::string usage() {
    return std::string(kUsage) + pf::testing::Scenario::help() + kScreenUsage + kSaveUsage +
           ardelane::PreparedPlayer::keyHelp();
}

// The has... flags tell an option that was given from its default where the value alone cannot:
// seed 0 is a valid seed, and an empty --home is refused instead of falling back to the default
// folder.
struct Options {
    // Negative means not given, here and in seconds. 0 is a real request: --frames 0 adds no
    // frames, where leaving it out without a script would run 3 seconds.
    long frames = -1;
    double seconds = -1;
    std::string script;
    std::vector<std::string> channels;
    bool traceNone = false;
    bool traceAll = false;
    bool strict = false;
    bool dump = false;
    std::string res = ARDELANE_RESOURCE_DIR;
    std::string server;  // empty: <res>/server
    std::string home;
    bool hasHome = false;
    std::string save;
    uint64_t seed = 0;
    bool hasSeed = false;
    std::string tz = "Asia/Tokyo";
    std::string start;
    bool hasStart = false;
    std::string appVersion;
    bool realtime = false;
    bool online = false;
};

// stat follows symbolic links, so a link to a folder counts as a folder; a path that cannot be
// reached counts as none.
bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Empty parts are dropped, since an empty prefix would match every channel in wanted():
// "scene,,sound," gives scene and sound. An empty text gives an empty list, which wanted() treats
// as the default.
std::vector<std::string> splitCommas(const std::string& s) {
    std::vector<std::string> out;
    size_t from = 0;
    while (from <= s.size()) {
        size_t comma = s.find(',', from);
        std::string part = s.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        if (!part.empty()) out.push_back(part);
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return out;
}

// Reads the options from left to right and stops at the first bad one, with its reason in error.
// --help ends the reading at once, so whatever follows it is not looked at. Only the form of the
// values is checked here; folders, the time zone and --start are checked in main.
bool parseArgs(int argc, char** argv, Options& o, std::string& error, bool& help) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as the value, whatever it looks like, and moves i past it so
        // that the loop does not read it as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            help = true;
            return true;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            // The longest step in seconds times 60 frames a second; for an hour that is 3600 * 60
            // = 216000, which also fits the int that driver.step is given.
            const long most = static_cast<long>(pf::testing::Scenario::kLongestStep * 60);
            // strtol sets errno on overflow but never clears it, so an old ERANGE would otherwise
            // refuse a good number.
            errno = 0;
            char* end = nullptr;
            o.frames = std::strtol(v.c_str(), &end, 10);
            // strtol alone would let leading blanks and a sign through (" 5", "+5", "-5"); the
            // search for non-digits refuses them. The return assigns error first and then yields
            // false through the comma operator, a form used throughout these checks.
            if (v.empty() || !end || *end || v.find_first_not_of("0123456789") != std::string::npos ||
                errno == ERANGE || o.frames > most)
                return error = "--frames " + v + ": needs a whole number of frames from 0 to " + std::to_string(most) +
                               " (an hour)",
                       false;
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            if (!pf::testing::Scenario::parseDuration(v, o.seconds, nullptr, pf::testing::Scenario::kLongestStep))
                return error = "--seconds " + v + ": needs a duration of at most an hour (3600, 90s, 10m, 1h)", false;
        } else if (a == "--script") {
            if (!value(o.script)) return false;
        } else if (a == "--trace") {
            if (!value(v)) return false;
            if (v == "none")
                o.traceNone = true;
            else if (v == "all")
                o.traceAll = true;
            else
                o.channels = splitCommas(v);
        } else if (a == "--strict") {
            o.strict = true;
        } else if (a == "--dump") {
            o.dump = true;
        } else if (a == "--res") {
            if (!value(o.res)) return false;
        } else if (a == "--server") {
            if (!value(o.server)) return false;
            // An empty server text is how Options says "use <res>/server", so an empty value given
            // by hand is refused rather than silently taken as the default.
            if (o.server.empty()) return error = "--server needs a folder, not an empty text", false;
        } else if (a == "--home") {
            if (!value(o.home)) return false;
            o.hasHome = true;
        } else if (a == "--save") {
            if (!value(o.save)) return false;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            errno = 0;
            char* end = nullptr;
            o.seed = std::strtoull(v.c_str(), &end, 10);
            // The digits test matters here because strtoull accepts a minus sign and wraps: "-1"
            // would become 18446744073709551615 without any error.
            if (v.empty() || !end || *end || v.find_first_not_of("0123456789") != std::string::npos || errno == ERANGE)
                return error = "--seed " + v + ": needs a whole number from 0 to 18446744073709551615", false;
            o.hasSeed = true;
        } else if (a == "--tz") {
            if (!value(o.tz)) return false;
        } else if (a == "--start") {
            if (!value(o.start)) return false;
            o.hasStart = true;
        } else if (a == "--app-version") {
            if (!value(o.appVersion)) return false;
        } else if (a == "--realtime") {
            o.realtime = true;
        } else if (a == "--online") {
            o.online = true;
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}

// Reads `count` digits at text[at]; false when they are not all digits.
bool digits(const std::string& text, size_t at, size_t count, int& out) {
    // The length is checked before any character is read, so callers may pass a position past the
    // end. On a later failure out may already hold part of the number, so it counts only when true
    // is returned.
    if (at + count > text.size()) return false;
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

// "1768446000", "2026-01-15", "2026-01-15T12:00", "2026-01-15 12:00:30", each optionally
// followed by "Z", "+09:00" or "-0500". Without a zone the instant is local time in the
// calendar's zone (set before this is called). Out-of-range fields are refused rather than
// normalised into another day.
bool parseStart(const std::string& text, int64_t& out) {
    if (text.empty()) return false;
    if (text.find_first_not_of("0123456789") == std::string::npos) {
        // Twelve digits always fit in 64 bits, so stoll cannot throw for overflow. Whether the
        // clock can hold the instant is checked afterwards in main.
        if (text.size() > 12) return false;
        out = std::stoll(text);
        return true;
    }
    std::tm tm{};
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The length test stands before text[4] and text[7] are read; the || chain stops at the first
    // failure, so a short text never reaches them.
    if (!digits(text, 0, 4, year) || text.size() < 10 || text[4] != '-' || !digits(text, 5, 2, month) ||
        text[7] != '-' || !digits(text, 8, 2, day))
        return false;
    size_t at = 10;
    if (at < text.size() && (text[at] == 'T' || text[at] == ' ')) {
        // at is on the T or the blank. In "2026-01-15T12:00" it is 10: the hour is read at 11, the
        // colon is expected at 13, the minute is read at 14, and at then moves to 16. Once a T or
        // a blank is there, hour and minute are both required; only the seconds may be left out.
        if (!digits(text, at + 1, 2, hour) || at + 3 >= text.size() || text[at + 3] != ':' ||
            !digits(text, at + 4, 2, minute))
            return false;
        at += 6;
        if (at < text.size() && text[at] == ':') {
            if (!digits(text, at + 1, 2, second)) return false;
            at += 3;
        }
    }
    bool zoned = false;
    int offset = 0;
    if (at < text.size()) {
        // Whatever is left must be a complete zone, so stray text after the date or time is
        // refused. A zone may also follow a bare date, which then means midnight in that zone.
        std::string zone = text.substr(at);
        int zh = 0, zm = 0;
        if (zone == "Z") {
            zoned = true;
        } else if ((zone[0] == '+' || zone[0] == '-') &&
                   ((zone.size() == 6 && zone[3] == ':' && digits(zone, 1, 2, zh) && digits(zone, 4, 2, zm)) ||
                    (zone.size() == 5 && digits(zone, 1, 2, zh) && digits(zone, 3, 2, zm))) &&
                   zh <= 14 && zm < 60) {
            zoned = true;
            // Seconds east of UTC: "-0530" gives -(5 * 3600 + 30 * 60) = -19800.
            offset = (zone[0] == '-' ? -1 : 1) * (zh * 3600 + zm * 60);
        } else {
            return false;
        }
    }
    // The day has no upper limit here because months differ in length; the conversion there and
    // back below catches 31 April, which would come back as 1 May. A leap second (60) is refused.
    if (year < 1970 || month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59) return false;
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // 31 February would otherwise become 3 March.
    std::tm check = pf::Calendar::utcTime(pf::Calendar::utcFromTm(tm));
    if (check.tm_mday != day || check.tm_mon != month - 1) return false;
    // The fields are first read as if they were UTC, then the offset is taken off.
    // 2026-01-15T12:00-0500 reads as 1768478400, and taking off -18000 gives 1768496400, which is
    // 17:00 UTC.
    out = zoned ? pf::Calendar::utcFromTm(tm) - offset : pf::Calendar::localFromTm(tm);
    return true;
}

// Decides only what is printed; the warning counts in main do not depend on it. none wins over
// all, and all wins over a list, whatever their order on the command line.
bool wanted(const Options& o, const std::string& channel) {
    if (o.traceNone) return false;
    if (o.traceAll) return true;
    // What the player reads is asked for by name: the default trace stays as it was.
    if (o.channels.empty()) return channel.rfind("read.", 0) != 0;
    // Entries are prefixes: "read" lets through each read.* channel, "read.story" only that one.
    for (const auto& c : o.channels)
        if (channel.rfind(c, 0) == 0) return true;
    return false;
}

// Whether a file can be made in the folder: tried, since permission bits do not tell
// (a read-only file system, or a user whom the bits do not bind).
bool canWriteIn(const std::string& folder) {
    // The process id in the name keeps two runners that probe one folder apart, and O_EXCL makes
    // sure that no existing file is opened or, afterwards, removed.
    std::string probe = folder + "/.ardelane-probe-" + std::to_string(::getpid());
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

// The home must be a folder this process can write in, or one it can make.
bool checkHome(const std::string& home, std::string& error) {
    // Makes nothing itself apart from the short-lived probe. When the home does not exist, its
    // parent must exist and be writable, so at most the last folder of the path may be missing.
    if (home.empty()) return error = "--home needs a folder, not an empty text", false;
    struct stat st {};
    if (::stat(home.c_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode)) return error = "--home " + home + " is not a folder", false;
        if (!canWriteIn(home)) return error = "--home " + home + " is not writable", false;
        return true;
    }
    size_t slash = home.find_last_of('/');
    // The parent of "home" is ".", of "/home" it is "/", and of "a/home" it is "a". The slash at
    // position 0 needs its own case because substr(0, 0) would give an empty path.
    std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : home.substr(0, slash);
    if (::stat(parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return error = "--home " + home + " cannot be made: " + parent + " is not a folder", false;
    if (!canWriteIn(parent)) return error = "--home " + home + " cannot be made: " + parent + " is not writable", false;
    return true;
}

// Goes by whether the store's file exists, without opening it. Other files in the home do not
// count as a player.
bool holdsPlayer(const std::string& home) {
    struct stat st {};
    return ::stat((home + "/prefs/kv.sqlite3").c_str(), &st) == 0;
}

// The writing process: tables, then the player through the managers.
int writePlayer(const ardelane::PreparedPlayer& player, const Options& opt) {
    pf::MainThread::adoptCurrentThread();
    pf::Files::instance().addSearchPath("data");
    // The god-level table comes only by download (no shipped copy), and the coin cap and the
    // god level the lives give are read from it: fetch it from the folder the runner serves,
    // into the cache where the loading screen puts it.
    const double wall = pf::Clock::instance().wallNow();
    pf::testing::LoopbackServer server(opt.server);
    if (!server.start()) {
        std::fprintf(stderr, "ardelane: --save: the loopback server cannot start: %s\n", server.error().c_str());
        return kExitResource;
    }
    server.setNow(pf::Clock::instance().wallSeconds());
    // This changes the address in the child only; the runner sets its own once its server has
    // started.
    BaseLoadDataManager::setBaseUrl(server.baseUrl());
    // done says that the load is over, loaded that it succeeded. The failure callback sets only
    // done, so the loop ends early while loaded stays false.
    bool done = false, loaded = false;
    GodLevelDataManager::getInstance()->load([&] { done = loaded = true; }, [&] { done = true; });
    // The load moves on only while the services are stepped. The limit of 600 frames is 10 seconds
    // at 1/60 s each, so a load that never calls back ends as a failure instead of a hang.
    for (int i = 0; i < 600 && !done; ++i) pf::stepServices(pf::testing::Driver::kFrame);
    server.stop();
    // Puts the wall time back to what it was before the fetch, so that a relative time such as
    // now-2h counts from the --start instant, not from a moment that depends on how many frames
    // the fetch took.
    pf::Clock::instance().setWall(wall);
    if (!loaded) {
        std::fprintf(stderr, "ardelane: --save: the god-level table cannot be read from %s\n", opt.server.c_str());
        return kExitResource;
    }
    std::string error;
    const bool written = player.apply(error);
    // Closed by hand, and on failure too, because the child ends with std::_Exit, which runs no
    // destructors.
    pf::KeyValueStore::instance().close();
    if (!written) {
        std::fprintf(stderr, "ardelane: %s: %s\n", opt.save.c_str(), error.c_str());
        return kExitUsage;
    }
    return kExitOk;
}

// The prepared player is written by a process of its own, so that the game starts from the
// home as an earlier run would have left it: no manager set up, nothing held in memory.
int writePlayerApart(const ardelane::PreparedPlayer& player, const Options& opt) {
    // fork copies unflushed output buffers into the child, and the same text could then be written
    // twice.
    std::fflush(stdout);
    std::fflush(stderr);
    // Read before the fork, so that the child can tell whether its parent is still the runner:
    // once orphaned it gets another parent, and getppid no longer matches.
    const pid_t parent = ::getpid();
    // Only the calling thread lives on in the child, so this has to stay ahead of the point where
    // main starts its own loopback server.
    pid_t pid = ::fork();
    if (pid < 0) {
        std::fprintf(stderr, "ardelane: --save: cannot start the writing process: %s\n", std::strerror(errno));
        return kExitResource;
    }
    if (pid == 0) {
        // The writer dies with the runner: a killed runner must not leave it writing the
        // home that a relaunch opens.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // A runner killed before the signal was armed: end as that signal would have.
        if (::getppid() != parent) ::raise(SIGKILL);
        int status = writePlayer(player, opt);
        // std::_Exit may leave stdio buffers unwritten, so the error text is flushed first. _Exit
        // is used so that the child does not run the exit handlers and static destructors it
        // inherited from the runner.
        std::fflush(stderr);
        std::_Exit(status);
    }
    int st = 0;
    // A signal can interrupt the wait; only EINTR is tried again, so other errors end the loop.
    while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {}
    // The writer's own status (0, 2 or 3) becomes the result. A writer killed by a signal has no
    // exit status and is reported as 3.
    return WIFEXITED(st) ? WEXITSTATUS(st) : kExitResource;
}

}  // namespace

// Works in phases whose order matters: the options, scenario, folders and player description are
// checked first, so that a mistake there ends the run before a player is written; then the clock,
// zone and seeds are set, the player is written, the trace is connected, the server started and
// the game launched. From the launch on, a failure no longer returns at once but is kept in
// status, so that the closing steps still run.
int main(int argc, char** argv) {
    Options opt;
    std::string error;
    bool help = false;
    if (!parseArgs(argc, argv, opt, error, help)) {
        std::fprintf(stderr, "ardelane: %s\n%s", error.c_str(), usage().c_str());
        return kExitUsage;
    }
    if (help) {
        std::fputs(usage().c_str(), stdout);
        return kExitOk;
    }

    std::vector<pf::testing::ScenarioStep> steps;
    // The whole scenario is parsed before the game exists, so a mistake in its last line is
    // reported at once with exit 2 rather than after a long run.
    if (!opt.script.empty() && !pf::testing::Scenario::load(opt.script, steps, error)) {
        std::fprintf(stderr, "ardelane: %s\n", error.c_str());
        return kExitUsage;
    }
    if (!isDirectory(opt.res)) {
        std::fprintf(stderr, "ardelane: missing resource folder %s\n", opt.res.c_str());
        return kExitResource;
    }
    if (opt.server.empty()) {
        // Filled in after all options are read, so it follows the final --res wherever that stood
        // on the command line.
        opt.server = opt.res + "/server";
    } else if (!isDirectory(opt.server)) {
        std::fprintf(stderr, "ardelane: --server %s is not a folder\n", opt.server.c_str());
        return kExitUsage;
    }
    // Has to come before anything asks for the home: the check below, the writing process and the
    // game itself.
    if (opt.hasHome) pf::setHomeDirectory(opt.home);
    const std::string home = opt.hasHome ? opt.home : pf::homeDirectory();
    if (!checkHome(home, error)) {
        std::fprintf(stderr, "ardelane: %s\n", error.c_str());
        return kExitUsage;
    }
    ardelane::PreparedPlayer player;
    if (!opt.save.empty()) {
        if (!player.load(opt.save, error)) {
            std::fprintf(stderr, "ardelane: %s: %s\n", opt.save.c_str(), error.c_str());
            return kExitUsage;
        }
        // Looked at before the game or the writer runs, since either may create the store and the
        // home would then no longer look fresh.
        if (holdsPlayer(home)) {
            std::fprintf(stderr, "ardelane: --save needs a fresh home: %s holds a player already\n", home.c_str());
            return kExitUsage;
        }
    }

    // The device around the game.
    pf::MainThread::adoptCurrentThread();
    pf::Clock::instance().setVirtual(true);
    // Has to come before parseStart, which reads a time without a zone through this calendar:
    // 2026-01-15T12:00 is 1768446000 in Asia/Tokyo but 1768478400 in UTC.
    if (!pf::Calendar::setTimeZone(opt.tz)) {
        std::fprintf(stderr, "ardelane: --tz %s: not a zone of the zone database (such as Asia/Tokyo or UTC)\n",
                     opt.tz.c_str());
        return kExitUsage;
    }
    if (opt.hasStart) {
        int64_t start = 0;
        if (!parseStart(opt.start, start)) {
            std::fprintf(stderr,
                         "ardelane: --start needs Unix seconds or YYYY-MM-DD[THH:MM[:SS]][Z|+HH:MM], not %s\n%s",
                         opt.start.c_str(), usage().c_str());
            return kExitUsage;
        }
        // parseStart limits plain seconds only by their number of digits: 999999999999 passes
        // there and is refused here, being far beyond the year 2262.
        if (!pf::Clock::holdsWall(static_cast<double>(start))) {
            std::fprintf(stderr, "ardelane: --start %s: outside the clock's range (%s)\n", opt.start.c_str(),
                         pf::Clock::kWallRangeText);
            return kExitUsage;
        }
        pf::Clock::instance().setWall(static_cast<double>(start));
    }
    // Without --seed a run draws its seed as an install does, from the system's secure
    // source; the trace names it so that --seed replays the run.
    if (!opt.hasSeed) opt.seed = (static_cast<uint64_t>(pf::Random::secure32()) << 32) | pf::Random::secure32();
    pf::Random::system().seed(opt.seed);
    // On the stand-in device the secure source follows the seed too (the install's secret
    // code, ids, order tokens), so that --seed repeats a run.
    pf::testing::seedSecureSource(opt.seed);
    pf::Files::instance().setResourceRoot(opt.res);
    if (!opt.save.empty()) {
        // The child inherits the clock, zone, seeds and resource root set above, which is why it
        // starts only now. What it records in its own trace stays in its process and does not
        // count towards the runner's warnings.
        if (int status = writePlayerApart(player, opt); status != kExitOk) return status;
    }

    // Both are written by print under the printing lock and decide the exit status at the end, so
    // that code takes the same lock before it reads them.
    int warnings = 0;
    std::vector<std::string> missing;
    // The HTTP worker and the Java thread record too: one line at a time.
    std::mutex printing;
    auto print = [&](const pf::TraceRecord& r) {
        std::lock_guard<std::mutex> lock(printing);
        // Counted before the filter below, so --trace none hides the lines but does not change the
        // exit status under --strict or for a missing resource.
        if (r.channel.rfind("warn.", 0) == 0 || r.channel == "thread.violation") ++warnings;
        if (r.channel == "warn.res_missing") missing.push_back(r.text);
        if (!wanted(opt, r.channel)) return;
        std::printf("[f=%06llu t=%.3f] %s %s\n", static_cast<unsigned long long>(r.frame), r.time, r.channel.c_str(),
                    r.text.c_str());
    };
    // A message for stderr, after the trace printed so far: when both go to one file, the
    // message never lands inside a trace line.
    auto tell = [&](const std::string& message) {
        // The same lock as in print, so no other thread can add a trace line between the flush and
        // the message.
        std::lock_guard<std::mutex> lock(printing);
        std::fflush(stdout);
        std::fprintf(stderr, "ardelane: %s\n", message.c_str());
    };
    // What happened before main (the library's load hook) comes first.
    for (const pf::TraceRecord& r : pf::Trace::instance().records()) print(r);
    // Set only after the earlier records have been printed, so the output keeps their order. print
    // uses locals of main, so the sink has to be taken off again before they go.
    pf::Trace::instance().setSink(print);
    // The printer has every record as it comes; what the scenario will ask of the trace is
    // noted as records pass, and nothing else is kept, so a run of hours stays flat.
    pf::testing::Driver::watchTrace(steps);
    pf::Trace::instance().setKeeping(false);
    pf::testing::AndroidApp::instance().install();
    // The stand-in store signs with its own key, which the game trusts only when
    // handed over.
    pf::testing::StoreScript::instance();
    ServiceSettings::setStorePublicKey(pf::testing::StoreScript::publicKey());
    {
        // Where the game's clock starts, in the zone its calendar reads it.
        int64_t wall = pf::Clock::instance().wallSeconds();
        std::tm local = pf::Calendar::localTime(wall);
        char when[64];
        std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%S", &local);
        // With the default start this reads "2026-01-15T12:00:00 Asia/Tokyo (1768446000)": the
        // local time, the zone, then the Unix seconds, which can be given back to --start.
        pf::Trace::instance().record("runner.clock",
                                     std::string(when) + " " + opt.tz + " (" + std::to_string(wall) + ")");
    }
    pf::Trace::instance().record("runner.seed", std::to_string(opt.seed));
    if (!opt.save.empty())
        pf::Trace::instance().record("runner.save", opt.save + " (" + std::to_string(player.size()) + " keys)");

    pf::testing::LoopbackServer server(opt.server);
    pf::testing::Driver driver;
    // "net timeout" makes the server stop answering; the time-outs run on the virtual clock.
    auto stalling = std::make_shared<pf::testing::StallingTransport>();
    driver.setRealTime(opt.realtime);
    driver.setDialogFinder(ardelane::findDialogs);
    driver.setReadingFinder(ardelane::findReading);
    // The server, the redirected addresses, the stalling transport, the frame hook and the net
    // handler all belong to the offline run; with --online none of them is set up.
    if (!opt.online) {
        if (!server.start()) {
            tell("the loopback server cannot start: " + server.error());
            return kExitResource;
        }
        // The server tells the time of the virtual clock, not of the machine, so its date agrees
        // with the instant the game starts at.
        server.setNow(pf::Clock::instance().wallSeconds());
        // The addresses contain the port, which differs between runs, so they are set only once
        // the server is running.
        BaseLoadDataManager::setBaseUrl(server.baseUrl());
        ServiceSettings::setClockPageUrl(server.clockUrl());
        pf::Trace::instance().record("runner.server", server.baseUrl());
        pf::testing::setHttpTransport(stalling);
        // The server keeps the true time when the device's clock is moved.
        driver.setFrameHook([&] {
            // If a scenario moves the device's clock an hour ahead, wallSeconds jumps by 3600 and
            // so does the offset; the difference stays the true time, and the game sees its own
            // clock disagree with the server's.
            server.setNow(pf::Clock::instance().wallSeconds() - static_cast<int64_t>(driver.deviceClockOffset()));
        });
        // Carries out the scenario's net commands. timeout, offline and online each set both
        // addresses and the stalling, so they can follow one another in any order. The remaining
        // words change only the date the server sends and leave the connection as it is.
        driver.setNetHandler([&](const pf::testing::ScenarioStep& s, std::string& why) {
            if (s.word == "timeout") {
                // An earlier "net offline" may have pointed the addresses elsewhere; they must
                // lead to the server again, or requests would fail at once instead of running into
                // the time-out.
                BaseLoadDataManager::setBaseUrl(server.baseUrl());
                ServiceSettings::setClockPageUrl(server.clockUrl());
                stalling->stall(server.baseUrl());
            } else if (s.word == "offline") {
                // Stalling is lifted first, so that after an earlier timeout requests fail rather
                // than wait. Nothing normally listens on port 1, so a connection there is refused
                // at once, and the address is still a loopback one.
                stalling->resume();
                BaseLoadDataManager::setBaseUrl("http://127.0.0.1:1/");
                ServiceSettings::setClockPageUrl("http://127.0.0.1:1/clock");
            } else if (s.word == "online") {
                stalling->resume();
                BaseLoadDataManager::setBaseUrl(server.baseUrl());
                ServiceSettings::setClockPageUrl(server.clockUrl());
            } else if (s.word == "skew") {
                server.setSkew(s.number);
            } else if (s.word == "nodate") {
                server.setDateHeader(pf::testing::DateHeader::Missing);
            } else if (s.word == "lowercase") {
                server.setDateHeader(pf::testing::DateHeader::LowerCase);
            } else if (s.word == "date") {
                // Undoes nodate, lowercase and skew together: the normal header comes back and the
                // skew returns to 0.
                server.setDateHeader(pf::testing::DateHeader::Normal);
                server.setSkew(0);
            } else {
                // The reason goes back through why, and false tells the driver that the command
                // was not carried out.
                why = "unknown net command";
                return false;
            }
            return true;
        });
    } else {
        // The game's own addresses are off loopback, so the client's restriction to loopback has
        // to be lifted before the launch.
        pf::HttpClient::getInstance().setLoopbackOnly(false);
    }

    // The load hook made the application object when the program started.
    GameApplication* app = GameApplication::sharedDelegate();
    if (app == nullptr) {
        tell("no application object");
        return kExitStep;
    }
    // Set before the launch, so that the game's start already sees this version.
    if (!opt.appVersion.empty()) app->setVersion(opt.appVersion);

    int status = kExitOk;
    // Three starting points taken just before the launch: steady_clock for real time, since it
    // does not jump when the machine's clock is set; the virtual wall time; and the uptime, which
    // is compared with it at the end.
    const auto wallStarted = std::chrono::steady_clock::now();
    const double virtualStarted = pf::Clock::instance().wallNow();
    const double uptimeStarted = pf::Clock::instance().uptime();
    // A failed launch skips the script and the extra frames but still reaches the dump, the time
    // record and the server's stop below.
    if (!driver.launch(*app, error)) {
        tell(error);
        status = kExitStep;
    }
    if (status == kExitOk) {
        // Steps the driver once before the script, so its first command does not act on a game
        // that has only just been launched. This is part of the run that runner.time reports.
        driver.step();
        if (!driver.runAll(steps, error)) {
            tell(error);
            // A step the driver refused, such as a clock move beyond the clock's range, counts as
            // bad usage (2); a step that failed or a check that did not hold gives 1.
            status = driver.refused() ? kExitUsage : kExitStep;
        }
    }
    if (status == kExitOk) {
        // --frames wins when --seconds is given too. With a script and neither option the run ends
        // with the script; without any steps it goes on for 3 seconds, so that a plain start shows
        // something.
        if (opt.frames >= 0)
            driver.step(static_cast<int>(opt.frames));
        else if (opt.seconds >= 0)
            driver.stepSeconds(opt.seconds);
        else if (steps.empty())
            driver.stepSeconds(3.0);
    }
    // Printed after a failed step as well, so the tree shows the state in which the step failed.
    if (opt.dump) std::fputs(pf::testing::dumpRunningScene().c_str(), stdout);
    {
        // The virtual time is what the game lived through: the frames stepped and the time
        // away in the background; a move of the device's clock is no time lived.
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStarted).count();
        // wallNow also moves when a scenario moves the device's clock, so that offset is taken
        // out: 3 seconds of frames plus a move of 3600 give 3603 - 3600 = 3 seconds lived.
        const double lived = pf::Clock::instance().wallNow() - virtualStarted - driver.deviceClockOffset();
        const double stepped = pf::Clock::instance().uptime() - uptimeStarted;
        char line[200];
        // The lower bound of 1e-6 keeps the division defined when hardly any real time has passed.
        // Lived and stepped time each get a rate of their own, because time in the background
        // passes without frames being stepped.
        std::snprintf(line, sizeof line,
                      "wall %.3f s, virtual %.1f s (stepped %.1f s): %.0fx real time (stepped %.0fx)", wall, lived,
                      stepped, lived / std::max(wall, 1e-6), stepped / std::max(wall, 1e-6));
        pf::Trace::instance().record("runner.time", line);
    }

    // Comes after runner.time is recorded, so that line is still printed, and before the locals
    // that print uses go out of scope.
    pf::Trace::instance().setSink(nullptr);
    server.stop();
    // Waits for a thread that may still be printing a record, and keeps warnings and missing
    // unchanged while the exit status is worked out.
    std::lock_guard<std::mutex> lock(printing);
    std::fflush(stdout);
    if (status != kExitOk) return status;
    // Gives exit 3 even when every step succeeded and without --strict. Only the first missing
    // resource is named here; the others are in the trace on warn.res_missing, if that channel is
    // shown.
    if (!missing.empty()) {
        std::fprintf(stderr, "ardelane: missing resource: %s\n", missing.front().c_str());
        return kExitResource;
    }
    // Without --strict, warnings do not affect the exit status. The count includes those recorded
    // before main, since those records went through print too.
    if (opt.strict && warnings > 0) {
        std::fprintf(stderr, "ardelane: %d warning(s) under --strict\n", warnings);
        return kExitStrict;
    }
    return kExitOk;
}

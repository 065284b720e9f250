/*
 * Turns a text description of a player, one key per line, into writes to the game's managers.
 * parse() finds each line's row in the keys() table, checks the values it can judge from the text
 * alone, and keeps a closure that will do the writing. apply() then runs those closures in table
 * order inside one store batch. Checks that depend on owned lives, level tables or caps sit in the
 * closures, because keys written earlier can change their answer. Relative times stay unresolved
 * until apply() sets gStart. The small builder functions (number, flag, moment, idList and others)
 * make the table's prepare functions, and keyHelp() prints its text from the same table.
 */
#include "PreparedPlayer.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

#include "Core/ConstEnum.h"
#include "Manager/Column.h"
#include "Manager/EdenSceneDataManager.h"
#include "Manager/GodDataManager.h"
#include "Manager/LevelUpDataManager.h"
#include "Manager/PlaySceneDataManager.h"
#include "Manager/PlayerTables.h"
#include "Manager/SaveStore.h"
#include "Manager/StoryDataManager.h"
#include "Manager/TreeDataManager.h"
#include "Manager/TutorialManager.h"
#include "Manager/UserDataManager.h"
#include "base/Value.h"
#include "bigint/BigInteger.h"
#include "testing/Scenario.h"
#include "time/Clock.h"

namespace ardelane {

namespace {

using Words = std::vector<std::string>;
using Write = std::function<bool(std::string&)>;
// Checks the values of one line (item is the number after the key's dot, or -1) and
// hands back what writes them; false with the reason.
using Prepare = std::function<bool(int item, const Words& values, Write& write, std::string& why)>;

// A row of the key table. The item range matters only for a name ending in ".*"; other rows carry
// 0, 0 there and their prepare gets item -1. prepare runs while parsing and must not touch the
// managers' data itself: whatever changes the player belongs in the Write it hands back.
struct Key {
    const char* name;  // "coins", or "life.*": the item number stands for "*"
    int itemMin;
    int itemMax;
    const char* syntax;  // shown by --help
    const char* meaning;
    Prepare prepare;
};

// The wall time the relative times count from: set when apply() starts.
double gStart = 0;

UserDataManager& user() {
    return *UserDataManager::getInstance();
}

// A whole number in [lo, hi], decimal digits only (a '-' when lo is negative).
bool whole(const std::string& s, long long lo, long long hi, long long& out, std::string& why) {
    // The digit scan starts after the sign, so a lone "-", "+5", "1.5" or "0x10" is refused here.
    // strtoll below then gets nothing but digits and an optional minus, which is why it needs no
    // end pointer.
    const bool negative = !s.empty() && s[0] == '-';
    if (s.empty() || (negative && (lo >= 0 || s.size() == 1)) ||
        s.find_first_not_of("0123456789", negative ? 1 : 0) != std::string::npos) {
        why = "\"" + s + "\" is not a whole number";
        return false;
    }
    // strtoll sets errno on overflow but does not reset it on success, so an ERANGE left by an
    // earlier call would make a good number look out of range. On overflow it returns the nearest
    // limit of long long, and the errno test tells that from a real value.
    errno = 0;
    const long long v = std::strtoll(s.c_str(), nullptr, 10);
    if (errno == ERANGE || v < lo || v > hi) {
        why = s + " is out of range (" + std::to_string(lo) + " … " + std::to_string(hi) + ")";
        return false;
    }
    out = v;
    return true;
}

// The cast can't lose anything: whole() has already held v between two ints. On failure out keeps
// the value it had.
bool wholeInt(const std::string& s, int lo, int hi, int& out, std::string& why) {
    long long v = 0;
    if (!whole(s, lo, hi, v, why)) return false;
    out = static_cast<int>(v);
    return true;
}

// Only the exact lower-case words count; "Yes", "1" and "true" are refused. On failure out is left
// as it was.
bool yesNo(const std::string& s, bool& out, std::string& why) {
    if (s == "yes" || s == "no") {
        out = s == "yes";
        return true;
    }
    why = "expected yes or no, not \"" + s + "\"";
    return false;
}

// "now", "now-2h", "now+30m" (from the runner's start instant) or Unix seconds.
struct When {
    bool relative = true;
    double seconds = 0;
    // Must be called from a write, not while parsing, because gStart is set when apply() starts.
    // All relative times of one run thus count from the same instant: with gStart at 1000000,
    // "now-2h" holds seconds = -7200 and gives 992800. The cast drops any fraction of a second.
    int64_t resolve() const { return static_cast<int64_t>(relative ? gStart + seconds : seconds); }
};

// 3,153,600,000 seconds, counting years of 365 days. The leading 100.0 makes the product a double;
// as a plain 32-bit int product it would overflow. It bounds offsets from now in both directions,
// as the sign is applied after the test.
constexpr double kLongestOffset = 100.0 * 365 * 86400;

// The prefix "now" alone picks the relative form, so "nowhere" is not tried as a number: it fails
// because 'h' is no sign. For "now-2h" the sign is s[3], the duration parsed is "2h", and seconds
// becomes -7200.
bool when(const std::string& s, When& out, std::string& why) {
    if (s.rfind("now", 0) == 0) {
        out.relative = true;
        out.seconds = 0;
        // Has to come before s[3] is read. Past this point the string has at least four
        // characters, so s[3] exists and substr(4) is valid; for "now-" it gives an empty
        // duration.
        if (s.size() == 3) return true;
        const char sign = s[3];
        double d = 0;
        if ((sign != '-' && sign != '+') || !pf::testing::Scenario::parseDuration(s.substr(4), d) ||
            d > kLongestOffset) {
            why = "\"" + s + "\" is not now, now-DURATION or now+DURATION (at most 100 years)";
            return false;
        }
        out.seconds = sign == '-' ? -d : d;
        return true;
    }
    long long v = 0;
    // Zero is refused along with negative times. The reason whole() gives is replaced, since it
    // would speak only of whole numbers and not of the other forms allowed here.
    if (!whole(s, 1, 4102444800LL, v, why)) {  // up to 2100-01-01
        why = "\"" + s + "\" is not a time (now, now-2h, now+30m or Unix seconds up to 2100)";
        return false;
    }
    out.relative = false;
    out.seconds = static_cast<double>(v);
    return true;
}

// Runs fn with the wall clock at t, as if the player had done it then.
void at(int64_t t, const std::function<void()>& fn) {
    // fn takes no time of its own, so the shared clock is what carries t to it. The clock must go
    // back to the saved value afterwards, or every later write would run at this line's time.
    pf::Clock& clock = pf::Clock::instance();
    const double saved = clock.wallNow();
    clock.setWall(static_cast<double>(t));
    fn();
    clock.setWall(saved);
}

bool owned(int id) {
    return !user().getCharaData(id).isNull();
}

// Id 0 stands for an empty place and passes. Call this from a write only: a life given in the same
// description becomes owned when its life.* line is written, so asking while parsing would refuse
// it.
bool ownedOrEmpty(int id, std::string& why) {
    if (id == 0 || owned(id)) return true;
    why = "life " + std::to_string(id) + " is not owned (give it a life." + std::to_string(id) + " line)";
    return false;
}

// Both bounds are inclusive. Callers put this first in an || chain, so that v[0] and later values
// are read only once they are known to exist.
bool count(const Words& v, size_t lo, size_t hi, const char* syntax, std::string& why) {
    if (v.size() >= lo && v.size() <= hi) return true;
    why = std::string("expected ") + syntax;
    return false;
}

// Zero may repeat even when distinct is set, as it marks an empty place: "101 0 0 102 0" passes,
// "101 101 0 0 0" does not. On failure out may hold the ids read so far, so callers must not use
// it then.
bool ids(const Words& v, int lo, int hi, bool distinct, std::vector<int>& out, std::string& why) {
    out.clear();
    for (const std::string& w : v) {
        int id = 0;
        if (!wholeInt(w, lo, hi, id, why)) return false;
        if (distinct && id != 0)
            for (int seen : out)
                if (seen == id) return why = std::to_string(id) + " is listed twice", false;
        out.push_back(id);
    }
    return true;
}

// KEY N with N in [lo, hi], written by set (a dynamic check may refuse it).
Prepare number(int lo, int hi, std::function<bool(int, std::string&)> set) {
    // The closures capture by value because they outlive the call that made them: the outer one
    // lives in the key table, the inner one is kept with its line until apply(). The fixed range
    // is tested while parsing; set can still refuse n later through e.
    return [=](int, const Words& v, Write& write, std::string& why) {
        int n = 0;
        if (!count(v, 1, 1, "one number", why) || !wholeInt(v[0], lo, hi, n, why)) return false;
        write = [=](std::string& e) { return set(n, e); };
        return true;
    };
}

Prepare flag(std::function<void(bool)> set) {
    return [=](int, const Words& v, Write& write, std::string& why) {
        bool on = false;
        if (!count(v, 1, 1, "yes or no", why) || !yesNo(v[0], on, why)) return false;
        write = [=](std::string&) {
            set(on);
            return true;
        };
        return true;
    };
}

// KEY TIME: fn runs with the clock at that time.
Prepare moment(std::function<void()> fn) {
    return [=](int, const Words& v, Write& write, std::string& why) {
        When t;
        if (!count(v, 1, 1, "one time", why) || !when(v[0], t, why)) return false;
        write = [=](std::string&) {
            at(t.resolve(), fn);
            return true;
        };
        return true;
    };
}

// The whole list is checked while parsing, at most 64 numbers and none twice. The write then calls
// each in the order listed and stops at the first refusal; ids before it have already been handed
// over by then, and apply() returns without committing.
Prepare idList(int lo, int hi, std::function<bool(int, std::string&)> each) {
    return [=](int, const Words& v, Write& write, std::string& why) {
        std::vector<int> list;
        if (!count(v, 1, 64, "one or more numbers", why) || !ids(v, lo, hi, true, list, why)) return false;
        write = [=](std::string& e) {
            for (int id : list)
                if (!each(id, e)) return false;
            return true;
        };
        return true;
    };
}

// The highest level with a row, scanning up from 1 (the level tables have no gaps).
template <typename Found>
int lastLevel(Found found) {
    // With rows for levels 1 to 50, found(51) is the first to fail and the result is 50. A table
    // without a level 1 gives 0. The limit of 10000 ends the loop even if found accepts
    // everything.
    int level = 0;
    while (level < 10000 && found(level + 1)) ++level;
    return level;
}

// The caller passes the answer for the wanted level as found, and has is used only to work out the
// highest level for the message. So the scan costs nothing when the level exists. Asking for farm
// level 60 with 50 rows gives "no farm level 60 in its table (1 … 50)".
bool levelRow(const char* what, int level, bool found, std::function<bool(int)> has, std::string& why) {
    if (found) return true;
    why = std::string("no ") + what + " level " + std::to_string(level) + " in its table (1 … " +
          std::to_string(lastLevel(has)) + ")";
    return false;
}

// FACILITY_construction building|built TIME: the construction started at TIME.
Prepare construction(std::function<void()> start, std::function<void()> built) {
    return [=](int, const Words& v, Write& write, std::string& why) {
        When t;
        if (!count(v, 2, 2, "building|built TIME", why)) return false;
        if (v[0] != "building" && v[0] != "built")
            return why = "expected building or built, not \"" + v[0] + "\"", false;
        if (!when(v[1], t, why)) return false;
        const bool done = v[0] == "built";
        // Only the start is dated: built runs after at() has put the clock back. A finished
        // construction goes through the start as well, so both states share the same start time.
        write = [=](std::string&) {
            at(t.resolve(), start);
            if (done) built();
            return true;
        };
        return true;
    };
}

// The field file as the battle keeps it: 25 cells, 0 for an empty one.
void setFieldRow(int row, const std::vector<int>& lines) {
    // The new field is built whole and handed over in one call. A negative row puts lines in every
    // row. Otherwise only the given row changes and the rest is read back: for row 2, cells (2,0)
    // to (2,4) take the five ids and the other 20 keep theirs.
    PlaySceneDataManager& play = *PlaySceneDataManager::getInstance();
    pf::ValueDict field;
    for (int r = 0; r < 5; ++r)
        for (int l = 0; l < 5; ++l) {
            Column cell(r, l);
            int id = (row < 0 || r == row) ? lines[static_cast<size_t>(l)] : play.getFieldCharaId(cell);
            field.emplace(PlaySceneDataManager::getFieldCharaIdKey(cell), pf::Value(id));
        }
    play.setFieldCharaIds(field);
}

Prepare life() {
    return [](int id, const Words& v, Write& write, std::string& why) {
        const char* syntax = "LEVEL [attack=N] [charge=N] [skill=TIME]";
        if (!count(v, 1, 4, syntax, why)) return false;
        // -1 means the option was not given, which is why valid values start at 1 for attack and 0
        // for charge. The same marks catch repeats: a second "attack=" finds attack already set,
        // falls through to the last branch and is refused with the syntax.
        int level = 0, attack = -1, charge = -1;
        bool skill = false;
        When skillAt;
        if (!wholeInt(v[0], 1, 9999, level, why)) return false;
        for (size_t i = 1; i < v.size(); ++i) {
            const std::string& w = v[i];
            const size_t eq = w.find('=');
            // Without a '=' find gives npos, so name is the whole word and value is empty. A bare
            // "attack" then fails as a number instead of being silently skipped.
            const std::string name = w.substr(0, eq), value = eq == std::string::npos ? "" : w.substr(eq + 1);
            bool ok = false;
            if (name == "attack" && attack < 0)
                ok = wholeInt(value, 1, 9999, attack, why);
            else if (name == "charge" && charge < 0)
                ok = wholeInt(value, 0, 99999, charge, why);
            else if (name == "skill" && !skill)
                ok = skill = when(value, skillAt, why);
            else
                why = "\"" + w + "\": expected " + syntax;
            if (!ok) return false;
        }
        write = [=](std::string& e) {
            const PlayerTables::CharaRow row = PlayerTables::chara(id);
            // The grade is tested here because it is cast to CharaGrade below; a row with a grade
            // outside 1 … 7 is treated as no life at all.
            if (!row.found || row.grade < 1 || row.grade > 7)
                return e = "no life " + std::to_string(id) + " in the life table", false;
            auto lifeLevel = [](int l) { return PlayerTables::lifeLevel(l).found; };
            if (!levelRow("life", level, lifeLevel(level), lifeLevel, e)) return false;
            // Attack levels have no single table: whether a level exists depends on the life's
            // type and grade, and a weight above 0 counts as a row. Capturing row by reference is
            // fine only because the lambda does not leave this write.
            auto attackLevel = [&](int l) { return PlayerTables::attackWeight(l, row.type, row.grade) > 0; };
            if (attack > 0 && !levelRow("attack", attack, attackLevel(attack), attackLevel, e)) return false;
            UserDataManager& u = user();
            // The level checks stand above this so that a wrong level is refused before the life
            // is added. A life already owned is not added again, only given its new values. Of the
            // results of adding, SaveFailed is the only one that stops the write.
            if (!owned(id) && u.addHasCharaId(id, static_cast<ConstEnum::CharaGrade>(row.grade)) ==
                                  UserDataManager::AddCharaResult::SaveFailed)
                return e = "life " + std::to_string(id) + " could not be saved", false;
            u.setCharaLevel(id, level);
            if (attack > 0) u.setCharaAttackLevel(id, attack);
            if (skill) at(skillAt.resolve(), [&] { u.useCharaSkill(id); });
            if (charge >= 0) {
                // The need is read after setCharaLevel, so it belongs to the level just given. A
                // charge equal to the need is accepted: with a need of 30, charge=30 passes and
                // charge=31 is refused. It is written after the skill was used, so the charge in
                // the description is the last one set.
                const int need = u.getCharaData(id).needSkillCharge;
                if (charge > need)
                    return e = "charge " + std::to_string(charge) + " is above the " + std::to_string(need) +
                               " this life's skill needs at level " + std::to_string(level),
                           false;
                u.setCharaSkillCharge(id, charge);
            }
            return true;
        };
        return true;
    };
}

Prepare machine() {
    return [](int slot, const Words& v, Write& write, std::string& why) {
        const char* syntax = "locked|empty|working ID TIME|done ID TIME";
        if (v.empty()) return why = std::string("expected ") + syntax, false;
        const std::string& state = v[0];
        // These two states take no further values, and the count check refuses extra ones. They
        // are settled here so that the code below can ask for exactly three values: state, id and
        // time.
        if (state == "locked" || state == "empty") {
            if (!count(v, 1, 1, syntax, why)) return false;
            const bool locked = state == "locked";
            write = [=](std::string&) {
                if (locked)
                    LevelUpDataManager::setStatus(slot, LevelUpDataConst::Lock);
                else
                    LevelUpDataManager::empty(slot);
                return true;
            };
            return true;
        }
        if (state != "working" && state != "done") return why = std::string("expected ") + syntax, false;
        int id = 0;
        When t;
        if (!count(v, 3, 3, syntax, why) || !wholeInt(v[1], 1, 99999, id, why) || !when(v[2], t, why)) return false;
        const bool done = state == "done";
        write = [=](std::string& e) {
            // The id is at least 1 by now, so the case of 0 passing as empty cannot arise and this
            // is a plain ownership check. It comes before the look at doingLevelUp so that a life
            // that isn't owned gets the fitting message.
            if (!ownedOrEmpty(id, e)) return false;
            if (user().getCharaData(id).doingLevelUp)
                return e = "life " + std::to_string(id) + " is in another machine already", false;
            // A finished machine is also started first, so it has its life and start time before
            // setComplate marks the slot. The mark is set with the clock already back at its
            // normal time.
            at(t.resolve(), [&] { LevelUpDataManager::start(slot, id); });
            if (done) LevelUpDataManager::setComplate(slot);
            return true;
        };
        return true;
    };
}

// Serves both "field" and "field.*". As "field" stands earlier in the table, its line is written
// first and row lines replace parts of it: "field 101" with "field.2 0 0 0 0 0" fills every row
// but row 2, in whichever order the two lines are given.
Prepare fieldLine(bool fill) {
    return [=](int row, const Words& v, Write& write, std::string& why) {
        std::vector<int> lines;
        if (!count(v, fill ? 1 : 5, fill ? 1 : 5, fill ? "one life id" : "five life ids (0 for an empty cell)", why) ||
            !ids(v, 0, 99999, false, lines, why))
            return false;
        if (fill) lines.assign(5, lines[0]);
        write = [=](std::string& e) {
            for (int id : lines)
                if (!ownedOrEmpty(id, e)) return false;
            setFieldRow(fill ? -1 : row, lines);
            return true;
        };
        return true;
    };
}

// The limit comes as a function and is asked when the line is written, because it depends on lines
// written before: coins on the lives' levels, apples on the storehouse level. An amount equal to
// the limit is accepted. Too large an amount is refused, not cut down.
Prepare cap(const char* what, std::function<int()> limit, std::function<void(int)> set) {
    return number(0, INT_MAX, [=](int n, std::string& e) {
        const int most = limit();
        if (n > most) return e = std::to_string(n) + " is above " + what + " " + std::to_string(most), false;
        set(n);
        return true;
    });
}

Prepare plain(std::function<void(int)> set) {
    return number(0, INT_MAX, [=](int n, std::string&) {
        set(n);
        return true;
    });
}

using ConstEnum::CurrencyType;
using ConstEnum::GachaTicketType;
using ConstEnum::Tsumi;

// Written in this order, whatever the order of the lines: levels before the caps they
// set, lives before the deck, field and machines that hold them.
const std::vector<Key>& keys() {
    // Built once, on the first call. parse() stores a row's index as the line's order, so moving a
    // row here moves its write. Besides lives and caps, "sins" has to stay above "sin", "field"
    // above "field.*", and "god_level" below "life.*".
    static const std::vector<Key> table = {
        // --- tutorial and story ---
        {"route", 0, 0, "route N", "tutorial route 1 … 16 (16: the tutorial is over)",
         number(1, 16, [](int n, std::string&) { return TutorialManager::getInstance()->setCurrentRoute(n), true; })},
        {"extra.*", 0, 13, "extra.N none|doing|done", "status of tutorial extra step N (0 … 13)",
         [](int n, const Words& v, Write& write, std::string& why) {
             if (!count(v, 1, 1, "none|doing|done", why)) return false;
             const std::string s = v[0];
             if (s != "none" && s != "doing" && s != "done") return why = "expected none, doing or done", false;
             // "none" is a valid value that writes nothing, so the step keeps whatever status it
             // has after the set-up in apply().
             write = [=](std::string&) {
                 TutorialManager& t = *TutorialManager::getInstance();
                 if (s == "doing") t.setDoingExtraStatus(n);
                 if (s == "done") t.setDoneExtraStatus(n);
                 return true;
             };
             return true;
         }},
        {"story_skip", 0, 0, "story_skip yes|no", "openings and stories are skipped",
         flag([](bool on) { user().setIsStorySkip(on); })},
        {"story_read", 0, 0, "story_read ID ...", "stories marked read",
         idList(0, 9999,
                [](int id, std::string& e) {
                    // An id that yields no stories is taken as unknown and refused before anything
                    // is marked.
                    if (StoryDataManager::getInstance()->getStories(id).empty())
                        return e = "no story " + std::to_string(id), false;
                    StoryDataManager::getInstance()->setAlreadyReadStory(id);
                    return true;
                })},
        // --- lives (the god level follows from their levels) ---
        {"life.*", 1, 99999, "life.ID LEVEL [attack=N] [charge=N] [skill=TIME]",
         "an owned life (added when new) with its level, attack level, skill charge, running skill", life()},
        {"god_level", 0, 0, "god_level N", "a check, nothing written: the god level the lives' levels give is N",
         number(1, 9999,
                [](int n, std::string& e) {
                    // Works as an assertion inside the description: the life lines above have been
                    // written, so this reads the level they add up to. A mismatch fails the write
                    // and with it the whole apply(), in either direction, too high or too low.
                    const int got = user().getGodLevel();
                    if (got == n) return true;
                    e = "the lives' levels give god level " + std::to_string(got) + ", not " + std::to_string(n) +
                        " (raise life levels for a higher one)";
                    return false;
                })},
        // --- facility levels, then constructions ---
        {"farm_level", 0, 0, "farm_level N", "level of the apple trees",
         number(1, 9999,
                [](int n, std::string& e) {
                    auto has = [](int l) { return PlayerTables::farm(l).found; };
                    // The && keeps the setter from running when the level has no row. The comma
                    // with true only gives the expression a value to return after the call; the
                    // storehouse and machine rows below use the same form.
                    return levelRow("farm", n, has(n), has, e) && (user().setFarmLevel(n), true);
                })},
        {"fridge_level", 0, 0, "fridge_level N", "level of the storehouse",
         number(1, 9999,
                [](int n, std::string& e) {
                    auto has = [](int l) { return PlayerTables::fridge(l).found; };
                    return levelRow("storehouse", n, has(n), has, e) && (user().setFridgeLevel(n), true);
                })},
        {"trainer_level", 0, 0, "trainer_level N", "level of the level-up machines",
         number(1, 9999,
                [](int n, std::string& e) {
                    auto has = [](int l) { return PlayerTables::trainer(l).found; };
                    return levelRow("level-up machine", n, has(n), has, e) && (user().setTrainerLevel(n), true);
                })},
        {"farm_construction", 0, 0, "farm_construction building|built TIME",
         "an upgrade of the trees started at TIME (built: finished, waiting for the player)",
         construction([] { user().setConstructionFarm(); }, [] { user().setComplateConstructionFarm(); })},
        {"fridge_construction", 0, 0, "fridge_construction building|built TIME", "the same for the storehouse",
         construction([] { user().setConstructionFridge(); }, [] { user().setComplateConstructionFridge(); })},
        {"trainer_construction", 0, 0, "trainer_construction building|built TIME", "the same for the machines",
         construction([] { user().setConstructionTrainer(); }, [] { user().setComplateConstructionTrainer(); })},
        // --- currencies ---
        {"coins", 0, 0, "coins N", "coins, at most the cap of the god level the lives give",
         cap(
             "the coin cap", [] { return user().getMaxCoin(); }, [](int n) { user().setCoin(n, false); })},
        {"apples", 0, 0, "apples N", "apples, at most the storehouse capacity",
         cap(
             "the storehouse capacity", [] { return user().getMaxApple(); }, [](int n) { user().setApple(n); })},
        {"diamonds", 0, 0, "diamonds N", "diamonds", plain([](int n) { user().setDiamond(n, false); })},
        {"crystals", 0, 0, "crystals N", "crystals", plain([](int n) { user().setCrystal(n, false); })},
        {"cards.gold", 0, 0, "cards.gold N", "gold cards",
         plain([](int n) { user().setTicket(CurrencyType::Gold, n); })},
        {"cards.silver", 0, 0, "cards.silver N", "silver cards",
         plain([](int n) { user().setTicket(CurrencyType::Silver, n); })},
        {"cards.bronze", 0, 0, "cards.bronze N", "bronze cards",
         plain([](int n) { user().setTicket(CurrencyType::Bronze, n); })},
        {"medals", 0, 0, "medals N", "gacha medals",
         plain([](int n) { user().setGachaTicket(GachaTicketType::Normal, n); })},
        {"rare_medals", 0, 0, "rare_medals N", "rare gacha medals",
         plain([](int n) { user().setGachaTicket(GachaTicketType::Rare, n); })},
        // --- battle ---
        {"sins", 0, 0, "sins S ...", "the sins on the route, in the order chosen (1 … 8)",
         idList(1, 8, [](int s, std::string&) { return user().addRouteTsumi(static_cast<Tsumi>(s)), true; })},
        {"cleared", 0, 0, "cleared S ...", "sins cleared (1 … 8)",
         idList(1, 8, [](int s, std::string&) { return user().setClearTsumi(static_cast<Tsumi>(s)), true; })},
        {"sin", 0, 0, "sin S", "the sin being played (0: none; else on the route)",
         number(0, 8,
                [](int s, std::string& e) {
                    // Zero skips the test, since it means no sin is being played. The others can
                    // be checked here because the "sins" line, higher in the table, has already
                    // put its sins on the route.
                    if (s != 0 && !user().canPlayTsumi(static_cast<Tsumi>(s)))
                        return e = "sin " + std::to_string(s) + " is not on the route (list it in sins)", false;
                    user().setCurrentTsumi(static_cast<Tsumi>(s));
                    return true;
                })},
        {"stage", 0, 0, "stage N", "stage being played: the sin's place on the route, from 1",
         number(1, 8, [](int n, std::string&) { return user().setCurrentStageId(n), true; })},
        {"sub_stage", 0, 0, "sub_stage N", "sub-stage inside the stage",
         number(1, 9999, [](int n, std::string&) { return user().setCurrentSubStageId(n), true; })},
        {"enemy_count", 0, 0, "enemy_count N", "number of the enemy being fought inside the stage",
         number(1, 999999, [](int n, std::string&) { return user().setCurrentEnemyCountInStage(n), true; })},
        {"enemy_hp", 0, 0, "enemy_hp N", "saved hit points of the current enemy (0: a fresh one)",
         [](int, const Words& v, Write& write, std::string& why) {
             if (!count(v, 1, 1, "one number", why)) return false;
             const std::string hp = v[0];
             // Forty digits go far beyond long long, which ends at 19, so whole() can't be used
             // here. The text is kept as it is and becomes a BigInteger only when written. An
             // empty value can't be turned into a number and is refused too.
             if (hp.empty() || hp.size() > 40 || hp.find_first_not_of("0123456789") != std::string::npos)
                 return why = "\"" + hp + "\" is not a whole number of at most 40 digits", false;
             write = [=](std::string&) {
                 user().setCurrentEnemyHp(pf::BigInteger::fromString(hp));
                 return true;
             };
             return true;
         }},
        {"deck", 0, 0, "deck A B C D E", "the five deck slots: owned life ids, 0 for an empty slot",
         [](int, const Words& v, Write& write, std::string& why) {
             std::vector<int> slots;
             if (!count(v, 5, 5, "five life ids (0 for an empty slot)", why) || !ids(v, 0, 99999, true, slots, why))
                 return false;
             write = [=](std::string& e) {
                 pf::ValueList list;
                 // Ownership is checked while the list is built, and setDeck comes after the loop,
                 // so one life that isn't owned leaves the deck untouched. The slots keep the
                 // order of the line, zeros included.
                 for (int id : slots) {
                     if (!ownedOrEmpty(id, e)) return false;
                     list.emplace_back(id);
                 }
                 user().setDeck(list);
                 return true;
             };
             return true;
         }},
        {"field", 0, 0, "field ID", "every cell of the field holds this owned life (0: empty)", fieldLine(true)},
        {"field.*", 0, 4, "field.R A B C D E", "row R (0 … 4) of the field, lines 0 … 4", fieldLine(false)},
        {"boss_lost", 0, 0, "boss_lost yes|no", "the boss was lost and waits behind the boss button",
         flag([](bool on) { PlaySceneDataManager::getInstance()->setIsLoseBoss(on); })},
        {"auto_attack", 0, 0, "auto_attack yes|no", "the auto-attack switch",
         flag([](bool on) { PlaySceneDataManager::getInstance()->setUseSuicide(on); })},
        {"boost", 0, 0, "boost TIME", "the attack boost started at TIME",
         moment([] { PlaySceneDataManager::getInstance()->startBoost(); })},
        {"last_play", 0, 0, "last_play TIME", "when the player last left the game",
         moment([] { PlaySceneDataManager::getInstance()->saveLastPlayTime(); })},
        {"idle_coins", 0, 0, "idle_coins N", "idle coins banked, at most the coin cap",
         cap(
             "the coin cap", [] { return user().getMaxCoin(); },
             [](int n) {
                 PlaySceneDataManager& p = *PlaySceneDataManager::getInstance();
                 // Reset before adding, so that N replaces the coins banked so far instead of
                 // being put on top of them.
                 p.resetCoinFromLastPlayTime();
                 p.addCoinFromLastPlayTime(n, n);
             })},
        {"present_box", 0, 0, "present_box TIME", "when the present box last appeared",
         moment([] { PlaySceneDataManager::getInstance()->saveLastShowPresentBoxTime(); })},
        {"sub_stage_bonus", 0, 0, "sub_stage_bonus STAGE-SUB ...", "sub-stage bonuses already taken",
         [](int, const Words& v, Write& write, std::string& why) {
             if (!count(v, 1, 64, "STAGE-SUB …", why)) return false;
             std::vector<std::pair<int, int>> taken;
             for (const std::string& w : v) {
                 // Splits at the first dash: "3-12" gives stage 3 and sub 12. In "3-1-2" the
                 // second part is "1-2", which wholeInt refuses. Pairs are not compared with each
                 // other, so the same one may be listed twice.
                 const size_t dash = w.find('-');
                 int stage = 0, sub = 0;
                 if (dash == std::string::npos) return why = "\"" + w + "\" is not STAGE-SUB", false;
                 if (!wholeInt(w.substr(0, dash), 1, 8, stage, why) || !wholeInt(w.substr(dash + 1), 1, 9999, sub, why))
                     return false;
                 taken.emplace_back(stage, sub);
             }
             write = [=](std::string&) {
                 for (auto [stage, sub] : taken)
                     PlaySceneDataManager::getInstance()->setAlreadyGetSubStageBonus(stage, sub);
                 return true;
             };
             return true;
         }},
        {"boss_intro_seen", 0, 0, "boss_intro_seen STAGE ...", "stages whose boss introduction was shown",
         idList(1, 8, [](int s, std::string&) { return user().setAlreadyShowBossAppearModal(s), true; })},
        // --- garden ---
        {"tree.*", 0, 2, "tree.N TIME", "tree N (0 … 2) started growing at TIME",
         [](int n, const Words& v, Write& write, std::string& why) {
             When t;
             if (!count(v, 1, 1, "one time", why) || !when(v[0], t, why)) return false;
             write = [=](std::string&) {
                 // setStartTime takes the time as an argument, so the clock need not be moved with
                 // at() as it is for the moment() keys.
                 TreeDataManager::setStartTime(n, t.resolve());
                 return true;
             };
             return true;
         }},
        {"machine.*", 0, 2, "machine.N locked|empty|working ID TIME|done ID TIME",
         "level-up machine slot N (0 … 2); working: the life's wait started at TIME", machine()},
        {"ability.*", 1, 10, "ability.N LEVEL", "level 1 … 10 of god ability N (1 … 10)",
         [](int n, const Words& v, Write& write, std::string& why) {
             int level = 0;
             if (!count(v, 1, 1, "one level", why) || !wholeInt(v[0], 1, 10, level, why)) return false;
             write = [=](std::string&) {
                 GodDataManager::getInstance()->setAbilityLevel(static_cast<ConstEnum::GodAbilityType>(n), level);
                 return true;
             };
             return true;
         }},
        {"roulette_level", 0, 0, "roulette_level N", "roulette level",
         number(1, 99, [](int n, std::string&) { return user().setRouletteLevel(n), true; })},
        {"roulette_spun", 0, 0, "roulette_spun TIME", "the roulette was last turned at TIME (not the first turn)",
         moment([] {
             EdenSceneDataManager& eden = *EdenSceneDataManager::getInstance();
             eden.saveLastPlayRouletteTime();
             eden.setIsFirstTimeRoulette();
         })},
        // --- one-time flags ---
        {"gacha_used", 0, 0, "gacha_used yes|no", "the free first draw is used", flag([](bool on) {
             // Only "yes" writes. "no" is accepted but leaves the flag as it stands; the two flags
             // after this one behave alike.
             if (on) user().setAlreadyLotGacha();
         })},
        {"rare_gacha_used", 0, 0, "rare_gacha_used yes|no", "the first rare-medal draw is used", flag([](bool on) {
             if (on) user().setAlreadyLotRareGachaTicket();
         })},
        {"push_answered", 0, 0, "push_answered yes|no", "the notification question was answered", flag([](bool on) {
             if (on) user().setAlreadyShowPusu();
         })},
        {"bought", 0, 0, "bought SHOP_ID ...", "one-time shop rows already bought",
         idList(1, 99999, [](int id, std::string&) { return user().setAlreadyBuyItem(id), true; })},
    };
    return table;
}

// "life.101" against "life.*": the item number, or -1 for a key without one.
bool matches(const Key& k, const std::string& word, int& item, std::string& why) {
    // Returns whether the word belongs to this key, not whether its number is good. For "life.*",
    // "life.101" gives item 101. "life.0" also matches, but with item -2 and the reason in why, so
    // that parse() can report the bad number instead of an unknown key. "life." with nothing after
    // the dot does not match.
    const std::string name = k.name;
    item = -1;
    // The length is tested first because name.size() - 2 is unsigned and would wrap round for a
    // shorter name. A name without ".*", such as "cards.gold", has to equal the word exactly.
    if (name.size() < 2 || name.compare(name.size() - 2, 2, ".*") != 0) return word == name;
    const std::string stem = name.substr(0, name.size() - 1);  // "life."
    if (word.compare(0, stem.size(), stem) != 0 || word.size() == stem.size()) return false;
    return wholeInt(word.substr(stem.size()), k.itemMin, k.itemMax, item, why) || (item = -2, true);
}

Words split(const std::string& line) {
    Words out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

}  // namespace

// Replaces the lines of any earlier call and stops at the first error, which is reported with its
// line number and key. After a failure no lines are left, so a half-read description can't be
// applied. An empty text is valid and gives no lines.
bool PreparedPlayer::parse(const std::string& text, std::string& error) {
    lines_.clear();
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    std::map<std::string, int> seen;
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so that the number in a message is
        // the one an editor shows.
        ++number;
        std::string line = raw;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t hash = line.find('#');
        // A '#' cuts the line wherever it stands, even inside a word: "coins 500 # start" keeps
        // "coins 500 ", and a line that begins with '#' ends up without words and is skipped.
        if (hash != std::string::npos) line.erase(hash);
        Words words = split(line);
        if (words.empty()) continue;
        const std::string word = words[0];
        // Returns false so that an error can be reported and parse() left in one statement. The
        // lines already accepted are dropped at the same time.
        auto bad = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + word + ": " + why;
            lines_.clear();
            return false;
        };
        const std::vector<Key>& table = keys();
        // One past the last index stands for "no row matched". An item of -2 after the loop means
        // the key was found but its number was not accepted.
        size_t order = table.size();
        int item = -1;
        std::string why;
        for (size_t i = 0; i < table.size(); ++i) {
            if (matches(table[i], word, item, why)) {
                order = i;
                break;
            }
        }
        if (order == table.size()) return bad("unknown key (ardelane --help lists the keys)");
        if (item == -2) return bad(why);
        // The whole word is compared, so "life.101" and "life.102" may stand side by side while a
        // second "coins" is refused with the line of the first.
        if (auto it = seen.find(word); it != seen.end())
            return bad("given twice (first on line " + std::to_string(it->second) + ")");
        seen.emplace(word, number);
        Line l;
        l.number = number;
        l.text = line;
        l.order = order;
        // The key goes only now, after word and text have been kept, so that v[0] in every prepare
        // is the first value.
        words.erase(words.begin());
        if (!table[order].prepare(item, words, l.write, why)) return bad(why);
        lines_.push_back(std::move(l));
    }
    return true;
}

// Replaces one general message by one that tells which file could not be opened; other read errors
// are passed on unchanged. When reading fails parse() is not reached, so lines from an earlier
// call stay in place.
bool PreparedPlayer::load(const std::string& path, std::string& error) {
    std::string text;
    if (!pf::testing::Scenario::readFile(path, text, error)) {
        if (error == "cannot open the file") error = "cannot open the player description";
        return false;
    }
    return parse(text, error);
}

bool PreparedPlayer::apply(std::string& error) const {
    // Has to be set before the first write, as When::resolve() reads it. Each apply() takes a new
    // instant, so applying the same parsed description later moves its relative times along.
    gStart = pf::Clock::instance().wallNow();
    // The whole player is one store transaction (its lists join it): a writer
    // stopped half way leaves no half player.
    SaveStore::Batch batch;
    // As the loading screen's tap does, a new install's first-run set-up included.
    GodDataManager::getInstance()->setup();
    // The set-ups run before any line is written, so the values of the description are set last
    // and stand over what a first run puts in.
    user().setup();
    PlaySceneDataManager::getInstance()->setup();
    EdenSceneDataManager::getInstance()->setup();

    // Pointers are sorted, not the lines, as apply() is const and must leave lines_ in its order.
    // The sort has to be stable: lines of one key, such as "life.7" before "life.3", compare equal
    // and keep the order of the text.
    std::vector<const Line*> ordered;
    for (const Line& l : lines_) ordered.push_back(&l);
    std::stable_sort(ordered.begin(), ordered.end(), [](const Line* a, const Line* b) { return a->order < b->order; });
    for (const Line* l : ordered) {
        std::string why;
        if (!l->write(why)) {
            // Taking the first word is valid because parse() keeps only lines with at least one.
            // The first refusal ends the run before the commit below, and the lines after it are
            // not tried.
            error = "line " + std::to_string(l->number) + ": " + split(l->text)[0] + ": " + why;
            return false;
        }
    }
    if (!batch.commit()) {
        error = "the store could not be written";
        return false;
    }
    // The lists are on the disk now: the store lets go of their copies.
    SaveStore::flush();
    return true;
}

std::string PreparedPlayer::keyHelp() {
    std::string out;
    for (const Key& k : keys()) {
        std::string syntax = k.syntax;
        // Every meaning starts at the same column: two spaces, 40 for the syntax and one more.
        // "coins N" has 7 characters and gets 33 spaces. A syntax of 40 or more keeps its own
        // line, and the 42 spaces after the line break plus the separator again make 43.
        if (syntax.size() < 40)
            syntax.resize(40, ' ');
        else
            syntax += "\n" + std::string(42, ' ');
        out += "  " + syntax + " " + k.meaning + "\n";
    }
    return out;
}

}  // namespace ardelane

/*
 * Turns the text of a script into a tree of ScenarioStep values, or into an error message; none of
 * the steps is carried out here. load() gets the text through readFile() and hands it to parse(),
 * which goes line by line: split() cuts the words, commandFor() picks a row of kCommands and that
 * row's reader fills a fresh step. A finished step goes to the output list, or to the body of the
 * innermost repeat still open. The readers see one line each, so nesting is known to parse()
 * alone. No state is kept between calls, as the tables are constant.
 */
#include "testing/Scenario.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace pf::testing {

namespace {

// Splits on blanks; a double-quoted word keeps its blanks (\" and \\ escape).
bool split(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        std::string w;
        // Quotes count only at the start of a word: a"b is one word with the quote in it, while
        // "a"b gives two words, a and b, since the closing quote ends the first.
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                // A backslash takes the next character with it, so \" does not close the word; \n
                // gives a line break and other characters stand for themselves. A backslash that
                // ends the line has nothing to take and is kept, and the quote then counts as
                // unclosed. Outside quotes a backslash is an ordinary character.
                if (c == '\\' && i < line.size()) {
                    char n = line[i++];
                    w += n == 'n' ? '\n' : n;
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    w += c;
                }
            }
            if (!closed) {
                error = "unclosed quote";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') w += line[i++];
        }
        // Also reached for "", which adds an empty word. Readers that look at a word's first
        // character have to allow for that.
        words.push_back(w);
    }
    return true;
}

// The whole word must be the number: strtod stops at the first character it cannot use, so "12px"
// leaves end at 'p' and fails. The finite test refuses "nan", "inf" and overflow such as 1e999.
// out is written even when the answer is false, so use it only after true.
bool parseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

// Far beyond any screen, yet safely inside a float.
constexpr double kFarthest = 1e6;

// *far: the text is a point, but one out of range.
bool parsePoint(const std::string& s, Point& out, bool* far = nullptr) {
    if (far) *far = false;
    size_t comma = s.find(',');
    if (comma == std::string::npos) return false;
    double x = 0, y = 0;
    // Both halves must be numbers before the range is looked at, so far is set only for text that
    // really has the form of a point. "1,2,3" fails here, because its second half is "2,3". out
    // stays untouched on each failure.
    if (!parseNumber(s.substr(0, comma), x) || !parseNumber(s.substr(comma + 1), y)) return false;
    if (std::fabs(x) > kFarthest || std::fabs(y) > kFarthest) {
        if (far) *far = true;
        return false;
    }
    out = Point(static_cast<float>(x), static_cast<float>(y));
    return true;
}

// Puts one blank between words however many the line had: type box a   b gives "a b". Quoting the
// text keeps its own blanks. With from at or past the end the result is empty, which the trace
// forms rely on when no text is given.
std::string joinFrom(const std::vector<std::string>& w, size_t from) {
    std::string s;
    for (size_t i = from; i < w.size(); ++i) {
        if (i > from) s += ' ';
        s += w[i];
    }
    return s;
}

bool oneOf(const std::string& w, std::initializer_list<const char*> options) {
    for (const char* o : options)
        if (w == o) return true;
    return false;
}

}  // namespace

// Tries the frame form, then the units, then a bare number. seconds is written only on success, so
// a default put there beforehand survives a failure, and *frames stays -1 unless the word was in
// frames. The limit is checked after conversion: with a longest of 3600, "60m" passes and "61m"
// (3660) does not.
bool Scenario::parseDuration(const std::string& word, double& seconds, int* frames, double longest) {
    if (frames) *frames = -1;
    struct Unit {
        const char* suffix;
        double factor;
    };
    static const Unit kUnits[] = {{"ms", 0.001}, {"s", 1}, {"m", 60}, {"h", 3600}, {"d", 86400}};
    if (word.size() > 1 && word.back() == 'f') {
        double n = 0;
        // A frame count must be whole, and the limit is turned into frames for the comparison: an
        // hour allows 3600 * 60 = 216000f, and 216001f is refused.
        if (!parseNumber(word.substr(0, word.size() - 1), n) || n < 0 || n != std::floor(n) || n > longest * 60)
            return false;
        // The cast needs a count that fits an int. readWait passes frames together with the
        // one-hour limit, so it gets at most 216000; a caller with a much longer limit should not
        // ask for frames.
        if (frames) *frames = static_cast<int>(n);
        // Seconds are given for the frame form too, so callers that pass no frames pointer can
        // take it: "90f" is 1.5.
        seconds = n / 60.0;
        return true;
    }
    // "ms" has to be tried before "s": "500ms" ends in both, and as seconds it would leave "500m",
    // which is no number. The first suffix that fits decides, with no later unit tried after it. A
    // word that is only a suffix, such as "s", falls through to the bare number and is refused
    // there.
    for (const Unit& u : kUnits) {
        std::string sfx(u.suffix);
        if (word.size() > sfx.size() && word.compare(word.size() - sfx.size(), sfx.size(), sfx) == 0) {
            double n = 0;
            if (!parseNumber(word.substr(0, word.size() - sfx.size()), n) || n < 0 || n * u.factor > longest)
                return false;
            seconds = n * u.factor;
            return true;
        }
    }
    double n = 0;
    if (!parseNumber(word, n) || n < 0 || n > longest) return false;
    seconds = n;
    return true;
}

namespace {

using Words = std::vector<std::string>;

// What a bad duration says, so that the writer sees the units as well as the limit.
const char* const kUnits = "units: ms, s, m, h, d, or f for frames at 60 a second; a bare number is seconds";

std::string badStep() {
    return std::string("bad duration (stepped frame by frame: at most 1h; background or clock moves time further; ") +
           kUnits + ")";
}

// What a bad duration of the background or the clock says: time moved at once, not stepped.
std::string badJump() {
    return std::string("bad duration (at most 100 years; ") + kUnits + ")";
}

// Reads the optional duration at w[at] into s.seconds (frame-stepped, so at most an hour).
bool optionalStep(const Words& w, size_t at, ScenarioStep& s, std::string& why) {
    // Without the word, s.seconds keeps the default its caller has already set, so the default
    // must be assigned before this call.
    if (w.size() <= at) return true;
    if (Scenario::parseDuration(w[at], s.seconds, nullptr, Scenario::kLongestStep)) return true;
    why = badStep();
    return false;
}

// Keeps the frame count beside the seconds, so "wait 90f" can be stepped as exactly 90 frames; for
// other units s.frames is -1.
bool readWait(const Words& w, ScenarioStep& s, std::string& why) {
    if (w.size() != 2) return false;
    s.kind = ScenarioStep::Kind::Wait;
    if (Scenario::parseDuration(w[1], s.seconds, &s.frames, Scenario::kLongestStep)) return true;
    why = badStep();
    return false;
}

// "until scene NAME [TIME]", also written "wait until scene NAME [TIME]".
bool readUntil(const Words& w, ScenarioStep& s, std::string& why) {
    // at is the index of "scene", one further along in the "wait until" spelling. The table sends
    // "wait" here only when its second word is "until", so w[1] needs no check of its own.
    const size_t at = w[0] == "until" ? 1 : 2;
    if (w.size() < at + 2 || w.size() > at + 3 || w[at] != "scene") return false;
    s.kind = ScenarioStep::Kind::UntilScene;
    s.target = w[at + 1];
    s.seconds = 30;
    // The comma operator sets why and then returns false; other readers use the same shape.
    // Without a TIME word the 30 seconds set above stay.
    if (w.size() == at + 3 && !Scenario::parseDuration(w[at + 2], s.seconds, nullptr, Scenario::kLongestStep))
        return why = std::string("bad time-out (at most 1h; ") + kUnits + ")", false;
    return true;
}

// Decides between a point and a node by trying the point first. Text with a comma whose halves are
// not both numbers, such as "Panel,2", is taken as a path.
bool readTap(const Words& w, ScenarioStep& s, std::string& why) {
    if (w.size() != 2) return false;
    bool far = false;
    if (parsePoint(w[1], s.a, &far)) {
        s.kind = ScenarioStep::Kind::TapAt;
        return true;
    }
    // Without this test "2000000,10" would fail as a point and pass as the path of a node, hiding
    // the real mistake from the script's writer.
    if (far) return why = "point out of range (each coordinate at most 1000000 from 0)", false;
    s.kind = ScenarioStep::Kind::Tap;
    s.target = w[1];
    if (s.target == "@") return why = "a name must follow '@'", false;
    return true;
}

// An unreadable point and one out of range are treated alike: why stays empty, and parse() answers
// with the expected form.
bool readDrag(const Words& w, ScenarioStep& s, std::string& why) {
    if (w.size() != 3 && w.size() != 4) return false;
    s.kind = ScenarioStep::Kind::Drag;
    if (!parsePoint(w[1], s.a) || !parsePoint(w[2], s.b)) return false;
    s.seconds = 0.25;
    return optionalStep(w, 3, s, why);
}

bool readTouch(const Words& w, ScenarioStep& s, std::string& why) {
    if (w.size() != 3 && w.size() != 4) return false;
    s.kind = ScenarioStep::Kind::Touch;
    s.word = w[1];
    if (!oneOf(s.word, {"began", "moved", "ended", "cancelled"}) || !parsePoint(w[2], s.a)) return false;
    double id = 0;
    // The number is parsed only when a fourth word is there; otherwise id keeps 0. Both 0 and 10
    // are allowed, while 1.5 and 11 are refused, so the cast below is exact.
    if (w.size() == 4 && (!parseNumber(w[3], id) || id < 0 || id > 10 || id != std::floor(id)))
        return why = "bad touch id (a whole number from 0 to 10)", false;
    s.id = static_cast<int>(id);
    return true;
}

bool readType(const Words& w, ScenarioStep& s, std::string&) {
    if (w.size() < 3) return false;
    s.kind = ScenarioStep::Kind::Type;
    s.target = w[1];
    s.text = joinFrom(w, 2);
    return true;
}

bool readPinch(const Words& w, ScenarioStep& s, std::string& why) {
    if (w.size() != 4 && w.size() != 5) return false;
    s.kind = ScenarioStep::Kind::Pinch;
    if (!parsePoint(w[1], s.a) || !parseNumber(w[2], s.from) || !parseNumber(w[3], s.to) || s.from <= 0 || s.to <= 0 ||
        s.from > kFarthest || s.to > kFarthest)
        return why = "expected: pinch CX,CY FROM TO [TIME] (distances above 0, at most 1000000)", false;
    s.seconds = 0.5;
    return optionalStep(w, 4, s, why);
}

// Uses the default limit of parseDuration(), kLongestJump, instead of the one-hour limit of the
// stepped commands.
bool readBackground(const Words& w, ScenarioStep& s, std::string& why) {
    if (w.size() != 2) return false;
    s.kind = ScenarioStep::Kind::Background;
    if (Scenario::parseDuration(w[1], s.seconds)) return true;
    why = badJump();
    return false;
}

// The sign is required, so a bare "clock 5m" is answered with the expected form. It is cut off
// before parsing because parseDuration() refuses negative values, then put back: "-90s" is read as
// 90 and stored as -90. A lone "+" leaves an empty word, which is a bad duration.
bool readClock(const Words& w, ScenarioStep& s, std::string& why) {
    if (w.size() != 2) return false;
    s.kind = ScenarioStep::Kind::Clock;
    const char sign = w[1].empty() ? ' ' : w[1][0];
    if (sign != '+' && sign != '-') return false;
    if (!Scenario::parseDuration(w[1].substr(1), s.seconds)) return why = badJump(), false;
    if (sign == '-') s.seconds = -s.seconds;
    return true;
}

// Shares Kind::Video with readVideo(), so word alone tells the two forms apart; their word lists
// must have nothing in common.
bool readVideoNext(const Words& w, ScenarioStep& s, std::string&) {
    s.kind = ScenarioStep::Kind::Video;
    s.word = w.size() == 3 ? w[2] : "";
    return w.size() == 3 && oneOf(s.word, {"watched", "closed", "unrewarded", "never"});
}

bool readVideo(const Words& w, ScenarioStep& s, std::string&) {
    s.kind = ScenarioStep::Kind::Video;
    s.word = w.size() == 2 ? w[1] : "";
    return w.size() == 2 && oneOf(s.word, {"none", "ready"});
}

bool readPurchaseNext(const Words& w, ScenarioStep& s, std::string&) {
    s.kind = ScenarioStep::Kind::Purchase;
    s.word = w.size() == 3 ? w[2] : "";
    return w.size() == 3 && oneOf(s.word, {"ok", "fail", "cancel", "never"});
}

bool readPurchaseRestore(const Words& w, ScenarioStep& s, std::string&) {
    if (w.size() != 3) return false;
    s.kind = ScenarioStep::Kind::Purchase;
    // Fixed here, since the outcomes accepted by readPurchaseNext() share the same kind and field;
    // "restore" must not become one of them.
    s.word = "restore";
    s.target = w[2];
    return true;
}

bool readRandom(const Words& w, ScenarioStep& s, std::string& why) {
    if (w.size() < 3) return false;
    s.kind = ScenarioStep::Kind::Random;
    for (size_t i = 2; i < w.size(); ++i) {
        const std::string& v = w[i];
        // These tests guard std::stoull, which throws on empty or too large input and would wrap
        // "-1" to a huge value. Ten digits are at most 9999999999, well inside 64 bits, so the
        // comparison with the 32-bit limit is exact.
        if (v.empty() || v.size() > 10 || v.find_first_not_of("0123456789") != std::string::npos ||
            std::stoull(v) > 0xffffffffULL)
            return why = "expected: random next V1 V2 ... (whole numbers 0 ... 4294967295), not \"" + v + "\"", false;
        s.values.push_back(static_cast<uint32_t>(std::stoull(v)));
    }
    return true;
}

bool readNet(const Words& w, ScenarioStep& s, std::string& why) {
    if (w.size() != 2 && w.size() != 3) return false;
    s.kind = ScenarioStep::Kind::Net;
    s.word = w[1];
    if (s.word == "skew") {
        double n = 0;
        // Parsed as a plain number and not as a duration, so a minus sign is accepted and a unit
        // is not: "-30" is fine, "30s" is refused.
        if (w.size() != 3 || !parseNumber(w[2], n) || n != std::floor(n) || std::fabs(n) > Scenario::kLongestJump)
            return why = "expected: net skew SECONDS (whole seconds, either sign)", false;
        s.number = static_cast<long>(n);
        return true;
    }
    // Only "skew" takes a third word; for the others an extra word makes the line fail.
    return w.size() == 2 && oneOf(s.word, {"offline", "online", "timeout", "nodate", "lowercase", "date"});
}

// scene and visible take exactly one word, so a name with blanks has to be quoted. text and trace
// take the rest of the line, and trace without further words leaves text empty.
bool readExpect(const Words& w, ScenarioStep& s, std::string&) {
    if (w.size() < 3) return false;
    const std::string& what = w[1];
    if (what == "scene" && w.size() == 3) {
        s.kind = ScenarioStep::Kind::ExpectScene;
        s.target = w[2];
    } else if (what == "text") {
        s.kind = ScenarioStep::Kind::ExpectText;
        s.text = joinFrom(w, 2);
    } else if (what == "visible" && w.size() == 3) {
        s.kind = ScenarioStep::Kind::ExpectVisible;
        s.target = w[2];
    } else if (what == "trace") {
        s.kind = ScenarioStep::Kind::ExpectTrace;
        s.target = w[2];
        s.text = joinFrom(w, 3);
    } else {
        return false;
    }
    return true;
}

bool readDump(const Words& w, ScenarioStep& s, std::string&) {
    s.kind = ScenarioStep::Kind::DumpTree;
    return w.size() == 2 && w[1] == "tree";
}

// The last word is the limit and cannot be left out, so "repeat until text Level 5" waits for
// "Level" with a limit of 5 seconds. The body is not known yet; parse() fills it from the lines
// that follow.
bool readRepeat(const Words& w, ScenarioStep& s, std::string& why) {
    if (w.size() < 5 || w[1] != "until") return false;
    s.kind = ScenarioStep::Kind::Repeat;
    s.word = w[2];
    const size_t last = w.size() - 1;
    // The words without the limit, so that joinFrom() does not take it into the text. For "repeat
    // until trace shop item sold 90s" target is "shop", text is "item sold" and seconds is 90.
    const Words condition(w.begin(), w.begin() + static_cast<long>(last));
    if (s.word == "scene" && w.size() == 5) {
        s.target = w[3];
    } else if (s.word == "text") {
        s.text = joinFrom(condition, 3);
    } else if (s.word == "trace") {
        s.target = w[3];
        s.text = joinFrom(condition, 4);
    } else {
        return false;
    }
    if (!Scenario::parseDuration(w[last], s.seconds, nullptr, Scenario::kLongestStep) || s.seconds <= 0)
        return why = std::string("bad time limit (above 0, at most 1h; ") + kUnits + ")", false;
    return true;
}

// Leaves the step as it was made, with the default kind Wait. parse() therefore knows an end by
// this function's address and drops the step.
bool readEnd(const Words& w, ScenarioStep&, std::string&) {
    return w.size() == 1;
}

// The commands: what the parser reads, what --help prints and what an error names as the
// expected form all come from this one table. A command whose second word picks the form
// ("video next") comes before the same command without one.
struct Command {
    const char* first;
    const char* second;  // "" when any second word will do
    const char* form;
    const char* help;
    // Called once first, and second when not empty, have matched; the reader checks the rest,
    // including the number of words. On false, an empty why makes parse() list the command's
    // forms, and a filled one is shown instead. The step may be half filled then, as parse()
    // discards it.
    bool (*read)(const Words&, ScenarioStep&, std::string&);
};

// commandFor() takes the first row that fits, so with "wait" placed above "wait until" the longer
// form would never be reached.
const Command kCommands[] = {
    {"wait", "until", "wait until scene NAME [TIME]", "the same as until", readUntil},
    {"wait", "", "wait TIME", "let TIME pass, frame by frame", readWait},
    {"until", "", "until scene NAME [TIME]", "step until the screen's class is NAME; failed after TIME (default 30s)",
     readUntil},
    {"tap", "", "tap PATH|@name|X,Y",
     "a touch down and up one frame apart. X,Y: a point on the design screen (see\n"
     "Coordinates); PATH and @name: the centre of that node's box (see Nodes)",
     readTap},
    {"drag", "", "drag X1,Y1 X2,Y2 [TIME]", "one finger from the first point to the second (default 0.25s)", readDrag},
    {"touch", "", "touch began|moved|ended|cancelled X,Y [ID]",
     "one phase of one finger (ID 0 to 10, default 0); cancelled is what the device\n"
     "sends when it takes a touch away (as on going to the background)",
     readTouch},
    {"type", "", "type PATH TEXT", "types TEXT into the edit box at PATH", readType},
    {"pinch", "", "pinch CX,CY FROM TO [TIME]",
     "two fingers side by side about a centre, their distance going from FROM to TO\n"
     "(default 0.5s)",
     readPinch},
    {"background", "", "background TIME",
     "to the background for TIME, then back; the device cancels the touches that are\n"
     "down, and only the wall clock moves while away",
     readBackground},
    {"clock", "", "clock +TIME|-TIME", "moves the device's clock while the game runs (servers keep the true time)",
     readClock},
    {"video", "next", "video next watched|closed|never", "how the next rewarded video ends", readVideoNext},
    {"video", "", "video none|ready", "whether a rewarded video is there", readVideo},
    {"purchase", "next", "purchase next ok|fail|cancel|never", "how the next purchase ends (never: no answer)",
     readPurchaseNext},
    {"purchase", "restore", "purchase restore PRODUCT", "the store hands back an order of PRODUCT the game never saw",
     readPurchaseRestore},
    {"random", "next", "random next V1 V2 ...", "32-bit values queued for the game's random source", readRandom},
    {"net", "", "net offline|online|timeout|skew N|nodate|lowercase|date",
     "timeout: the server stops answering the requests sent after it; each ends at the\n"
     "client's time-out, in virtual time. skew N: the server's clock N seconds off",
     readNet},
    {"expect", "", "expect scene NAME|text TEXT|visible PATH|trace CHANNEL [TEXT]",
     "a check, failed at once when it does not hold. text: a label on screen whose text\n"
     "starts with TEXT. trace: a record so far whose channel starts with CHANNEL and\n"
     "whose text holds TEXT anywhere (the whole rest of the line, quotes taken off)",
     readExpect},
    {"dump", "tree", "dump tree",
     "prints the screen's nodes: class, name, the box on screen, shown or hidden and\n"
     "whether it takes touches",
     readDump},
    {"repeat", "", "repeat until scene NAME|text TEXT|trace CHANNEL [TEXT] LIMIT",
     "the lines up to the matching end, again and again until the condition holds\n"
     "(checked before each line; a trace record counts from the block's start); not\n"
     "met within LIMIT of virtual time (at most 1h) fails the block's line. Blocks nest",
     readRepeat},
    {"end", "", "end", "closes the innermost repeat", readEnd},
};

// w must not be empty; parse() skips blank lines before calling. "video next closed" stops at the
// "next" row, while "video ready" passes it and meets the row with an empty second word.
const Command* commandFor(const Words& w) {
    for (const Command& c : kCommands)
        if (w[0] == c.first && (!*c.second || (w.size() > 1 && w[1] == c.second))) return &c;
    return nullptr;
}

// Every form of a command, for the error of a line that fits none.
std::string formsOf(const std::string& first) {
    // Empty when no command starts with this word, which is how parse() tells an unknown command
    // from a misused one. For "wait" it gives both forms, joined by " or ".
    std::string out;
    for (const Command& c : kCommands)
        if (first == c.first) out += (out.empty() ? "" : " or ") + std::string(c.form);
    return out;
}

}  // namespace

std::string Scenario::help() {
    std::string out;
    for (const Command& c : kCommands) {
        out += "  ";
        out += c.form;
        out += '\n';
        // Help texts may hold line breaks; they are split here so that each line gets the same
        // indent under its form.
        std::istringstream lines(c.help);
        for (std::string line; std::getline(lines, line);) out += "      " + line + '\n';
    }
    out +=
        "TIME: a number and a unit: 500ms, 2.5s, 10m, 3h, 2d, or 90f (frames, 60 a second); a\n"
        "bare number is seconds. Times stepped frame by frame (wait, until, drag, pinch,\n"
        "repeat) are at most an hour; background and clock move the clock up to 100 years.\n"
        "A word in double quotes keeps its blanks (\\\" and \\\\ inside). Blank lines and lines\n"
        "starting with '#' are skipped; indents are free.\n";
    return out;
}

// Stops at the first bad line. out is cleared at the start and again on failure, so a caller never
// gets part of a script. Empty text is valid and gives no steps.
bool Scenario::parse(const std::string& text, std::vector<ScenarioStep>& out, std::string& error) {
    out.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    Words w;
    // The open repeat blocks, outermost first; lines go into the innermost one.
    std::vector<ScenarioStep> open;
    // Looks at open on each call, so the target follows the nesting as blocks open and close.
    auto add = [&](ScenarioStep&& step) { (open.empty() ? out : open.back().body).push_back(std::move(step)); };
    while (std::getline(in, line)) {
        ++number;
        // Files with CRLF line ends leave a '\r' here, which split() would make part of the last
        // word, as it breaks only on blanks and tabs.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto bad = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why + " (\"" + line + "\")";
            out.clear();
            return false;
        };
        std::string why;
        if (!split(line, w, why)) return bad(why);
        if (w.empty() || w[0][0] == '#') continue;
        const Command* command = commandFor(w);
        // Also reached by a known command with a wrong second word when it has no general row:
        // "dump all" matches nothing, yet formsOf() finds "dump tree" to suggest.
        if (!command) {
            const std::string forms = formsOf(w[0]);
            return bad(forms.empty() ? "unknown command \"" + w[0] + "\"" : "expected: " + forms);
        }
        ScenarioStep s;
        // Needed beyond this loop: a repeat left open is reported by the line it began on.
        s.line = number;
        // Indented lines (inside a block) are named without their indent.
        s.source = line.substr(std::min(line.size(), line.find_first_not_of(" \t")));
        if (!command->read(w, s, why)) return bad(why.empty() ? "expected: " + formsOf(w[0]) : why);
        if (command->read == readEnd) {
            if (open.empty()) return bad("\"end\" without a \"repeat\"");
            // The block must leave open before add() runs, or it would be put into its own body.
            // With two nested repeats, the first end moves the inner block into the outer one's
            // body, and the second moves the outer block to out.
            ScenarioStep block = std::move(open.back());
            open.pop_back();
            add(std::move(block));
        } else if (s.kind == ScenarioStep::Kind::Repeat) {
            open.push_back(std::move(s));
        } else {
            add(std::move(s));
        }
    }
    // The text ended inside a block. The innermost open repeat is the one named, even when several
    // are open.
    if (!open.empty()) {
        error = "line " + std::to_string(open.back().line) + ": \"repeat\" without its \"end\" (\"" +
                open.back().source + "\")";
        out.clear();
        return false;
    }
    return true;
}

bool Scenario::readFile(const std::string& path, std::string& text, std::string& error) {
    struct stat st {};
    // The kind and size are checked before opening, because opening a pipe could block and a
    // device may have no end.
    if (::stat(path.c_str(), &st) != 0) return error = "cannot open the file", false;
    if (!S_ISREG(st.st_mode)) return error = "not a regular file", false;
    if (static_cast<uintmax_t>(st.st_size) > kLargestFile)
        return error = "larger than " + std::to_string(kLargestFile / 1024) + " KiB", false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return error = "cannot open the file", false;
    // Read no more than the limit, in case the file grew since.
    text.assign(kLargestFile + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer puts the stream in a failed state, which is expected here;
    // gcount() still tells how many bytes arrived.
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kLargestFile) return error = "larger than " + std::to_string(kLargestFile / 1024) + " KiB", false;
    return true;
}

bool Scenario::load(const std::string& path, std::vector<ScenarioStep>& out, std::string& error) {
    std::string text;
    if (!readFile(path, text, error)) {
        // Compares with the exact text set in readFile(), so a change of wording there has to be
        // made here too, or the scenario's own message is lost.
        error = path + ": " + (error == "cannot open the file" ? "cannot open the scenario" : error);
        return false;
    }
    if (!parse(text, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace pf::testing

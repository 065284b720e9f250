/*
 * Turns a script's text into a tree of steps and refuses the whole script at its first bad line;
 * no step is carried out here. load() takes the text from readFile() and hands it to parse(),
 * which cuts each line into words, picks a command by the first word and the word count, and fills
 * only the step fields that command uses. Lines inside a repeat block become the body of its step.
 * The functions keep no state between calls and report through their output parameters.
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
    // A quote opens a quoted word only at the start of a word; in the middle of one, as in ab"c,
    // it is an ordinary character. An empty pair of quotes still yields a word, an empty one.
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '\\' && i < line.size()) {
          char n = line[i++];
          // \n gives a line break; any other escaped character stands for itself, which covers \"
          // and \\.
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
    words.push_back(w);
  }
  return true;
}

bool parseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  // The whole word must be used up, so "12x" fails, and isfinite() refuses "inf", "nan" and
  // overflows such as "1e999". out is written even on failure, so use it only after true.
  return end && *end == '\0' && std::isfinite(out);
}

// Far beyond any screen, yet safely inside a float.
constexpr double kFarthest = 1e6;

// *far: the text is a point, but one out of range.
bool parsePoint(const std::string& s, Point& out, bool* far = nullptr) {
  // Telling "not a point" from "too far" lets tap treat "menu/play" as a path yet refuse
  // "2000000,5", which would otherwise be taken for a node's name.
  if (far) *far = false;
  size_t comma = s.find(',');
  if (comma == std::string::npos) return false;
  double x = 0, y = 0;
  if (!parseNumber(s.substr(0, comma), x) || !parseNumber(s.substr(comma + 1), y)) return false;
  if (std::fabs(x) > kFarthest || std::fabs(y) > kFarthest) {
    if (far) *far = true;
    return false;
  }
  out = Point(static_cast<float>(x), static_cast<float>(y));
  return true;
}

// Puts unquoted text back together with single blanks: several blanks between two words shrink to
// one unless the text was quoted.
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

// Tries the frame suffix, then the unit suffixes, then a bare number of seconds. seconds is
// written only on success, while frames is set to -1 at once, so it stays negative for whatever
// was not given in frames.
bool Scenario::parseDuration(const std::string& word, double& seconds, int* frames, double longest) {
  if (frames) *frames = -1;
  struct Unit {
    const char* suffix;
    double factor;
  };
  // "ms" must stand before "s": "500ms" also ends in "s", and the "500m" left over would not read
  // as a number.
  static const Unit kUnits[] = {{"ms", 0.001}, {"s", 1}, {"m", 60}, {"h", 3600}, {"d", 86400}};
  if (word.size() > 1 && word.back() == 'f') {
    double n = 0;
    // Only whole frames count. With longest at 3600 the most is 216000 frames, which fits an int;
    // "90f" gives 90 frames and 1.5 seconds.
    if (!parseNumber(word.substr(0, word.size() - 1), n) || n < 0 || n != std::floor(n) || n > longest * 60)
      return false;
    if (frames) *frames = static_cast<int>(n);
    seconds = n / 60.0;
    return true;
  }
  for (const Unit& u : kUnits) {
    std::string sfx(u.suffix);
    // The word must be longer than the suffix, so a lone "s" falls through to the bare number
    // below and fails there.
    if (word.size() > sfx.size() && word.compare(word.size() - sfx.size(), sfx.size(), sfx) == 0) {
      double n = 0;
      // The limit applies after conversion: "2h" is 7200 seconds, too long for a wait but fine for
      // background.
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

// Every failure empties out, so a caller never holds half a script. The checks for a command run
// before its step is added, and a new command needs a branch in the chain below that either fills
// s or returns bad().
bool Scenario::parse(const std::string& text, std::vector<ScenarioStep>& out, std::string& error) {
  out.clear();
  std::istringstream in(text);
  std::string line;
  int number = 0;
  std::vector<std::string> w;
  // The open repeat blocks, outermost first; lines go into the innermost one.
  std::vector<ScenarioStep> open;
  auto add = [&](ScenarioStep&& step) {
    (open.empty() ? out : open.back().body).push_back(std::move(step));
  };
  while (std::getline(in, line)) {
    ++number;
    // getline leaves the '\r' of a CRLF file, which would otherwise become part of the last word.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto bad = [&](const std::string& why) {
      error = "line " + std::to_string(number) + ": " + why + " (\"" + line + "\")";
      out.clear();
      return false;
    };
    std::string splitError;
    if (!split(line, w, splitError)) return bad(splitError);
    // A quoted empty first word is harmless here: w[0][0] then reads the string's terminating
    // null, and the line ends up as an unknown command.
    if (w.empty() || w[0][0] == '#') continue;
    ScenarioStep s;
    s.line = number;
    // Indented lines (inside a block) are named without their indent.
    s.source = line.substr(std::min(line.size(), line.find_first_not_of(" \t")));
    const std::string& cmd = w[0];
    const std::string stepped = "bad duration (stepped frame by frame: at most 1h; background or clock moves "
                                "time further)";
    if (cmd == "wait" && w.size() == 2) {
      s.kind = ScenarioStep::Kind::Wait;
      if (!parseDuration(w[1], s.seconds, &s.frames, kLongestStep)) return bad(stepped);
    } else if ((cmd == "until" || (cmd == "wait" && w.size() >= 4 && w[1] == "until")) &&
               w.size() >= 3) {
      // at is the index of "scene", as "wait until" is accepted for "until". For "until scene Menu
      // 10s" it is 1, the name is word 2 and the time-out word 3; with "wait" in front, each moves
      // up by one.
      size_t at = cmd == "until" ? 1 : 2;
      if (w.size() < at + 2 || w[at] != "scene" || w.size() > at + 3)
        return bad("expected: until scene NAME [TIMEOUT]");
      s.kind = ScenarioStep::Kind::UntilScene;
      s.target = w[at + 1];
      s.seconds = 30;
      if (w.size() == at + 3 && !parseDuration(w[at + 2], s.seconds, nullptr, kLongestStep))
        return bad("bad time-out (at most 1h)");
    } else if (cmd == "tap" && w.size() == 2) {
      bool far = false;
      // Coordinates are tried first, so "10,20" is always a point and never a node name.
      if (parsePoint(w[1], s.a, &far)) {
        s.kind = ScenarioStep::Kind::TapAt;
      } else {
        if (far) return bad("point out of range (each coordinate at most 1000000 from 0)");
        s.kind = ScenarioStep::Kind::Tap;
        s.target = w[1];
        if (s.target == "@") return bad("a name must follow '@'");
      }
    } else if (cmd == "drag" && (w.size() == 3 || w.size() == 4)) {
      s.kind = ScenarioStep::Kind::Drag;
      if (!parsePoint(w[1], s.a) || !parsePoint(w[2], s.b)) return bad("expected: drag X1,Y1 X2,Y2 [TIME]");
      s.seconds = 0.25;
      if (w.size() == 4 && !parseDuration(w[3], s.seconds, nullptr, kLongestStep)) return bad(stepped);
    } else if (cmd == "pinch" && (w.size() == 4 || w.size() == 5)) {
      s.kind = ScenarioStep::Kind::Pinch;
      if (!parsePoint(w[1], s.a) || !parseNumber(w[2], s.from) || !parseNumber(w[3], s.to) || s.from <= 0 ||
          s.to <= 0 || s.from > kFarthest || s.to > kFarthest)
        return bad("expected: pinch CX,CY FROM TO [TIME] (distances above 0)");
      s.seconds = 0.5;
      if (w.size() == 5 && !parseDuration(w[4], s.seconds, nullptr, kLongestStep)) return bad(stepped);
    } else if (cmd == "touch" && (w.size() == 3 || w.size() == 4)) {
      s.kind = ScenarioStep::Kind::Touch;
      s.word = w[1];
      if (!oneOf(s.word, {"began", "moved", "ended", "cancelled"}) || !parsePoint(w[2], s.a))
        return bad("expected: touch began|moved|ended|cancelled X,Y [ID]");
      double id = 0;
      if (w.size() == 4 && (!parseNumber(w[3], id) || id < 0 || id > 10)) return bad("bad touch id");
      s.id = static_cast<int>(id);
    } else if (cmd == "type" && w.size() >= 3) {
      s.kind = ScenarioStep::Kind::Type;
      s.target = w[1];
      // The text may run over several words, so the command sets no upper limit on their number.
      s.text = joinFrom(w, 2);
    } else if (cmd == "background" && w.size() == 2) {
      s.kind = ScenarioStep::Kind::Background;
      // No limit is passed, so the default of 100 years applies, not the hour allowed for times
      // stepped by frames.
      if (!parseDuration(w[1], s.seconds)) return bad("bad duration");
    } else if (cmd == "clock" && w.size() == 2) {
      s.kind = ScenarioStep::Kind::Clock;
      const char sign = w[1].empty() ? ' ' : w[1][0];
      // parseDuration() refuses negative numbers, so the sign is cut off first and put back below:
      // "-1d" becomes 86400, then -86400. The sign test also shields substr(1) from an empty word.
      if ((sign != '+' && sign != '-') || !parseDuration(w[1].substr(1), s.seconds))
        return bad("expected: clock +TIME|-TIME (at most 100 years)");
      if (sign == '-') s.seconds = -s.seconds;
    } else if (cmd == "video" && w.size() == 2) {
      // This form and "video next" share one kind and tell themselves apart by word alone, so
      // their word lists must not overlap.
      s.kind = ScenarioStep::Kind::Video;
      s.word = w[1];
      if (!oneOf(s.word, {"none", "ready"})) return bad("expected: video none|ready|next ...");
    } else if (cmd == "video" && w.size() == 3 && w[1] == "next") {
      s.kind = ScenarioStep::Kind::Video;
      s.word = w[2];
      if (!oneOf(s.word, {"watched", "closed", "unrewarded", "never"}))
        return bad("expected: video next watched|closed|never");
    } else if (cmd == "purchase" && w.size() == 3 && w[1] == "next") {
      s.kind = ScenarioStep::Kind::Purchase;
      s.word = w[2];
      if (!oneOf(s.word, {"ok", "fail", "cancel", "never"}))
        return bad("expected: purchase next ok|fail|cancel|never");
    } else if (cmd == "purchase" && w.size() == 3 && w[1] == "restore") {
      s.kind = ScenarioStep::Kind::Purchase;
      s.word = "restore";
      s.target = w[2];
    } else if (cmd == "random" && w.size() >= 3 && w[1] == "next") {
      s.kind = ScenarioStep::Kind::Random;
      for (size_t i = 2; i < w.size(); ++i) {
        const std::string& v = w[i];
        // The order matters: with digits only and at most 10 of them, stoull() cannot throw, and
        // the 64-bit result can be compared with the 32-bit limit. "4294967296" passes the first
        // tests and fails the last.
        if (v.empty() || v.size() > 10 || v.find_first_not_of("0123456789") != std::string::npos ||
            std::stoull(v) > 0xffffffffULL)
          return bad("expected: random next V1 V2 ... (whole numbers 0 ... 4294967295), not \"" + v + "\"");
        s.values.push_back(static_cast<uint32_t>(std::stoull(v)));
      }
    } else if (cmd == "net" && (w.size() == 2 || w.size() == 3)) {
      s.kind = ScenarioStep::Kind::Net;
      s.word = w[1];
      if (s.word == "skew") {
        double n = 0;
        if (w.size() != 3 || !parseNumber(w[2], n) || n != std::floor(n)) return bad("expected: net skew SECONDS");
        s.number = static_cast<long>(n);
      } else if (w.size() != 2 ||
                 !oneOf(s.word, {"offline", "online", "timeout", "nodate", "lowercase", "date"})) {
        return bad("expected: net offline|online|timeout|skew N|nodate|lowercase|date");
      }
    } else if (cmd == "expect" && w.size() >= 3) {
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
        // With only a channel given, the join starts past the last word and text stays empty.
        s.text = joinFrom(w, 3);
      } else {
        return bad("expected: expect scene|text|visible|trace ...");
      }
    } else if (cmd == "dump" && w.size() == 2 && w[1] == "tree") {
      s.kind = ScenarioStep::Kind::DumpTree;
    } else if (cmd == "repeat") {
      const char* usage = "expected: repeat until scene NAME|text TEXT|trace CHANNEL [TEXT] LIMIT";
      if (w.size() < 5 || w[1] != "until") return bad(usage);
      s.kind = ScenarioStep::Kind::Repeat;
      s.word = w[2];
      // The last word is always the limit, so text may run over several words. In "repeat until
      // text Game Over 30s", last is 5; the words before it, joined from index 3, give "Game
      // Over", and the limit is 30 seconds.
      const size_t last = w.size() - 1;
      if (s.word == "scene" && w.size() == 5) {
        s.target = w[3];
      } else if (s.word == "text") {
        s.text = joinFrom(std::vector<std::string>(w.begin(), w.begin() + static_cast<long>(last)), 3);
      } else if (s.word == "trace") {
        s.target = w[3];
        s.text = joinFrom(std::vector<std::string>(w.begin(), w.begin() + static_cast<long>(last)), 4);
      } else {
        return bad(usage);
      }
      if (!parseDuration(w[last], s.seconds, nullptr, kLongestStep) || s.seconds <= 0)
        return bad("bad time limit (above 0, at most 1h)");
      // The step waits on the stack until its "end", since its body is still to be filled. The
      // continue is needed because s has been moved from and must not be added below.
      open.push_back(std::move(s));
      continue;
    } else if (cmd == "end" && w.size() == 1) {
      if (open.empty()) return bad("\"end\" without a \"repeat\"");
      // The block is moved out and popped before add() runs, so add() sees the enclosing block, or
      // out when there is none. Without the pop, the block would land in its own body.
      ScenarioStep block = std::move(open.back());
      open.pop_back();
      add(std::move(block));
      continue;
    } else {
      return bad("unknown or incomplete command \"" + cmd + "\"");
    }
    add(std::move(s));
  }
  if (!open.empty()) {
    // Names the innermost open block, the last one pushed, even when outer ones are unclosed too.
    error = "line " + std::to_string(open.back().line) + ": \"repeat\" without its \"end\" (\"" +
            open.back().source + "\")";
    out.clear();
    return false;
  }
  return true;
}

bool Scenario::readFile(const std::string& path, std::string& text, std::string& error) {
  struct stat st {};
  // The comma operator sets error and then returns false, here and below. Checking the type before
  // opening matters, as opening a named pipe could block.
  if (::stat(path.c_str(), &st) != 0) return error = "cannot open the file", false;
  if (!S_ISREG(st.st_mode)) return error = "not a regular file", false;
  if (static_cast<uintmax_t>(st.st_size) > kLargestFile)
    return error = "larger than " + std::to_string(kLargestFile / 1024) + " KiB", false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return error = "cannot open the file", false;
  // Read no more than the limit, in case the file grew since.
  text.assign(kLargestFile + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A shorter file ends the read early and sets the stream's fail state, so gcount() rather than
  // the stream tells how much arrived.
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > kLargestFile) return error = "larger than " + std::to_string(kLargestFile / 1024) + " KiB", false;
  return true;
}

bool Scenario::load(const std::string& path, std::vector<ScenarioStep>& out, std::string& error) {
  std::string text;
  if (!readFile(path, text, error)) {
    // The message is matched by its exact words, so a change to the wording in readFile() must be
    // made here too.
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

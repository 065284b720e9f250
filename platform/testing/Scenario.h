// Scenario: a script of user actions and checks for the runner, one command a line.
//
//   wait 2.5s | wait 90f                 let time pass (seconds or frames)
//   until scene NAME [10s]               step until the screen's class is NAME (default 30 s)
//   tap PATH | tap @name | tap X,Y       PATH: names from the screen root ("a/b/c");
//                                        @name: the first node so named anywhere on screen
//   drag X1,Y1 X2,Y2 [0.5s]              one finger from the first point to the second
//   touch began|moved|ended X,Y [ID]     a single touch phase
//   type PATH TEXT                       types into the edit box at PATH
//   background 3h | 10m | 30s            to the background for that long, then back
//   video next watched|closed|never      how the next rewarded video ends
//   purchase next ok|fail|cancel         how the next purchase ends
//   net offline|online|timeout|skew N|nodate|lowercase|date
//                                        timeout: the server stops answering; requests end
//                                        at the client's time-out, in virtual time
//   expect scene NAME | expect text TEXT | expect visible PATH | expect trace CHANNEL [TEXT]
//   dump tree
// Blank lines and lines starting with '#' are ignored; TEXT may be in double quotes.
#pragma once

#include <string>
#include <vector>

#include "base/Geometry.h"

namespace pf::testing {

struct ScenarioStep {
  enum class Kind {
    Wait,
    UntilScene,
    Tap,        // target: path or "@name"
    TapAt,      // a
    Drag,       // a → b over seconds
    Touch,      // word: began|moved|ended, a, id
    Type,       // target, text
    Background, // seconds
    Video,      // word
    Purchase,   // word
    Net,        // word, number
    ExpectScene,
    ExpectText,
    ExpectVisible,
    ExpectTrace,  // target: channel, text
    DumpTree,
  };
  Kind kind = Kind::Wait;
  int line = 0;
  std::string source;   // the line as written
  std::string target;
  std::string text;
  std::string word;
  double seconds = 0;
  int frames = -1;      // Wait in frames when >= 0
  long number = 0;
  int id = 0;
  Point a, b;
};

class Scenario final {
 public:
  // False with "line N: problem" on the first bad line.
  static bool parse(const std::string& text, std::vector<ScenarioStep>& out, std::string& error);
  static bool load(const std::string& path, std::vector<ScenarioStep>& out, std::string& error);
  // "2.5s", "90f" (as frames at 60 per second), "3h", "10m", "500ms", "2.5" (seconds).
  static bool parseDuration(const std::string& word, double& seconds, int* frames = nullptr);
};

}  // namespace pf::testing

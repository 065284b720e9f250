// Scenario: a script of user actions and checks for the runner, one command a line.
//
//   wait 2.5s | wait 90f                 let time pass (seconds or frames)
//   until scene NAME [10s]               step until the screen's class is NAME (default 30 s)
//   tap PATH | tap @name | tap X,Y       PATH: names from the screen root ("a/b/c");
//                                        @name: the first node so named anywhere on screen
//   drag X1,Y1 X2,Y2 [0.5s]              one finger from the first point to the second
//   touch began|moved|ended X,Y [ID]     a single touch phase
//   type PATH TEXT                       types into the edit box at PATH
//   pinch CX,CY FROM TO [0.5s]           two fingers about a centre, their distance going
//                                        from FROM to TO (fingers side by side)
//   background 3h | 10m | 30s            to the background for that long, then back
//   clock +1h | clock -1d                moves the device clock while the game runs
//   video next watched|closed|never      how the next rewarded video ends
//   video none | video ready             whether a rewarded video is available
//   purchase next ok|fail|cancel|never   how the next purchase ends (never: no answer)
//   purchase restore PRODUCT             the store hands back an order of PRODUCT the game
//                                        has not heard of, through its restore report
//   random next V1 V2 ...                32-bit values queued for the game's random source
//   net offline|online|timeout|skew N|nodate|lowercase|date
//                                        timeout: the server stops answering; requests end
//                                        at the client's time-out, in virtual time
//   expect scene NAME | expect text TEXT | expect visible PATH | expect trace CHANNEL [TEXT]
//   dump tree
//   repeat until scene NAME|text TEXT|trace CHANNEL [TEXT] LIMIT
//     ...                                the lines up to the matching "end", again and
//   end                                  again until the condition holds (checked before
//                                        each line); not met within LIMIT (virtual time,
//                                        at most 1h) is a failed step. Blocks nest.
// Blank lines and lines starting with '#' are ignored; TEXT may be in double quotes.
// Times that step frames (wait, until, drag, pinch) are at most an hour; the clock moves
// further with background and clock. Numbers out of range are refused, never wrapped.
#pragma once

#include <cstdint>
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
    Pinch,      // a: centre, from → to over seconds
    Background, // seconds
    Clock,      // seconds (either sign)
    Video,      // word: watched|closed|never|none|ready
    Purchase,   // word: ok|fail|cancel|never, or restore with target: the product
    Random,     // values
    Net,        // word, number
    ExpectScene,
    ExpectText,
    ExpectVisible,
    ExpectTrace,  // target: channel, text
    DumpTree,
    Repeat,       // word: scene|text|trace; target, text as for the checks; body; seconds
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
  double from = 0, to = 0;
  std::vector<uint32_t> values;
  std::vector<ScenarioStep> body;  // Repeat: its lines
};

class Scenario final {
 public:
  // False with "line N: problem" on the first bad line.
  static bool parse(const std::string& text, std::vector<ScenarioStep>& out, std::string& error);
  static bool load(const std::string& path, std::vector<ScenarioStep>& out, std::string& error);
  // Reads a script whole: false (with why) for what is not a regular file, or is larger
  // than kLargestFile, so a device, a folder or a runaway file is never read.
  static bool readFile(const std::string& path, std::string& text, std::string& error);
  static constexpr size_t kLargestFile = 1 << 20;
  // "2.5s", "90f" (as frames at 60 per second), "3h", "10m", "500ms", "2.5" (seconds);
  // false for a negative or unreadable one, or one longer than `longest` seconds.
  static bool parseDuration(const std::string& word, double& seconds, int* frames = nullptr,
                            double longest = kLongestJump);
  // The longest time that is stepped frame by frame, and the furthest the clock moves.
  static constexpr double kLongestStep = 3600;
  static constexpr double kLongestJump = 100.0 * 365 * 86400;
};

}  // namespace pf::testing

// Scenario: a script of user actions and checks for the runner, one command a line.
//
// The commands, their forms and what each does are one table in Scenario.cpp; the parser
// reads by it, the errors name its forms and Scenario::help() prints it (`ardelane --help`),
// so that the three cannot drift apart. Numbers out of range are refused, never wrapped.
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
        Tap,         // target: path or "@name"
        TapAt,       // a
        Drag,        // a → b over seconds
        Touch,       // word: began|moved|ended, a, id
        Type,        // target, text
        Pinch,       // a: centre, from → to over seconds
        Background,  // seconds
        Clock,       // seconds (either sign)
        Video,       // word: watched|closed|never|none|ready
        Purchase,    // word: ok|fail|cancel|never, or restore with target: the product
        Random,      // values
        Net,         // word, number
        ExpectScene,
        ExpectText,
        ExpectVisible,
        ExpectTrace,  // target: channel, text
        DumpTree,
        Repeat,  // word: scene|text|trace; target, text as for the checks; body; seconds
    };
    Kind kind = Kind::Wait;
    int line = 0;
    std::string source;  // the line as written
    std::string target;
    std::string text;
    std::string word;
    double seconds = 0;
    int frames = -1;  // Wait in frames when >= 0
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
    // Every command's form with what it does, then how times and words are written.
    static std::string help();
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
